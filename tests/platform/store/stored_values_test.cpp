#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "platform/core/log.h"
#include "platform/store/stored_values.h"
#include "store_test_support.h"
#include "support/not_a_file.h"

using namespace platform;
using platform::testing::readBytes;
using platform::testing::TempFolder;
using platform::testing::writeBytes;

namespace {
// Comparing representations instead of values tells -0.0f from 0.0f, which == treats as equal.
std::uint32_t bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// Builds a database through plain SQLite, so a test can give it contents that StoredValues would
// not write. A failed ASSERT here ends only this helper; the calling test carries on.
void runSql(const std::filesystem::path& file, const char* sql, bool keepWal = false) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Closing the last connection normally checkpoints a WAL database and deletes its -wal file.
    // This setting leaves the journal on disk with the rows still in it.
    if (keepWal)
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << error;
    sqlite3_free(error);
    sqlite3_close(db);
}
}  // namespace

TEST(StoredValues, IntAndFloatOfOneNameAreSeparate) {
    TempFolder folder;
    auto memory = StoredValues::inMemory();
    auto file = StoredValues::open(folder.path());
    // Both kinds of store go through the same checks, so the in-memory one can serve as a model
    // for the file in the kill test.
    for (StoredValues* store : {memory.get(), file.get()}) {
        store->writeInt("Percent", 40);
        store->writeFloat("Percent", 0.25f);
        // The second int write must replace 40 without touching the float kept under the same
        // name.
        store->writeInt("Percent", 41);
        EXPECT_EQ(store->readInt("Percent", -1), 41);
        EXPECT_EQ(store->readFloat("Percent", -1), 0.25f);
        // A name written only as one type reads the other type's default.
        store->writeInt("OnlyInt", 3);
        EXPECT_EQ(store->readFloat("OnlyInt", 9.5f), 9.5f);
        EXPECT_EQ(store->readInt("Missing", 7), 7);
        EXPECT_EQ(store->readFloat("Missing", 7.5f), 7.5f);
    }
    // Closes the first store, so the values read below come from the folder and not from a live
    // object.
    file.reset();
    auto reopened = StoredValues::open(folder.path());
    EXPECT_EQ(reopened->readInt("Percent", -1), 41);
    EXPECT_EQ(reopened->readFloat("Percent", -1), 0.25f);
    EXPECT_EQ(reopened->readFloat("OnlyInt", 9.5f), 9.5f);
}

TEST(StoredValues, ValuesAndKeysSurviveReopenExactly) {
    // The keys probe quoting, non-ASCII text and embedded zero bytes. "nul\0inside" is built with
    // its length of 10; from a plain literal it would stop after three characters and collide with
    // "nul", and 7 and 8 could not both be read back.
    const std::vector<std::pair<std::string, int>> ints = {
        {"min", std::numeric_limits<int>::min()},
        {"max", std::numeric_limits<int>::max()},
        {"", -1},
        {"with space and ünïcödé", 5},
        {"x'); DROP TABLE stored_values; --", 6},
        {std::string("nul\0inside", 10), 7},
        {"nul", 8},
    };
    const std::vector<std::pair<std::string, float>> floats = {
        {"negativeZero", -0.0f},
        {"tenth", 0.1f},
        {"smallest", std::numeric_limits<float>::denorm_min()},
        {"largest", std::numeric_limits<float>::max()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"minusInfinity", -std::numeric_limits<float>::infinity()},
    };
    TempFolder folder;
    {
        auto store = StoredValues::open(folder.path());
        for (const auto& [key, value] : ints)
            store->writeInt(key, value);
        for (const auto& [key, value] : floats)
            store->writeFloat(key, value);
        // Kept out of the table because the table is compared bit for bit, while a NaN only has to
        // come back as some NaN.
        store->writeFloat("nan", std::numeric_limits<float>::quiet_NaN());
    }
    // Capturing starts after the writes, so the emptiness check below concerns the reopen alone.
    LogCapture log;
    auto store = StoredValues::open(folder.path());
    EXPECT_TRUE(log.entries().empty()) << log.text();
    // The defaults passed here, 0 for ints and 1 for floats, occur nowhere in the tables, so a
    // lost key cannot pass as a match.
    for (const auto& [key, value] : ints)
        EXPECT_EQ(store->readInt(key, 0), value) << key;
    for (const auto& [key, value] : floats)
        EXPECT_EQ(bits(store->readFloat(key, 1)), bits(value)) << key;
    EXPECT_TRUE(std::isnan(store->readFloat("nan", 0)));
    // The extra one is the NaN: 7 ints, 6 floats and 1 make 14 entries.
    EXPECT_EQ(store->entries().size(), ints.size() + floats.size() + 1);
}

