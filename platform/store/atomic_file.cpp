/*
 * Replaces and reads whole files through POSIX calls. A replace runs in a fixed order: write a
 * temporary in the target's own folder, flush it, rename it over the target, flush the folder. If
 * the process dies before the rename, the temporary stays behind, and removeLeftoverTemporaries
 * finds it by its name pattern.
 */
#include "platform/store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {

namespace {
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr size_t kTemporaryRandomLength = 6;  // mkstemp's XXXXXX

// Reads errno, so call it straight after the failed step, before another call can change it.
std::string errnoText(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        // write may take only part: if 4096 of 10000 bytes go out, the loop continues with the
        // remaining 5904. An interrupted call is repeated.
        ssize_t n = ::write(fd, contents.data(), contents.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        contents.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// A bare name such as "save.json" has an empty parent path, which cannot be opened, so "." stands
// for it.
std::filesystem::path folderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}
}  // namespace

bool syncFolder(const std::filesystem::path& folder, std::string& error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errnoText("opening the folder to flush it");
        return false;
    }
    bool ok = ::fsync(fd) == 0;
    if (!ok)
        error = errnoText("flushing the folder");
    ::close(fd);
    return ok;
}

bool replaceFileAtomically(const std::filesystem::path& target, std::string_view contents,
                           std::string& error) {
    std::string temporary = target.string();
    temporary += kTemporaryMark;
    temporary.append(kTemporaryRandomLength, 'X');
    // mkostemp overwrites the X's in place, so `temporary` then holds the real name for rename and
    // unlink.
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = errnoText("creating a temporary file");
        return false;
    }
    bool ok = true;
    // The flush comes before the rename; otherwise the new name could reach the disk ahead of its
    // data.
    if (!writeAll(fd, contents)) {
        error = errnoText("writing");
        ok = false;
    } else if (::fsync(fd) != 0) {
        error = errnoText("flushing to disk");
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = errnoText("closing");
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errnoText("replacing the old file");
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The new file is in place; without this the rename itself could be lost on power loss.
    return syncFolder(folderOf(target), error);
}

void removeLeftoverTemporaries(const std::filesystem::path& target) {
    std::error_code ec;
    const std::string prefix = target.filename().string() + std::string(kTemporaryMark);
    for (const auto& entry : std::filesystem::directory_iterator(folderOf(target), ec)) {
        std::string name = entry.path().filename().string();
        // For target "save.json" the prefix has 14 characters, so only names of 20 match, such as
        // "save.json.tmp-aB3xY9". A replace still under way has such a file too, so none may be
        // running for this target.
        if (name.size() == prefix.size() + kTemporaryRandomLength && name.starts_with(prefix) &&
            entry.is_regular_file(ec)) {
            std::filesystem::remove(entry.path(), ec);
        }
    }
}

std::optional<std::string> readWholeFile(const std::filesystem::path& file, bool& missing,
                                         std::string& error) {
    missing = false;
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        missing = errno == ENOENT;
        error = std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    std::string contents;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        // Zero marks the end of the file; an empty file gives an empty string, not nullopt.
        if (n == 0)
            break;
        contents.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return contents;
}

}  // namespace platform
