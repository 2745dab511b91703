#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "platform/core/log.h"
#include "platform/store/data_folder.h"
#include "platform/store/data_folder_lock.h"
#include "platform/store/save_files.h"
#include "store_test_support.h"

using namespace platform;
using platform::testing::TempFolder;
using platform::testing::writeBytes;

namespace {
// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied before the change, because setenv may invalidate the pointer from
    // getenv. A value of nullopt unsets the variable, which differs from setting it to an empty
    // string. The name is kept as a pointer and must outlive the guard.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = getenv(name))
            old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};
}  // namespace

TEST(DataFolder, FollowsXdgDataHomeElseHomeAndIsCreated) {
    TempFolder folder;
    {
        ScopedEnv xdg("XDG_DATA_HOME", (folder / "xdg").string());
        EXPECT_EQ(defaultDataFolder(), folder / "xdg" / "realm");
        EXPECT_TRUE(std::filesystem::is_directory(folder / "xdg" / "realm"));
    }
    // Unset, empty or relative (which the XDG rules say to ignore): the home folder's share.
    for (std::optional<std::string> xdg :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("relative/data")}) {
        ScopedEnv unset("XDG_DATA_HOME", xdg);
        ScopedEnv home("HOME", folder.path().string());
        EXPECT_EQ(defaultDataFolder(), folder / ".local" / "share" / "realm");
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder / ".local" / "share" / "realm"));
}

TEST(DataFolder, AFileInThePlaceOfTheFolderIsReported) {
    TempFolder folder;
    writeBytes(folder / "realm", "not a folder");
    LogCapture log;
    EXPECT_FALSE(ensureFolderExists(folder / "realm"));
    // Here the blocked path is a parent, not the folder itself. Both messages contain the path of
    // the file, hence the count of 2.
    EXPECT_FALSE(ensureFolderExists(folder / "realm" / "below"));
    EXPECT_EQ(log.count((folder / "realm").string()), 2) << log.text();
    EXPECT_TRUE(ensureFolderExists(folder / "a" / "b"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a" / "b"));
}

// A second process on a folder is refused with the folder and the holder named; the lock goes
// with its holder, however that ends.
TEST(DataFolderLock, ASecondProcessIsRefusedUntilTheHolderDies) {
    platform::testing::TempFolder folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        std::string error;
        auto lock = platform::DataFolderLock::take(folder.path(), error);
        char held = lock ? 1 : 0;
        if (write(ready[1], &held, 1) != 1)
            _exit(3);
        pause();
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 1);

    std::string error;
    EXPECT_EQ(platform::DataFolderLock::take(folder.path(), error), nullptr);
    EXPECT_THAT(error, ::testing::HasSubstr(folder.path().string()));
    EXPECT_THAT(error, ::testing::HasSubstr("process " + std::to_string(holder)));

    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    error.clear();
    EXPECT_NE(platform::DataFolderLock::take(folder.path(), error), nullptr) << error;
    EXPECT_TRUE(error.empty());
}

TEST(DataFolderLock, ASaveFileCannotTakeTheLocksName) {
    platform::testing::TempFolder folder;
    platform::SaveFiles files(folder.path());
    LogCapture log;
    files.writeInt(platform::DataFolderLock::kFileName, "x", 1);
    EXPECT_FALSE(std::filesystem::exists(folder / platform::DataFolderLock::kFileName));
}
