#pragma once

#include <filesystem>

namespace platform {

// Where the game keeps what it saves: $XDG_DATA_HOME/realm, or ~/.local/share/realm when that
// is unset. The folder is created when missing; if that fails the error is logged and the path
// is still returned, so the stores report their own failures against it.
std::filesystem::path defaultDataFolder();
// The same folder, neither created nor checked: for tools that only look.
std::filesystem::path defaultDataFolderLocation();

// Makes sure `folder` exists as a folder, creating it and its parents when missing. Returns
// false after logging an error that names the folder and the reason.
bool ensureFolderExists(const std::filesystem::path& folder);

}  // namespace platform
