#include "platform/core/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {
std::optional<std::string> kindProblem(mode_t mode) {
    if (S_ISREG(mode))
        return std::nullopt;
    if (S_ISDIR(mode))
        return "it is a folder, not a file";
    if (S_ISFIFO(mode))
        return "it is a named pipe (FIFO), not a file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device, not a file";
    return "it is not a plain file";
}

std::string tooLarge(const std::string& size, size_t maxBytes) {
    return "it is " + size + ", more than the " + byteSizeText(maxBytes) + " such a file may hold";
}
}  // namespace

std::string byteSizeText(size_t bytes) {
    if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (size_t{1} << 10) && bytes % (size_t{1} << 10) == 0)
        return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

std::optional<std::string> notAPlainFile(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return kindProblem(info.st_mode);
}

std::optional<std::string> readPlainFile(const std::filesystem::path& path, size_t maxBytes,
                                         FileReadFailure& failure) {
    failure = {};
    // Non-blocking, so that a FIFO without a writer cannot hold the open; the descriptor is
    // then checked before anything is read from it.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        failure.missing = errno == ENOENT;
        // A socket cannot be opened at all; say what it is rather than errno's "No such device".
        if (errno == ENXIO) {
            if (auto kind = notAPlainFile(path)) {
                failure.what = *kind;
                return std::nullopt;
            }
        }
        failure.what = std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        failure.what = std::strerror(errno);
        ::close(fd);
        return std::nullopt;
    }
    if (auto kind = kindProblem(info.st_mode)) {
        failure.what = *kind;
        ::close(fd);
        return std::nullopt;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        failure.tooLarge = true;
        failure.what = tooLarge(std::to_string(info.st_size) + " bytes", maxBytes);
        ::close(fd);
        return std::nullopt;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

    std::string contents;
    contents.resize(static_cast<size_t>(info.st_size));
    size_t filled = 0;
    for (;;) {
        // One byte of room past the limit tells a file that grew beyond it.
        if (filled == contents.size()) {
            if (contents.size() > maxBytes)
                break;
            contents.resize(std::min(maxBytes + 1, std::max<size_t>(contents.size() * 2, 16384)));
        }
        ssize_t n = ::read(fd, contents.data() + filled, contents.size() - filled);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            failure.what = std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        filled += static_cast<size_t>(n);
    }
    ::close(fd);
    if (filled > maxBytes) {
        failure.tooLarge = true;
        failure.what = "it grew past the " + byteSizeText(maxBytes) +
                       " such a file may hold while it was read";
        return std::nullopt;
    }
    contents.resize(filled);
    return contents;
}

}  // namespace platform
