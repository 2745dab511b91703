#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// One game per data folder: two processes writing one store and one village file would undo
// each other's progress. The lock is an advisory lock on a file in the folder, so the system
// lets it go when its holder ends, however it ends. In the browser one page runs the game and
// the lock does nothing.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "realm.lock";

    // Takes the lock of `folder` (made when missing). nullptr and `error` set, naming the folder
    // and the process that holds it, when another process has it.
    static std::unique_ptr<DataFolderLock> take(const std::filesystem::path& folder,
                                                std::string& error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    DataFolderLock() = default;
    int fd_ = -1;
};

}  // namespace platform