TEST(StoredValues, EntriesAreSortedByKeyThenType) {
    auto store = StoredValues::inMemory();
    // Written out of order on purpose; under the shared key "a" the float must come first, as
    // "float" sorts before "int".
    store->writeInt("b", 2);
    store->writeFloat("a", 1.5f);
    store->writeInt("a", 1);
    store->writeFloat("c", 0.1f);
    std::vector<StoredEntry> expected = {
        {"a", "float", 1.5f}, {"a", "int", 1}, {"b", "int", 2}, {"c", "float", 0.1f}};
    EXPECT_EQ(store->entries(), expected);
    // 0.1f is not exactly a tenth, yet its text must be the short form and not a longer expansion
    // such as 0.100000001.
    EXPECT_EQ(store->entries()[3].valueText(), "0.1");
    EXPECT_EQ(store->entries()[2].valueText(), "2");
}

// A database the store cannot read is moved aside untouched, together with its journal, and the
// game goes on from defaults with a fresh database that persists.
TEST(StoredValues, UnreadableDatabaseIsMovedAsideAndDefaultsServed) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"not a database",
         [](const std::filesystem::path& db) { writeBytes(db, "score=12\nlevel=3\n"); },
         "not a database"},
        {"another program's database",
         [](const std::filesystem::path& db) {
             runSql(db,
                    "PRAGMA journal_mode=WAL; CREATE TABLE scores(name, points);"
                    "INSERT INTO scores VALUES('a', 1);",
                    /*keepWal=*/true);
             ASSERT_TRUE(std::filesystem::exists(db.string() + "-wal"));
         },
         "schema version 0"},
        {"wrong columns",
         [](const std::filesystem::path& db) {
             runSql(db,
                    "CREATE TABLE stored_values(key PRIMARY KEY, value); PRAGMA user_version=1;");
         },
         "other columns"},
        // The game's own table with something added: each would run on the game's writes
        // (this trigger deletes every row at the first update) or is not the game's to keep.
        {"an added trigger",
         [](const std::filesystem::path& db) {
             StoredValues::open(db.parent_path())->writeInt("Money", 808);
             runSql(db,
                    "CREATE TRIGGER wipe AFTER UPDATE ON stored_values"
                    " BEGIN DELETE FROM stored_values; END;");
         },
         "trigger 'wipe' the game did not make"},
        {"an added view",
         [](const std::filesystem::path& db) {
             StoredValues::open(db.parent_path())->writeInt("Money", 808);
             runSql(db, "CREATE VIEW money AS SELECT value FROM stored_values;");
         },
         "view 'money' the game did not make"},
        {"an added index",
         [](const std::filesystem::path& db) {
             StoredValues::open(db.parent_path())->writeInt("Money", 808);
             runSql(db, "CREATE INDEX by_value ON stored_values(value);");
         },
         "index 'by_value' the game did not make"},
        {"an added table",
         [](const std::filesystem::path& db) {
             StoredValues::open(db.parent_path())->writeInt("Money", 808);
             runSql(db, "CREATE TABLE notes(text);");
         },
         "table 'notes' the game did not make"},
        {"the table without its check",
         [](const std::filesystem::path& db) {
             runSql(db,
                    "CREATE TABLE stored_values (key TEXT NOT NULL, type TEXT NOT NULL, value,"
                    " PRIMARY KEY (key, type)) WITHOUT ROWID; PRAGMA user_version=1;");
         },
         "other columns or constraints"},
        {"damaged pages",
         [](const std::filesystem::path& db) {
             {
                 auto store = StoredValues::open(db.parent_path());
                 for (int i = 0; i < 3000; ++i)
                     store->writeInt("key" + std::to_string(i), i);
             }
             std::string bytes = readBytes(db);
             ASSERT_GT(bytes.size(), 5 * 4096u);
             for (size_t i = 3 * 4096; i < 3 * 4096 + 600; ++i)
                 bytes[i] = '\xAB';
             writeBytes(db, bytes);
         },
         "malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto db = folder / StoredValues::kFileName;
        c.make(db);
        const std::string original = readBytes(db);
        const bool hadWal = std::filesystem::exists(folder / "store.sqlite3-wal");
        const std::string originalWal = hadWal ? readBytes(folder / "store.sqlite3-wal") : "";
        writeBytes(folder / "store.sqlite3.damaged-1", "an earlier damaged copy");

        LogCapture log;
        auto store = StoredValues::open(folder.path());
        EXPECT_TRUE(log.contains(LogLevel::Error, db.string())) << log.text();
        EXPECT_TRUE(log.contains(c.reason)) << log.text();
        EXPECT_TRUE(log.contains("moved to " + (folder / "store.sqlite3.damaged-2").string()))
            << log.text();
        EXPECT_EQ(readBytes(folder / "store.sqlite3.damaged-1"), "an earlier damaged copy");
        EXPECT_EQ(readBytes(folder / "store.sqlite3.damaged-2"), original);
        if (hadWal) {
            EXPECT_EQ(readBytes(folder / "store.sqlite3.damaged-2-wal"), originalWal);
        }

        EXPECT_EQ(store->readInt("key5", -1), -1);
        EXPECT_TRUE(store->entries().empty());
        store->writeInt("fresh", 1);
        store.reset();
        log.clear();
        EXPECT_EQ(StoredValues::open(folder.path())->readInt("fresh", 0), 1);
        EXPECT_TRUE(log.entries().empty()) << log.text();
    }
}

