#include <gtest/gtest.h>
#include <sys/resource.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "platform/core/log.h"
#include "platform/core/safe_file.h"
#include "platform/store/save_files.h"
#include "store_test_support.h"
#include "support/not_a_file.h"

using namespace platform;
using platform::testing::listFolder;
using platform::testing::readBytes;
using platform::testing::TempFolder;
using platform::testing::writeBytes;

namespace {
const char* kPrefabs = "SavedPrefabs.txt";

// Spreads the two numbers over position and rotation so that swapped components would show:
// placementOf(1, 90) has position 1, 90, -1 and a 90 degree middle Euler angle.
Placement placementOf(float a, float b) {
    return {{a, b, -a}, Quat::fromEuler(0, b, 0), {1, 2, 0.5f}};
}
}  // namespace

TEST(SaveFiles, WrittenValuesAreReadBackAfterReopenAndRemoved) {
    TempFolder folder;
    // Values that a careless number format would lose: 0.1f has no finite binary form, zero
    // carries a sign, and the others lie at or near the ends of the float range.
    const Placement exact{{0.1f, -0.0f, std::numeric_limits<float>::max()},
                          {0, std::numeric_limits<float>::denorm_min(), 0, 1},
                          {1e-30f, 3, 1}};
    {
        // This instance ends with the block, so the reads further down must come from the file.
        SaveFiles saves(folder.path());
        EXPECT_FALSE(saves.exists(kPrefabs));
        EXPECT_EQ(saves.readInt(kPrefabs, "prefabCount", -1), -1);
        EXPECT_EQ(saves.readPlacement(kPrefabs, "0"), std::nullopt);
        saves.writeInt(kPrefabs, "prefabCount", 2);
        saves.writePlacement(kPrefabs, "0", placementOf(1, 90));
        saves.writePlacement(kPrefabs, "1", exact);
        saves.writeInt(kPrefabs, "0", 7);  // an int and a placement may share a tag
        saves.writeInt("Other.txt", "prefabCount", 5);
        EXPECT_TRUE(saves.exists(kPrefabs));
        EXPECT_EQ(saves.readPlacement(kPrefabs, "0"), placementOf(1, 90));
    }
    LogCapture log;
    SaveFiles saves(folder.path());
    EXPECT_TRUE(saves.exists(kPrefabs));
    EXPECT_EQ(saves.readInt(kPrefabs, "prefabCount", -1), 2);
    EXPECT_EQ(saves.readInt(kPrefabs, "0", -1), 7);
    EXPECT_EQ(saves.readPlacement(kPrefabs, "0"), placementOf(1, 90));
    std::optional<Placement> back = saves.readPlacement(kPrefabs, "1");
    ASSERT_TRUE(back);
    // Negative and positive zero compare equal as floats, so only the bits show that the sign
    // survived.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back->position.y), std::bit_cast<std::uint32_t>(-0.0f));
    EXPECT_EQ(*back, exact);
    EXPECT_EQ(saves.readPlacement(kPrefabs, "2"), std::nullopt);
    EXPECT_EQ(saves.readInt("Other.txt", "prefabCount", -1), 5);

    saves.remove(kPrefabs);
    EXPECT_FALSE(saves.exists(kPrefabs));
    EXPECT_EQ(saves.readInt(kPrefabs, "prefabCount", -1), -1);
    // A new instance has no memory of the removal, so this proves the file is really gone.
    EXPECT_FALSE(SaveFiles(folder.path()).exists(kPrefabs));
    EXPECT_EQ(listFolder(folder.path()), "Other.txt\n");
    // The log was captured from the reopening on, so asking for a missing tag or a missing file
    // must not count as an error.
    EXPECT_TRUE(log.entries().empty()) << log.text();
}

