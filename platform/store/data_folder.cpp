#include "platform/store/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/core/log.h"

namespace platform {

namespace {
std::filesystem::path homeFolder() {
    // An empty HOME counts as unset.
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    // A service started without HOME still has a home in the password database.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    // An empty path tells defaultDataFolder() that no home was found.
    return {};
}
}  // namespace

std::filesystem::path defaultDataFolder() {
    std::filesystem::path folder = defaultDataFolderLocation();
    ensureFolderExists(folder);
    return folder;
}

std::filesystem::path defaultDataFolderLocation() {
    std::filesystem::path base;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else {
        std::filesystem::path home = homeFolder();
        if (home.empty()) {
            log::error(
                "Neither XDG_DATA_HOME nor HOME is set and the user has no home folder, so the "
                "game keeps its data in ./realm-data; set HOME or XDG_DATA_HOME to keep it in "
                "the usual place.");
            return "realm-data";
        }
        base = home / ".local" / "share";
    }
    return base / "realm";
}

bool ensureFolderExists(const std::filesystem::path& folder) {
    std::error_code ec;
    // is_directory follows links, so a link to a folder is accepted.
    if (std::filesystem::is_directory(folder, ec))
        return true;
    if (std::filesystem::exists(folder, ec)) {
        log::error("The data folder " + folder.string() +
                   " is a file, not a folder; move that file away so the game can keep its "
                   "data there.");
        return false;
    }
    std::filesystem::create_directories(folder, ec);
    // A second error code keeps the reason in `ec` for the message. The folder is looked for again
    // because another process may have made it in the meantime, which counts as success.
    std::error_code checked;
    if (ec && !std::filesystem::is_directory(folder, checked)) {
        log::error("Could not create the data folder " + folder.string() + ": " + ec.message() +
                   ". Check that its parent folder exists and is writable.");
        return false;
    }
    return true;
}

}  // namespace platform