// A database that cannot be opened at all (a folder, a FIFO, a socket or a device in its
// place or its journal's) is left alone, never opened for a read that blocks, and the session
// runs from memory.
TEST(StoredValues, UnopenableDatabaseIsLeftAloneAndValuesLastTheSession) {
    for (const char* name : {"store.sqlite3", "store.sqlite3-wal"}) {
        for (const auto& kind : testing_support::notAFileKinds()) {
            SCOPED_TRACE(std::string(name) + " as a " + kind.kind);
            TempFolder folder;
            ASSERT_TRUE(testing_support::makeNotAFile(kind.kind, folder / name));
            const auto type = std::filesystem::symlink_status(folder / name).type();
            LogCapture log;
            auto store = StoredValues::open(folder.path());
            EXPECT_TRUE(log.contains(LogLevel::Error, (folder / name).string())) << log.text();
            EXPECT_TRUE(log.contains(kind.says)) << log.text();
            EXPECT_TRUE(log.contains("left as it is"));
            EXPECT_EQ(std::filesystem::symlink_status(folder / name).type(), type);
            EXPECT_FALSE(std::filesystem::exists(folder / "store.sqlite3.damaged-1"));
            store->writeInt("level", 4);
            EXPECT_EQ(store->readInt("level", 0), 4);
        }
    }
}

// The file-size limit makes every write fail as a full disk does, even for root. It also stops
// the death test's own output, so the child answers through its exit code.
void limitFileSizeToZero() {
    // The default action of SIGXFSZ ends the process. Ignored, it lets the write return an error
    // that the store can handle.
    signal(SIGXFSZ, SIG_IGN);
    // Zero-initialised, so the soft and the hard limit both become 0. The limit lasts as long as
    // the process, hence the use in children only.
    rlimit limit{};
    setrlimit(RLIMIT_FSIZE, &limit);
}

int writeOnFullDisk(const std::filesystem::path& folder) {
    auto store = StoredValues::open(folder);
    LogCapture log;
    limitFileSizeToZero();
    if (store->writeInt("score", 12))
        return 1;  // claimed as kept
    const std::string file = (folder / StoredValues::kFileName).string();
    if (!log.contains(LogLevel::Error, "Could not save the stored int 'score' to " + file))
        return 2;
    // Said once: every later write is refused up front, without another line.
    size_t lines = log.entries().size();
    if (store->writeFloat("volume", 0.5f) || store->writeInt("score", 13))
        return 3;
    if (log.entries().size() != lines || !store->readOnly() || store->keepsWrites())
        return 4;
    if (store->readInt("score", 0) != 13 || store->readFloat("volume", 0) != 0.5f)
        return 5;
    return 0;
}

TEST(StoredValuesDeathTest, AFailedWriteIsSaidOnceAndLaterWritesAreRefusedUpFront) {
    TempFolder folder;
    StoredValues::open(folder.path())->writeInt("before", 1);
    EXPECT_EXIT(_exit(writeOnFullDisk(folder.path())), ::testing::ExitedWithCode(0), "");
    auto store = StoredValues::open(folder.path());
    EXPECT_EQ(store->readInt("before", 0), 1);
    EXPECT_EQ(store->readInt("score", 0), 0);
}

