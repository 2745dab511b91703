// Stored values against raw SQLite with the same pragmas and statement (the ratio is the
// figure), reads from the store's memory, and save-file writes.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/save_files.h"
#include "platform/store/stored_values.h"

using namespace platform;

namespace {
// A unique temporary folder for one benchmark, removed with its contents at the end of the scope.
// Declare it before the store that uses it: locals are destroyed in reverse order, so the store is
// gone before its files are.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "realm-bench-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs the string's writable buffer, and the
        // path is known only after the call.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~BenchFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Builds "Level0Stars", "Level1Stars" and so on ahead of the timed loops, so that making strings
// is not measured.
std::vector<std::string> keys(int count) {
    std::vector<std::string> all;
    for (int i = 0; i < count; ++i)
        all.push_back("Level" + std::to_string(i) + "Stars");
    return all;
}

// Accepts the three result codes that mean success, since a step reports DONE or ROW rather than
// OK, and throws SQLite's own message for the rest.
void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}
}  // namespace

// Goes round 100 keys, so the first 100 writes create values and later ones replace them. The
// value changes each time: key 7 gets 7, then 107, then 207.
static void StoreWriteInt(benchmark::State& state) {
    BenchFolder folder;
    auto store = StoredValues::open(folder.path());
    const auto names = keys(100);
    int i = 0;
    for (auto _ : state) {
        store->writeInt(names[static_cast<size_t>(i % 100)], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StoreWriteInt)->UseRealTime();

// The float twin of StoreWriteInt: key 3 gets 1.5, then 51.5, so a repeated key never repeats its
// last value.
static void StoreWriteFloat(benchmark::State& state) {
    BenchFolder folder;
    auto store = StoredValues::open(folder.path());
    const auto names = keys(100);
    int i = 0;
    for (auto _ : state) {
        store->writeFloat(names[static_cast<size_t>(i % 100)], static_cast<float>(i) * 0.5f);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StoreWriteFloat)->UseRealTime();

// The same database settings, table and upsert the store uses, without the store around them.
static void RawSqliteWriteInt(benchmark::State& state) {
    BenchFolder folder;
    sqlite3* db = nullptr;
    check(sqlite3_open((folder.path() / "raw.sqlite3").c_str(), &db), db);
    // In WAL mode with synchronous NORMAL a commit is appended to the log without a sync of its
    // own, so the figure is not dominated by disk flushes. The CHECK is evaluated on each write
    // and is part of the cost.
    check(sqlite3_exec(db,
                       "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                       "CREATE TABLE stored_values (key TEXT NOT NULL, type TEXT NOT NULL, value,"
                       " PRIMARY KEY (key, type),"
                       " CHECK ((type = 'int' AND typeof(value) = 'integer')"
                       "     OR (type = 'float' AND typeof(value) IN ('real', 'null'))))"
                       " WITHOUT ROWID;",
                       nullptr, nullptr, nullptr),
          db);
    sqlite3_stmt* upsert = nullptr;
    // Prepared once outside the loop; PERSISTENT tells SQLite that the statement will be kept and
    // reused.
    check(sqlite3_prepare_v3(db,
                             "INSERT INTO stored_values (key, type, value) VALUES (?1, ?2, ?3)"
                             " ON CONFLICT (key, type) DO UPDATE SET value = excluded.value",
                             -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr),
          db);
    const auto names = keys(100);
    int i = 0;
    for (auto _ : state) {
        const std::string& key = names[static_cast<size_t>(i % 100)];
        // SQLITE_STATIC makes SQLite use the bytes without copying them, which holds because names
        // outlives every step.
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 3, i);
        // No transaction is open, so each step commits by itself.
        check(sqlite3_step(upsert), db);
        // A stepped statement must be reset before new values can be bound. The reset keeps the
        // old bindings, so they are cleared separately.
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(RawSqliteWriteInt)->UseRealTime();

// Every key is written before timing starts, so each read finds a value and the fallback of -1 is
// not used.
static void StoreReadInt(benchmark::State& state) {
    BenchFolder folder;
    auto store = StoredValues::open(folder.path());
    const auto names = keys(1000);
    for (int i = 0; i < 1000; ++i)
        store->writeInt(names[static_cast<size_t>(i)], i);
    int i = 0;
    for (auto _ : state) {
        // Keeps the compiler from dropping a read whose result is not used.
        benchmark::DoNotOptimize(store->readInt(names[static_cast<size_t>(i % 1000)], -1));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StoreReadInt);

// Saving n placements in a row, as the game saves its prefabs: each write reaches disk
// atomically, and none re-reads the file.
static void SaveFilesWritePlacements(benchmark::State& state) {
    BenchFolder folder;
    SaveFiles saves(folder.path());
    const int count = static_cast<int>(state.range(0));
    int round = 0;
    for (auto _ : state) {
        ++round;
        // The count is rewritten every round although its value stays the same.
        saves.writeInt("SavedPrefabs.txt", "prefabCount", count);
        // With 10 placements, number 3 gets f = 4 in the first round and 5 in the second.
        for (int i = 0; i < count; ++i) {
            float f =
                static_cast<float>(i + round);  // a new value each round, so every write lands
            saves.writePlacement("SavedPrefabs.txt", std::to_string(i),
                                 {{f, 0.5f, -f}, Quat::fromEuler(0, f, 0), {1, 1, 1}});
        }
    }
    // The extra item is the prefabCount write: 10 placements make 11 items a round.
    state.SetItemsProcessed(state.iterations() * (count + 1));
}
BENCHMARK(SaveFilesWritePlacements)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
