#pragma once

#include <filesystem>
#include <memory>

#include "platform/store/data_folder_lock.h"

// The data folder a command plays in (the player's own when `folder` is empty), locked for this
// process; null, with "realm COMMAND: why" on standard error, when another game holds it.
std::unique_ptr<platform::DataFolderLock> lockDataFolderFor(const char* command,
                                                            const std::filesystem::path& folder);