// The documented layout, and a hand-written file (whole numbers, no scale) reads as well.
TEST(SaveFiles, FilesAreReadableJson) {
    TempFolder folder;
    SaveFiles saves(folder.path());
    saves.writeInt(kPrefabs, "prefabCount", 1);
    // The empty braces leave the rotation at its default, which appears in the file as 0, 0, 0, 1.
    saves.writePlacement(kPrefabs, "0", {{1.5f, 0, -2}, {}, {1, 1, 1}});
    EXPECT_EQ(readBytes(folder / kPrefabs),
              "{\n"
              "  \"format\": 1,\n"
              "  \"ints\": {\n"
              "    \"prefabCount\": 1\n"
              "  },\n"
              "  \"placements\": {\n"
              "    \"0\": {\"position\":[1.5,0.0,-2.0],\"rotation\":[0.0,0.0,0.0,1.0],"
              "\"scale\":[1.0,1.0,1.0]}\n"
              "  }\n"
              "}\n");

    writeBytes(
        folder / "Hand.txt",
        R"({"format": 1, "placements": {"a": {"position": [1, 2, 3], "rotation": [0, 1, 0, 0]}}})");
    // The left-out scale is read as 1, 1, 1, and the left-out ints section does no harm.
    EXPECT_EQ(saves.readPlacement("Hand.txt", "a"),
              (Placement{{1, 2, 3}, {0, 1, 0, 0}, {1, 1, 1}}));
}

// The explicit length of 8 keeps the zero byte inside one of the names; built from a plain literal
// it would end at "nul" and be a different case.
TEST(SaveFiles, NamesOutsideTheDataFolderAreRefused) {
    // clang-format off
    const std::vector<std::string> badNames = {
        "", ".", "..", "a/b", "/etc/passwd", "../escape.txt", "sub/", std::string("nul\0.txt", 8),
        "store.sqlite3", "store.sqlite3-wal", std::string(201, 'x')};
    // clang-format on
    TempFolder folder;
    writeBytes(folder / "a", "");  // so "a/b" cannot be mistaken for a missing file
    SaveFiles saves(folder.path());
    for (const std::string& name : badNames) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_FALSE(saves.exists(name));
        EXPECT_EQ(saves.readInt(name, "prefabCount", -3), -3);
        EXPECT_EQ(saves.readPlacement(name, "0"), std::nullopt);
        saves.writeInt(name, "prefabCount", 1);
        saves.writePlacement(name, "0", placementOf(1, 2));
        saves.remove(name);
        // One refusal for each of the six calls above, so reads must report a bad name just as
        // writes do.
        EXPECT_EQ(log.count("The save file name \"" + name + "\" is refused"), 6) << log.text();
    }
    EXPECT_EQ(listFolder(folder.path()), "a\n");
    // An accepted "../escape.txt" would land beside the temporary folder, where the listing above
    // would not show it.
    EXPECT_EQ(listFolder(folder.path().parent_path()).find("escape.txt"), std::string::npos);
}

