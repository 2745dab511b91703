#pragma once

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// The things that can stand where the game expects a file, with the words its messages use.
struct NotAFile {
    const char* kind;
    const char* says;
};

inline const std::vector<NotAFile>& notAFileKinds() {
    static const std::vector<NotAFile> kinds = {
        {"folder", "a folder"},
        {"FIFO", "named pipe"},
        {"socket", "a socket"},
        {"device", "a device"},  // a link to /dev/zero, which would never end
    };
    return kinds;
}

// Puts a thing of `kind` at `path`; false when the system does not allow it.
inline bool makeNotAFile(const std::string& kind, const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (kind == "folder")
        return std::filesystem::create_directory(path, ec);
    if (kind == "FIFO")
        return ::mkfifo(path.c_str(), 0600) == 0;
    if (kind == "device") {
        std::filesystem::create_symlink("/dev/zero", path, ec);
        return !ec;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.string().size() >= sizeof address.sun_path)
        return false;
    std::strcpy(address.sun_path, path.c_str());
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    bool ok = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);  // the socket file stays
    return ok;
}

}  // namespace testing_support
