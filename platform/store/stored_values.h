#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// One stored value as the developer tools show it.
struct StoredEntry {
    std::string key;
    std::string type;  // "int" or "float"
    std::variant<int, float> value;

    // The value as text; a float is written in the fewest digits that read back exactly.
    std::string valueText() const;
    friend bool operator==(const StoredEntry&, const StoredEntry&) = default;
};

// The game's persistent store of named integers and floats. An integer and a float of the same
// name are separate values. Every value is loaded once at open and read from memory; each write
// is its own committed SQLite statement, so a write that has returned survives the process
// being killed, and the writes of a Group land in one commit. Used from one thread.
class StoredValues {
public:
    // The writes made while a group is open land together in one commit, or none of them
    // does: a kill leaves all of them or none. Groups opened inside a group join it. A group
    // that is not committed, or whose commit fails, takes its writes back, in memory too.
    class Group {
    public:
        // `what` names the change in the log and in the write trace ("forge of slot A").
        Group(StoredValues& store, std::string what);
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;
        // True when every write of the group is on disk (for a group inside another: none
        // has failed so far, and the outer group decides).
        bool commit();

    private:
        StoredValues& store_;
        bool done_ = false;
    };

    static constexpr const char* kFileName = "store.sqlite3";

    // Opens (or creates) `dataFolder`/store.sqlite3. Never returns null: a database that cannot
    // be read is moved aside and replaced by a fresh one; one that cannot be opened at all
    // leaves the store running from memory for this session. Both are logged.
    static std::unique_ptr<StoredValues> open(const std::filesystem::path& dataFolder);
    // For tools: the values of `dataFolder`'s database as the game's next start would read
    // them, with nothing beside it created, moved or changed; nullptr and `error` set when it
    // is missing, damaged, unreadable or not a plain file. `note` says when a journal left
    // beside it was read too.
    static std::unique_ptr<StoredValues> inspect(const std::filesystem::path& dataFolder,
                                                 std::string& error, std::string* note = nullptr);
    // A store that keeps its values in memory only.
    static std::unique_ptr<StoredValues> inMemory();

    ~StoredValues();
    StoredValues(const StoredValues&) = delete;
    StoredValues& operator=(const StoredValues&) = delete;

    int readInt(std::string_view key, int defaultValue) const;
    float readFloat(std::string_view key, float defaultValue) const;
    // True when the value is kept as the store promises: on disk, or in memory for a store
    // made by inMemory(). A false write still holds for this session (until a group it belongs
    // to is taken back). After the first write that fails, the store says so once and refuses
    // every later write up front.
    bool writeInt(std::string_view key, int value);
    bool writeFloat(std::string_view key, float value);

    // Every value, sorted by key and then type.
    std::vector<StoredEntry> entries() const;

    // The database file, or empty when the store runs from memory.
    const std::filesystem::path& file() const { return file_; }
    // The database could be read but not written, or a write to it failed: writes last for
    // this session only.
    bool readOnly() const { return readOnly_; }
    // Whether writes are kept (on disk, or in memory by design): false once they are refused.
    bool keepsWrites() const { return memoryOnly_ || upsert_ != nullptr; }

private:
    StoredValues() = default;

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    template <typename T>
    struct Slot {
        T value;
        bool saved;  // the database holds exactly this value
    };
    template <typename T>
    using Values = std::unordered_map<std::string, Slot<T>, KeyHash, std::equal_to<>>;

    // Why a database could not be used: damaged content is moved aside, anything else (no
    // permission, an I/O error, a lock) leaves the file alone.
    struct OpenFailure {
        bool damaged;
        std::string what;
    };

    bool load();
    bool openReadOnly();
    std::optional<OpenFailure> checkDatabase(bool& fresh);
    std::optional<OpenFailure> checkShape();
    std::optional<OpenFailure> readRows();
    std::optional<OpenFailure> prepare(bool fresh);
    void closeDatabase();
    bool save(std::string_view key, const char* type, int intValue, const float* floatValue);
    void refuseWrites(const std::string& what, const std::string& reason);
    bool runStatement(const char* sql, std::string& reason);
    void beginGroup(const std::string& what);
    bool endGroup(bool commit);
    template <typename T>
    bool write(Values<T>& values, std::string_view key, T value, bool sameAsSaved,
               const std::function<bool()>& save);

    template <typename T>
    static const Slot<T>* find(const Values<T>& values, std::string_view key);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    bool readOnly_ = false;
    bool memoryOnly_ = false;
    // The open group: its depth, whether one of its writes failed, what it is, how to take its
    // writes back from memory (newest last), and the write trace it acknowledges at commit.
    int groupDepth_ = 0;
    bool groupFailed_ = false;
    std::string groupWhat_;
    std::vector<std::function<void()>> undo_;
    struct Traced {
        std::string kind, key, value;
    };
    std::vector<Traced> groupTrace_;
    Values<int> ints_;
    Values<float> floats_;
};

}  // namespace platform
