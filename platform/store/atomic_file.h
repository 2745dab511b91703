#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Replaces `target` with `contents` so that a crash at any moment leaves either the old file or
// the new one: a temporary file "<target>.tmp-XXXXXX" beside it is written and flushed to disk,
// renamed over the target, and the folder is flushed. Returns false and sets `error` to the
// reason when any step fails; the old file is then untouched and no temporary is left.
bool replaceFileAtomically(const std::filesystem::path& target, std::string_view contents,
                           std::string& error);

// Deletes temporaries left by a replace that was cut short (the process killed mid-write).
void removeLeftoverTemporaries(const std::filesystem::path& target);

// Flushes a folder's entries (a rename or a delete inside it) to disk.
bool syncFolder(const std::filesystem::path& folder, std::string& error);

// The whole file, or nothing with `error` set (errno's text, e.g. "No such file or directory")
// and `missing` true when there is no such file.
std::optional<std::string> readWholeFile(const std::filesystem::path& file, bool& missing,
                                         std::string& error);

}  // namespace platform
