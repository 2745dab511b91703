#include "platform/store/data_folder_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/store/data_folder.h"

namespace platform {

#ifdef __EMSCRIPTEN__

std::unique_ptr<DataFolderLock> DataFolderLock::take(const std::filesystem::path&, std::string&) {
    return std::unique_ptr<DataFolderLock>(new DataFolderLock());
}

DataFolderLock::~DataFolderLock() {
    static_cast<void>(fd_);
}

#else

namespace {
flock wholeFile(short type) {
    flock lock{};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return lock;
}
}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::take(const std::filesystem::path& folder,
                                                     std::string& error) {
    if (!ensureFolderExists(folder)) {
        // The stores report why the folder cannot be used; there is nothing to share.
        return std::unique_ptr<DataFolderLock>(new DataFolderLock());
    }
    const std::filesystem::path file = folder / kFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        // A read-only folder cannot hold a lock file; the store then keeps nothing anyway.
        return std::unique_ptr<DataFolderLock>(new DataFolderLock());
    }
    // A process-wide (POSIX) lock, since the system then names its holder.
    flock lock = wholeFile(F_WRLCK);
    if (fcntl(fd, F_SETLK, &lock) != 0) {
        int why = errno;
        flock holder = wholeFile(F_WRLCK);
        std::string who = "another process";
        if (fcntl(fd, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK && holder.l_pid > 0)
            who = "process " + std::to_string(holder.l_pid);
        ::close(fd);
        if (why != EACCES && why != EAGAIN) {
            // Locks not supported here (some network file systems): go on without one.
            return std::unique_ptr<DataFolderLock>(new DataFolderLock());
        }
        error = "the data folder " + folder.string() + " is in use by " + who +
                " (another game, or a tool, playing from it); close that one first, or give "
                "this one another folder with --data";
        return nullptr;
    }
    // For a person looking into the folder: who holds it.
    std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0) {
        ssize_t written = ::write(fd, pid.data(), pid.size());
        static_cast<void>(written);  // the lock holds without the note
    }
    std::unique_ptr<DataFolderLock> held(new DataFolderLock());
    held->fd_ = fd;
    return held;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

#endif

}  // namespace platform