// A damaged file is named in the log with the place, moved aside untouched (never over an
// earlier damaged copy), and the game then sees no file; the next write starts a fresh one.
TEST(SaveFiles, DamagedFileIsMovedAsideAndReadsSeeNoFile) {
    struct Case {
        const char* contents;
        const char* place;
    };
    // Syntax errors are expected by line and column: the third line of the first case has 27
    // characters, so the missing end is reported at column 28, and in the second case column 42 is
    // the brace after the stray comma. Wrong contents are expected by entry name instead.
    // 3000000000 is above the int maximum of 2147483647, and 1e39 is above the largest float,
    // about 3.4e38.
    const std::vector<Case> cases = {
        {"{\n  \"format\": 1,\n  \"ints\": {\"prefabCount\": 3", "line 3, column 28"},
        {"{\"format\": 1, \"ints\": {\"prefabCount\": 3},}", "line 1, column 42"},
        {"", "line 1, column 1"},
        {"[1, 2]", "the top level: it is not a JSON object"},
        {"{\"ints\": {}}", "it has no \"format\""},
        {"{\"format\": 2}", "\"format\": it is 2"},
        {"{\"format\": 1, \"ints\": {\"prefabCount\": \"3\"}}", "int \"prefabCount\""},
        {"{\"format\": 1, \"ints\": {\"prefabCount\": 3000000000}}", "int \"prefabCount\""},
        {"{\"format\": 1, \"placements\": {\"4\": {\"position\": [1, 2]}}}",
         "placement \"4\": \"position\" is not an array of 3"},
        {"{\"format\": 1, \"placements\": {\"0\": {\"position\": [1, 2, 3], \"colour\": 1}}}",
         "placement \"0\": it has an unknown entry \"colour\""},
        {"{\"format\": 1, \"prefabs\": []}", "\"prefabs\": it is not an entry"},
        {"{\"format\": 1, \"placements\": {\"0\": {\"position\": [1e39, 0, 0]}}}",
         "number overflow"},
        {"{\"format\": 1, \"ints\": {\"prefabCount\": 1.5}}", "int \"prefabCount\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contents);
        TempFolder folder;
        writeBytes(folder / kPrefabs, c.contents);
        // Number 1 is already taken, so the damaged file has to move to number 2 and leave this
        // one as it is.
        writeBytes(folder / "SavedPrefabs.txt.damaged-1", "earlier");
        LogCapture log;
        SaveFiles saves(folder.path());
        EXPECT_FALSE(saves.exists(kPrefabs));
        EXPECT_TRUE(log.contains(LogLevel::Error, (folder / kPrefabs).string() + " is damaged at"))
            << log.text();
        EXPECT_TRUE(log.contains(c.place)) << log.text();
        EXPECT_TRUE(log.contains("moved to " + (folder / "SavedPrefabs.txt.damaged-2").string()));
        EXPECT_EQ(readBytes(folder / "SavedPrefabs.txt.damaged-2"), c.contents);
        EXPECT_EQ(readBytes(folder / "SavedPrefabs.txt.damaged-1"), "earlier");
        EXPECT_EQ(saves.readInt(kPrefabs, "prefabCount", -1), -1);

        saves.writeInt(kPrefabs, "prefabCount", 1);
        // The new file must be readable by another instance, and writing it must not disturb the
        // copy that was set aside.
        EXPECT_EQ(SaveFiles(folder.path()).readInt(kPrefabs, "prefabCount", -1), 1);
        EXPECT_EQ(readBytes(folder / "SavedPrefabs.txt.damaged-2"), c.contents);
    }
}

// What cannot be read (a folder, a FIFO, a socket or a device in the file's place) is never
// opened for a read that blocks, and never written over or deleted.
TEST(SaveFiles, UnreadableFileIsLeftAlone) {
    for (const auto& kind : testing_support::notAFileKinds()) {
        SCOPED_TRACE(kind.kind);
        TempFolder folder;
        ASSERT_TRUE(testing_support::makeNotAFile(kind.kind, folder / kPrefabs));
        const auto type = std::filesystem::symlink_status(folder / kPrefabs).type();
        LogCapture log;
        SaveFiles saves(folder.path());
        EXPECT_FALSE(saves.exists(kPrefabs));
        EXPECT_TRUE(log.contains(LogLevel::Error,
                                 "Could not read the save file " + (folder / kPrefabs).string()));
        EXPECT_TRUE(log.contains(kind.says)) << log.text();
        saves.writeInt(kPrefabs, "prefabCount", 1);
        saves.remove(kPrefabs);
        EXPECT_TRUE(log.contains(LogLevel::Error, "Did not save \"prefabCount\""));
        EXPECT_TRUE(log.contains(LogLevel::Error, "Did not delete"));
        EXPECT_EQ(std::filesystem::symlink_status(folder / kPrefabs).type(), type);
        EXPECT_EQ(listFolder(folder.path()), "SavedPrefabs.txt\n");
    }
}

// A file larger than any the game writes is moved aside whole, with the limit named.
TEST(SaveFiles, AFileOverTheSizeLimitIsMovedAside) {
    TempFolder folder;
    std::string huge = R"({"format": 1, "ints": {"prefabCount": 0}, "placements": {)";
    huge += std::string(kMaxSaveFileBytes, ' ') + "}}";
    writeBytes(folder / kPrefabs, huge);
    LogCapture log;
    SaveFiles saves(folder.path());
    EXPECT_FALSE(saves.exists(kPrefabs));
    EXPECT_TRUE(log.contains(LogLevel::Error,
                             (folder / kPrefabs).string() + " is damaged at its size: it is " +
                                 std::to_string(huge.size()) + " bytes, more than the 4 MiB"))
        << log.text();
    EXPECT_EQ(readBytes(folder / "SavedPrefabs.txt.damaged-1"), huge);
    saves.writeInt(kPrefabs, "prefabCount", 1);
    EXPECT_EQ(SaveFiles(folder.path()).readInt(kPrefabs, "prefabCount", 0), 1);
}

TEST(SaveFiles, PlacementThatWouldNotReadBackIsRefused) {
    TempFolder folder;
    SaveFiles saves(folder.path());
    saves.writePlacement(kPrefabs, "0", placementOf(1, 2));
    // The file already holds a good placement, so comparing its bytes shows that a refused write
    // changes nothing.
    const std::string before = readBytes(folder / kPrefabs);
    LogCapture log;
    Placement bad = placementOf(3, 4);
    bad.position.y = std::numeric_limits<float>::quiet_NaN();
    saves.writePlacement(kPrefabs, "1", bad);
    // Starts from a good placement again, so that infinity is the only bad value in the second
    // attempt.
    bad = placementOf(3, 4);
    bad.scale.z = std::numeric_limits<float>::infinity();
    saves.writePlacement(kPrefabs, "1", bad);
    EXPECT_EQ(log.count("Did not save placement \"1\""), 2) << log.text();
    EXPECT_EQ(saves.readPlacement(kPrefabs, "1"), std::nullopt);
    EXPECT_EQ(readBytes(folder / kPrefabs), before);
}

namespace {
// The file-size limit makes writes fail as a full disk does, even for root. It also stops the
// death test's own output, so the child answers through its exit code.
int saveOnFullDisk(const std::filesystem::path& folder) {
    SaveFiles saves(folder);
    LogCapture log;
    // Writing past the size limit raises this signal, which by default ends the process. When it
    // is ignored, the write returns an error that SaveFiles can handle.
    signal(SIGXFSZ, SIG_IGN);
    // Zero for both the soft and the hard limit means that no file can grow by a single byte.
    rlimit limit{};
    setrlimit(RLIMIT_FSIZE, &limit);
    saves.writeInt(kPrefabs, "prefabCount", 9);
    if (!log.contains(LogLevel::Error, "Could not save " + (folder / kPrefabs).string()))
        return 1;
    // The failed save must not lose the value for the running game: this instance still answers 9
    // although the file holds the old 1. Exit code 2 tells this failure from the missing log
    // message, which gives 1.
    if (saves.readInt(kPrefabs, "prefabCount", 0) != 9)
        return 2;
    return 0;
}
}  // namespace

TEST(SaveFilesDeathTest, FailedWriteLeavesTheOldFileWhole) {
    TempFolder folder;
    SaveFiles(folder.path()).writeInt(kPrefabs, "prefabCount", 1);
    const std::string before = readBytes(folder / kPrefabs);
    // The statement runs in a child process, so the size limit and the ignored signal do not reach
    // the other tests. _exit hands over the result without running exit handlers.
    EXPECT_EXIT(_exit(saveOnFullDisk(folder.path())), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readBytes(folder / kPrefabs), before);
    EXPECT_EQ(listFolder(folder.path()), "SavedPrefabs.txt\n");  // no temporary left behind
}

namespace {
// The game's save pattern, version after version: a count, then that many placements. Step
// `step` of the sequence is one write.
struct SaveStep {
    // Decides which fields count: a count step uses tag and count, a placement step uses tag and
    // placement.
    bool isCount;
    std::string tag;
    int count;
    Placement placement;
};

std::vector<SaveStep> saveSteps(int total) {
    std::vector<SaveStep> steps;
    for (int version = 0; static_cast<int>(steps.size()) < total; ++version) {
        // Gives 1, 8, 3, 10 for the first versions and stays within 1 to 12. Counts that rise and
        // fall make later versions overwrite only some of the earlier placements.
        int count = 1 + (version * 7) % 12;
        steps.push_back({true, "prefabCount", count, {}});
        for (int i = 0; i < count; ++i) {
            steps.push_back({false, std::to_string(i), 0,
                             placementOf(static_cast<float>(version), static_cast<float>(i))});
        }
    }
    // The last version can run past the total, so the list is cut, possibly in the middle of a
    // version.
    steps.resize(static_cast<size_t>(total));
    return steps;
}

struct SavedState {
    // Equals the fallback the test passes to readInt, so a state without steps matches a missing
    // file.
    int count = -1;
    std::map<std::string, Placement> placements;
    friend bool operator==(const SavedState&, const SavedState&) = default;
};

// Replays the steps up to and including last; -1 gives the empty state, and an index past the end
// is harmless. A lower count removes nothing: after version 1 with 8 placements and version 2 with
// 3, tags 3 to 7 still hold version 1, just as in the file.
SavedState stateAfter(const std::vector<SaveStep>& steps, int last) {
    SavedState state;
    for (int i = 0; i <= last && i < static_cast<int>(steps.size()); ++i) {
        const SaveStep& s = steps[static_cast<size_t>(i)];
        if (s.isCount) {
            state.count = s.count;
        } else {
            state.placements[s.tag] = s.placement;
        }
    }
    return state;
}
}  // namespace

TEST(SaveFiles, KilledWriterLeavesTheOldOrTheNewFileNeverATornOne) {
    const std::vector<SaveStep> steps = saveSteps(2000);
    // The fixed seed repeats the same sequence of kill settings every time the test runs.
    std::mt19937 random(8675309);
    for (int run = 0; run < 30; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        TempFolder folder;
        int acksBeforeKill = std::uniform_int_distribution<int>(0, 40)(random);
        int extraMicros = std::uniform_int_distribution<int>(0, 3000)(random);
        int last = platform::testing::runAndKill(
            [&](const std::function<void(int)>& acknowledge) {
                log::silencePrinter();
                SaveFiles saves(folder.path());
                for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
                    const SaveStep& s = steps[static_cast<size_t>(i)];
                    if (s.isCount) {
                        saves.writeInt(kPrefabs, s.tag, s.count);
                    } else {
                        saves.writePlacement(kPrefabs, s.tag, s.placement);
                    }
                    // Sent only after the write has returned, so an acknowledged step must be
                    // found on disk; only the step after it is in doubt.
                    acknowledge(i);
                }
            },
            acksBeforeKill, extraMicros);

        LogCapture log;
        SaveFiles saves(folder.path());
        SavedState found;
        found.count = saves.readInt(kPrefabs, "prefabCount", -1);
        // Twelve is the highest count saveSteps produces, so tags 0 to 11 cover every placement
        // that can exist.
        for (int i = 0; i < 12; ++i) {
            if (auto p = saves.readPlacement(kPrefabs, std::to_string(i)))
                found.placements[std::to_string(i)] = *p;
        }
        EXPECT_TRUE(log.entries().empty()) << log.text();
        // The kill can fall before step last + 1 takes effect or between its write and its
        // acknowledgement, so both states are right. With last at 1, the count may be 1 or already
        // 8, but placement 0 must be there in both.
        EXPECT_TRUE(found == stateAfter(steps, last) || found == stateAfter(steps, last + 1))
            << "last acknowledged step " << last << ", found count " << found.count << " and "
            << found.placements.size() << " placements";
        // A temporary the kill left behind is swept when the file is next read.
        EXPECT_EQ(listFolder(folder.path()),
                  last >= 0 || saves.exists(kPrefabs) ? "SavedPrefabs.txt\n" : "");
    }
}
