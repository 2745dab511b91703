/*
 * Checks where the data folder is placed and how a folder that cannot be created is reported. The
 * location is driven through XDG_DATA_HOME and HOME, which belong to the whole process, so a scope
 * guard changes them and puts them back. Temporary folders stand in for the user's home.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "platform/core/log.h"
#include "platform/store/data_folder.h"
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
