#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "platform/store/stored_values.h"
#include "support/not_a_file.h"
#include "support/run_realm.h"
#include "support/temp_content.h"

using testing_support::runRealm;

TEST(StoreDump, PrintsEveryKeyWithItsTypeAndValue) {
    testing_support::TempFolder data;
    {
        // The inner block closes the store before the command reads the folder.
        auto store = platform::StoredValues::open(data.path());
        store->writeInt("Money", 250);
        store->writeInt("Percent", 40);
        // The same name is written as int and as float; neither replaces the other, so both lines
        // must appear.
        store->writeFloat("Percent", 12.5f);
    }
    int code = 0;
    std::string out = runRealm("store dump --data " + data.path().string(), code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("Money\tint\t250\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Percent\tint\t40\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Percent\tfloat\t12.5\n"), std::string::npos) << out;

    testing_support::TempFolder empty;
    out = runRealm("store dump --data " + empty.path().string(), code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(out.find("no stored values yet"), std::string::npos) << out;
}

namespace {
// Every entry of the folder with its bytes, so that a look that changed anything shows.
std::string folderState(const std::filesystem::path& folder) {
    std::string state;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        state += entry.path().filename().string() + ":";
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            state += std::string(std::istreambuf_iterator<char>(in), {});
        }
        state += "\n";
    }
    return state;
}
}  // namespace

// A store left by a kill: the game reads the journal's writes, so the dump shows them too,
// says so, and leaves every file as it was (no journal made, none folded in).
TEST(StoreDump, AStoreWithALeftoverJournalIsShownAsTheGameReadsItAndNothingChanges) {
    testing_support::TempFolder data;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = platform::StoredValues::open(data.path());
        store->writeInt("Money", 918);
        _exit(0);  // no close: the write stays in the journal
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(std::filesystem::exists(data.path() / "store.sqlite3-wal"));
    for (bool withShm : {true, false}) {
        SCOPED_TRACE(withShm ? "with its shared-memory file" : "without it");
        if (!withShm)
            std::filesystem::remove(data.path() / "store.sqlite3-shm");
        const std::string before = folderState(data.path());
        int code = 0;
        std::string out = runRealm("store dump --data " + data.path().string(), code);
        EXPECT_EQ(code, 0) << out;
        EXPECT_NE(out.find("Money\tint\t918\n"), std::string::npos) << out;
        EXPECT_NE(out.find("store.sqlite3-wal"), std::string::npos) << out;
        EXPECT_NE(out.find("nothing on disk was changed"), std::string::npos) << out;
        EXPECT_EQ(out.find("damaged"), std::string::npos) << out;
        EXPECT_EQ(folderState(data.path()), before);
    }
    std::filesystem::remove(data.path() / "store.sqlite3-wal");
    const std::string before = folderState(data.path());
    int code = 0;
    std::string out = runRealm("store dump --data " + data.path().string(), code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_EQ(folderState(data.path()), before) << "a clean store is read without a journal";
}

// Where the data folder or the store is something else, the dump says what stands there and
// fails; only a folder that is not there, or one without a store, has no values yet.
TEST(StoreDump, NamesWhatStandsWhereTheFolderOrTheStoreShouldBe) {
    struct Case {
        const char* what;
        std::function<std::string(const std::filesystem::path&)> make;  // the --data folder
        int code;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"the data folder is a file",
         [](const std::filesystem::path& root) {
             std::ofstream(root / "data") << "x";
             return (root / "data").string();
         },
         1, "is a file, not a folder"},
        {"the store is a folder",
         [](const std::filesystem::path& root) {
             std::filesystem::create_directory(root / "store.sqlite3");
             return root.string();
         },
         1, "it is a folder, not a file"},
        {"the store is a FIFO",
         [](const std::filesystem::path& root) {
             testing_support::makeNotAFile("FIFO", root / "store.sqlite3");
             return root.string();
         },
         1, "named pipe"},
        {"no data folder",
         [](const std::filesystem::path& root) { return (root / "none").string(); }, 0,
         "no stored values yet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder root;
        std::string folder = c.make(root.path());
        const std::string before = folderState(root.path());
        int code = -1;
        std::string out = runRealm("store dump --data '" + folder + "'", code);
        EXPECT_EQ(code, c.code) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        EXPECT_EQ(folderState(root.path()), before);
    }
}
