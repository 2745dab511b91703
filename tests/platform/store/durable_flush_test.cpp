#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "platform/core/log.h"
#include "platform/store/durable_flush.h"
#include "platform/store/save_files.h"
#include "platform/store/stored_values.h"
#include "store_test_support.h"

using namespace platform;
using platform::testing::TempFolder;

namespace {

// Counts the pushes asked for, as the browser's page would run them.
struct CountedFlushes {
    int count = 0;
    CountedFlushes() {
        setDurableFlush([this] { ++count; });
    }
    ~CountedFlushes() { setDurableFlush(nullptr); }
};

}  // namespace

// In the browser, a write is kept only once it is pushed to lasting storage: every write that
// returned asks for a push, and nothing else does.
TEST(DurableFlush, EveryWriteThatLandedAsksForAPushAndNoOtherDoes) {
    log::silencePrinter();
    TempFolder folder;
    CountedFlushes flushes;
    auto store = StoredValues::open(folder.path());
    const int afterOpen = flushes.count;
    store->writeInt("Money", 250);
    store->writeFloat("volume", 0.5f);
    EXPECT_EQ(flushes.count - afterOpen, 2);
    store->writeInt("Money", 250);  // the same value: nothing written
    EXPECT_EQ(flushes.count - afterOpen, 2);

    SaveFiles saves(folder.path());
    saves.writeInt("SavedPrefabs.txt", "prefabCount", 1);
    EXPECT_EQ(flushes.count - afterOpen, 3);
    saves.remove("SavedPrefabs.txt");
    EXPECT_EQ(flushes.count - afterOpen, 4);
}

int pushesOnFullDisk(const std::filesystem::path& folder) {
    auto store = StoredValues::open(folder);
    SaveFiles saves(folder);
    CountedFlushes flushes;
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    setrlimit(RLIMIT_FSIZE, &limit);
    store->writeInt("score", 12);
    saves.writeInt("SavedPrefabs.txt", "prefabCount", 1);
    return flushes.count;
}

TEST(DurableFlushDeathTest, AWriteThatFailedAsksForNoPush) {
    log::silencePrinter();
    TempFolder folder;
    StoredValues::open(folder.path())->writeInt("before", 1);
    EXPECT_EXIT(_exit(pushesOnFullDisk(folder.path())), ::testing::ExitedWithCode(0), "");
}
