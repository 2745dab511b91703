#include "data_folder_guard.h"

#include <cstdio>
#include <string>

#include "platform/store/data_folder.h"

std::unique_ptr<platform::DataFolderLock> lockDataFolderFor(const char* command,
                                                            const std::filesystem::path& folder) {
    std::string error;
    auto lock = platform::DataFolderLock::take(
        folder.empty() ? platform::defaultDataFolder() : folder, error);
    if (!lock)
        std::fprintf(stderr, "realm %s: %s\n", command, error.c_str());
    return lock;
}