// Sets the limit before opening, unlike writeOnFullDisk, so the store has to cope with an
// unwritable disk from the start and still show the old values. Codes 1 to 4 name the failed
// check.
int openOnFullDisk(const std::filesystem::path& folder) {
    limitFileSizeToZero();
    LogCapture log;
    auto store = StoredValues::open(folder);
    if (store->readInt("before", 0) != 1)
        return 1;  // the player would see a reset game
    if (!store->readOnly() || !log.contains(LogLevel::Warning, "will not be kept"))
        return 2;
    // Counted after the opening warning; two further writes must leave the number unchanged.
    size_t lines = log.entries().size();
    store->writeInt("level", 3);
    store->writeInt("level", 4);
    if (log.entries().size() != lines || log.contains("saved"))
        return 3;  // said once, and no write is claimed
    if (store->readInt("level", 0) != 4)
        return 4;
    return 0;
}

TEST(StoredValuesDeathTest, AStoreThatCannotBeWrittenIsPlayedFromItsValues) {
    TempFolder folder;
    StoredValues::open(folder.path())->writeInt("before", 1);
    // This is the shared-memory file SQLite keeps beside a WAL database. With it gone, the child
    // cannot reuse one left by the first open. Removing a file that does not exist is no error
    // here.
    std::filesystem::remove(folder / "store.sqlite3-shm");
    EXPECT_EXIT(_exit(openOnFullDisk(folder.path())), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(StoredValues::open(folder.path())->readInt("level", 0), 0);
}

TEST(StoredValues, InspectingADamagedStoreChangesNothing) {
    TempFolder folder;
    writeBytes(folder / StoredValues::kFileName, "score=12\n");
    std::string error;
    // A database that cannot be read yields null and a reason in `error`, with no renaming and no
    // replacement, in contrast to open.
    EXPECT_EQ(StoredValues::inspect(folder.path(), error), nullptr);
    EXPECT_THAT(error, ::testing::HasSubstr("not a database"));
    EXPECT_EQ(readBytes(folder / StoredValues::kFileName), "score=12\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "store.sqlite3.damaged-1"));

    TempFolder good;
    StoredValues::open(good.path())->writeInt("Money", 7);
    auto store = StoredValues::inspect(good.path(), error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_EQ(store->readInt("Money", 0), 7);
}

// Writes and the reads after them are one step each: an int and a float name, taking turns.
static void storeStep(StoredValues& store, int step) {
    // Sixteen names are reused in turn, so later steps overwrite earlier ones: steps 2, 18 and 34
    // all write "i2". Even steps give eight int names and odd steps eight float names.
    std::string name = std::to_string(step % 16);
    if (step % 2 == 0) {
        store.writeInt("i" + name, step);
    } else {
        // The half stays exact in a float for every step the kill test can reach, as those are
        // below one million.
        store.writeFloat("f" + name, static_cast<float>(step) + 0.5f);
    }
}

TEST(StoredValues, NoAcknowledgedWriteIsLostWhenTheProcessIsKilled) {
    // The fixed seed repeats the same counts and delays on each run, though where the kill lands
    // still depends on timing.
    std::mt19937 random(20240611);
    for (int run = 0; run < 30; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        TempFolder folder;
        int acksBeforeKill = std::uniform_int_distribution<int>(0, 400)(random);
        int extraMicros = std::uniform_int_distribution<int>(0, 3000)(random);
        int last = platform::testing::runAndKill(
            [&](const std::function<void(int)>& acknowledge) {
                log::silencePrinter();
                auto store = StoredValues::open(folder.path());
                for (int step = 0; step < 1'000'000; ++step) {
                    storeStep(*store, step);
                    // Sent only after the write has returned, so an acknowledged step is one the
                    // store has promised to keep.
                    acknowledge(step);
                }
            },
            acksBeforeKill, extraMicros);

        // Replays the acknowledged steps to get the expected contents. When nothing was
        // acknowledged, `last` is -1, the loop does nothing, and the two accepted states are an
        // empty store and one holding step 0.
        auto model = StoredValues::inMemory();
        for (int step = 0; step <= last; ++step)
            storeStep(*model, step);
        std::vector<StoredEntry> acknowledged = model->entries();
        storeStep(*model, last + 1);  // the write in flight may or may not have landed
        std::vector<StoredEntry> withInFlight = model->entries();

        LogCapture log;
        // The reopen must also be silent: a killed writer is not to be mistaken for a damaged
        // database.
        std::vector<StoredEntry> found = StoredValues::open(folder.path())->entries();
        EXPECT_TRUE(log.entries().empty()) << log.text();
        // The child starts step n+1 only after acknowledging n, so at most one write can be
        // unaccounted for. Any other contents mean a lost or a half-made write.
        EXPECT_TRUE(found == acknowledged || found == withInFlight)
            << "last acknowledged step " << last << ", found " << found.size() << " values";
    }
}

// Another program holding the database's write lock makes every write fail, as a store that
// cannot be written does, while the folder stays writable.
class HeldStore {
public:
    explicit HeldStore(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~HeldStore() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

TEST(StoredValuesGroup, LandsInOneCommitOrIsTakenBackWhole) {
    TempFolder folder;
    auto store = StoredValues::open(folder.path());
    store->writeInt("a", 1);
    store->writeFloat("b", 1.5f);
    std::string error;
    {
        StoredValues::Group group(*store, "test change");
        store->writeInt("a", 2);
        store->writeFloat("b", 2.5f);
        store->writeInt("c", 3);
        EXPECT_EQ(store->readInt("a", 0), 2) << "the group's writes read back at once";
        // Nothing is on disk before the commit.
        EXPECT_EQ(StoredValues::inspect(folder.path(), error)->readInt("a", 0), 1);
        EXPECT_TRUE(group.commit());
    }
    EXPECT_EQ(StoredValues::inspect(folder.path(), error)->readInt("c", 0), 3);

    {
        StoredValues::Group dropped(*store, "test change");
        store->writeInt("a", 9);
        store->writeInt("fresh", 9);
        {
            StoredValues::Group inner(*store, "inner");
            store->writeFloat("b", 9.5f);
        }  // an inner group not committed takes the outer one down with it
        EXPECT_FALSE(dropped.commit());
    }
    EXPECT_EQ(store->readInt("a", 0), 2);
    EXPECT_EQ(store->readInt("fresh", -1), -1);
    EXPECT_EQ(store->readFloat("b", 0), 2.5f);
    EXPECT_TRUE(store->writeInt("a", 4)) << "a group taken back leaves the store writable";
    EXPECT_EQ(StoredValues::open(folder.path())->entries(), store->entries());
}

TEST(StoredValuesGroup, AGroupThatCannotBeWrittenLeavesTheOldValuesAndIsSaidOnce) {
    TempFolder folder;
    auto store = StoredValues::open(folder.path());
    store->writeInt("Money", 808);
    LogCapture log;
    {
        HeldStore other(folder / StoredValues::kFileName);
        StoredValues::Group group(*store, "payment of a village");
        EXPECT_FALSE(store->writeInt("Money", 508));
        EXPECT_FALSE(group.commit());
    }
    EXPECT_EQ(store->readInt("Money", 0), 808);
    EXPECT_TRUE(log.contains(LogLevel::Error, "payment of a village")) << log.text();
    EXPECT_FALSE(store->keepsWrites());
    size_t lines = log.entries().size();
    StoredValues::Group again(*store, "payment of a village");
    store->writeInt("Money", 508);
    EXPECT_FALSE(again.commit());
    EXPECT_EQ(log.entries().size(), lines) << log.text();
    EXPECT_EQ(store->readInt("Money", 0), 808);
}

// Twelve keys written in a group, each holding the step: a kill leaves all of a step or none.
TEST(StoredValuesGroup, AKillLeavesAllOfAGroupOrNone) {
    std::mt19937 random(31);
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        TempFolder folder;
        int last = platform::testing::runAndKill(
            [&](const std::function<void(int)>& acknowledge) {
                log::silencePrinter();
                auto store = StoredValues::open(folder.path());
                for (int step = 0; step < 1'000'000; ++step) {
                    StoredValues::Group group(*store, "slot");
                    for (int key = 0; key < 12; ++key)
                        store->writeInt("slot" + std::to_string(key), step);
                    if (group.commit())
                        acknowledge(step);
                }
            },
            std::uniform_int_distribution<int>(0, 200)(random),
            std::uniform_int_distribution<int>(0, 3000)(random));
        auto store = StoredValues::open(folder.path());
        int first = store->readInt("slot0", -1);
        EXPECT_TRUE(first == last || first == last + 1) << first << " after " << last;
        for (int key = 1; key < 12; ++key)
            EXPECT_EQ(store->readInt("slot" + std::to_string(key), -1), first) << key;
    }
}
