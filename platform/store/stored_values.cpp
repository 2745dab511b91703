#include "platform/store/stored_values.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "platform/core/float_text.h"
#include "platform/core/log.h"
#include "platform/core/safe_file.h"
#include "platform/store/damaged_file.h"
#include "platform/store/data_folder.h"
#include "platform/store/durable_flush.h"
#include "platform/store/write_trace.h"

namespace platform {

namespace {
constexpr int kSchemaVersion = 1;
// What a tool copies to look at a store: far above a played campaign's 100 KB.
constexpr size_t kMaxStoreCopyBytes = size_t{1} << 30;

// A float NaN is kept as NULL: SQLite turns a bound NaN into NULL anyway. SQLite keeps this
// text as written, which is how a database the game made is told from one changed after.
constexpr const char* kCreateTable =
    "CREATE TABLE stored_values ("
    " key TEXT NOT NULL,"
    " type TEXT NOT NULL,"
    " value,"
    " PRIMARY KEY (key, type),"
    " CHECK ((type = 'int' AND typeof(value) = 'integer')"
    "     OR (type = 'float' AND typeof(value) IN ('real', 'null')))"
    ") WITHOUT ROWID";
const std::string kCreateSchema = std::string(kCreateTable) + ";PRAGMA user_version = 1;";

// save() binds key, type and value in this order. The conflict target is the whole primary key, so
// an int and a float can share a key without replacing each other.
constexpr const char* kUpsert =
    "INSERT INTO stored_values (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key, type) DO UPDATE SET value = excluded.value";

// Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff is 11, SQLITE_CORRUPT. Locks, a full disk or missing permissions are not damage, and
// load() must not move the file away for them.
bool isDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// `damaged` tells load() whether to move the file aside or to leave it in place.
struct Failure {
    bool damaged;
    std::string what;
};

// Copies the message at once, because SQLite may overwrite it in the next call on the same
// connection.
Failure failure(sqlite3* db, int rc) {
    return {isDamage(rc), sqlite3_errmsg(db)};
}

// Runs a statement and passes each row to `onRow`.
std::optional<Failure> queryRows(sqlite3* db, const char* sql,
                                 const std::function<void(sqlite3_stmt*)>& onRow) {
    // Only the first statement in `sql` is compiled, so pass one at a time. An empty result means
    // that all rows were read; on an error partway, `onRow` has already seen the earlier rows.
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        Failure f = failure(db, rc);
        // Finalizing a null statement does nothing, so this also holds when compiling failed. The
        // failure is taken first, while the message still belongs to it.
        sqlite3_finalize(stmt);
        return f;
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        onRow(stmt);
    std::optional<Failure> result;
    if (rc != SQLITE_DONE)
        result = failure(db, rc);
    sqlite3_finalize(stmt);
    return result;
}

// SQLite would open a FIFO or a device in place of the database or its journals and block
// on it, or read a folder's error as damage: whatever stands there is not the game's to move.
std::optional<std::string> notPlainStoreFile(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::path path = file.string() + suffix;
        if (auto kind = notAPlainFile(path))
            return path.string() + ": " + *kind;
    }
    return std::nullopt;
}

// An SQL NULL becomes an empty string. The text is copied because SQLite's buffer lasts only until
// the next step, and the length is asked for after the text so that it counts the UTF-8 bytes.
std::string columnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    if (!text)
        return {};
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}
}  // namespace

std::string StoredEntry::valueText() const {
    if (const int* i = std::get_if<int>(&value))
        return std::to_string(*i);
    return shortestFloatText(std::get<float>(value));
}

std::unique_ptr<StoredValues> StoredValues::inMemory() {
    std::unique_ptr<StoredValues> store(new StoredValues());
    store->memoryOnly_ = true;
    return store;
}

// Always returns a store. When the folder or the database cannot be used it is one that lives in
// memory, and the reason has been logged.
std::unique_ptr<StoredValues> StoredValues::open(const std::filesystem::path& dataFolder) {
    std::unique_ptr<StoredValues> store(new StoredValues());
    if (!ensureFolderExists(dataFolder)) {
        log::error("The data folder " + dataFolder.string() +
                   " cannot be used, so stored values are kept in memory for this session only.");
        return store;
    }
    store->file_ = dataFolder / kFileName;
    if (!store->load())
        store->file_.clear();
    // After a failed load() the path is empty and the database closed, so the store behaves like
    // one from inMemory().
    return store;
}

StoredValues::~StoredValues() {
    closeDatabase();
}

// The statement goes first, since sqlite3_close() refuses to close a connection that still has
// one. Both calls accept null, and the pointers are reset so that load() can open again and the
// destructor can call this at any time.
void StoredValues::closeDatabase() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

bool StoredValues::load() {
    const std::string name = file_.string();
    if (std::optional<std::string> problem = notPlainStoreFile(file_)) {
        log::error("Could not open the stored values database: " + *problem +
                   ". It was left as it is and stored values are kept in memory for this "
                   "session only; move it out of the data folder and start the game again.");
        return false;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        ints_.clear();
        floats_.clear();
        std::optional<OpenFailure> problem;
        bool fresh = false;

        int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
        if (rc != SQLITE_OK) {
            problem = OpenFailure{false, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)};
        } else {
            // Until the file is known to be ours, closing must not fold its journal into it.
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_busy_timeout(db_, 2000);
            problem = checkDatabase(fresh);
        }
        if (!problem) {
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
            problem = prepare(fresh);
        }
        if (!problem)
            return true;

        closeDatabase();
        ints_.clear();
        floats_.clear();
        if (!problem->damaged && openReadOnly()) {
            log::warning("The stored values database " + name + " can be read but not written (" +
                         problem->what +
                         "). The game plays from its values, but progress made in this session "
                         "will not be kept; free some disk space or make the data folder "
                         "writable, then start the game again.");
            return true;
        }
        if (!problem->damaged || attempt > 0) {
            log::error("Could not open the stored values database " + name + ": " + problem->what +
                       ". Check that the file and its folder are readable and writable; the "
                       "file was left as it is and stored values are kept in memory for this "
                       "session only.");
            return false;
        }
        std::optional<std::filesystem::path> aside =
            moveDamagedAside(file_, {"-wal", "-shm", "-journal"});
        if (!aside) {
            log::error("The stored values database " + name + " cannot be read (" + problem->what +
                       ") and could not be moved aside; stored values are kept in memory for "
                       "this session only.");
            return false;
        }
        log::error("The stored values database " + name + " cannot be read (" + problem->what +
                   "). It was moved to " + aside->string() +
                   " and the game goes on from default values with a fresh database; keep that "
                   "file to recover the values by hand, or delete it.");
    }
    return false;
}

// Tries a normal read-only open first and the immutable one second. On success the rows are in the
// maps and `upsert_` is still null, so later writes stay in memory; on failure the database is
// closed and the maps are empty.
bool StoredValues::openReadOnly() {
    // Where even the journal's shared-memory file cannot be made (a full disk, a read-only
    // folder), the file is read as it stands.
    std::string uri = "file:";
    for (char c : file_.string()) {
        // These characters have a meaning in a URI: "a#b" has to become "a%23b", or the path would
        // end at the "#".
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    // immutable=1 promises SQLite that the file does not change, so it takes no locks and needs no
    // shared-memory file. The plain open goes first because it does not rest on that promise.
    uri += "?mode=ro&immutable=1";
    const std::pair<std::string, int> attempts[] = {
        {file_.string(), SQLITE_OPEN_READONLY},
        {uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI},
    };
    for (const auto& [name, flags] : attempts) {
        int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
        bool fresh = false;
        // checkDatabase() runs before `fresh` is read, since it sets it. An empty database is
        // turned down because it has no values to play from.
        if (rc == SQLITE_OK && !checkDatabase(fresh) && !fresh) {
            readOnly_ = true;
            return true;
        }
        closeDatabase();
        ints_.clear();
        floats_.clear();
    }
    return false;
}

namespace {
// A private folder for a copy of the database, removed with everything in it when done.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "realm-store-XXXXXX");
        if (!ec && ::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

bool copyInto(const std::filesystem::path& from, const std::filesystem::path& to,
              std::string& error) {
    FileReadFailure failure;
    std::optional<std::string> bytes = readPlainFile(from, kMaxStoreCopyBytes, failure);
    if (!bytes) {
        error = from.string() + " cannot be read: " + failure.what;
        return false;
    }
    std::FILE* out = std::fopen(to.c_str(), "wb");
    bool ok = out && std::fwrite(bytes->data(), 1, bytes->size(), out) == bytes->size();
    if (out && std::fclose(out) != 0)
        ok = false;
    if (!ok)
        error = "a copy of " + from.string() + " could not be written to " + to.string();
    return ok;
}
}  // namespace

std::unique_ptr<StoredValues> StoredValues::inspect(const std::filesystem::path& dataFolder,
                                                    std::string& error, std::string* note) {
    std::unique_ptr<StoredValues> store(new StoredValues());
    store->file_ = dataFolder / kFileName;
    std::error_code ec;
    if (auto kind = notPlainStoreFile(store->file_)) {
        error = *kind;
        return nullptr;
    }
    if (!std::filesystem::exists(store->file_, ec)) {
        error = store->file_.string() + " is not there (no stored values yet)";
        return nullptr;
    }
    // The database is read from a copy, with its journal, in a folder of its own: opening it
    // where it lies would create journal files beside it, or roll a journal back into it. The
    // copy is opened as the game opens the store, so it shows what the game's next start reads.
    ScratchFolder scratch;
    if (scratch.path().empty()) {
        error = "no private folder for a copy of " + store->file_.string() +
                " could be made in the temporary folder";
        return nullptr;
    }
    const std::filesystem::path copy = scratch.path() / kFileName;
    if (!copyInto(store->file_, copy, error))
        return nullptr;
    std::vector<std::string> journals;
    for (const char* suffix : {"-wal", "-journal"}) {
        std::filesystem::path journal = store->file_.string() + suffix;
        if (!std::filesystem::exists(journal, ec))
            continue;
        if (!copyInto(journal, copy.string() + suffix, error))
            return nullptr;
        journals.push_back(journal.filename().string());
    }
    int rc = sqlite3_open_v2(copy.c_str(), &store->db_, SQLITE_OPEN_READWRITE, nullptr);
    bool fresh = false;
    std::optional<OpenFailure> problem;
    if (rc != SQLITE_OK)
        problem = OpenFailure{false, store->db_ ? sqlite3_errmsg(store->db_) : sqlite3_errstr(rc)};
    else
        problem = store->checkDatabase(fresh);
    store->closeDatabase();
    if (problem) {
        error = store->file_.string() + (problem->damaged ? " is damaged: " : " cannot be read: ") +
                problem->what;
        return nullptr;
    }
    if (note && !journals.empty()) {
        std::string names;
        for (const std::string& name : journals)
            names += (names.empty() ? "" : " and ") + name;
        *note = "the journal " + names +
                " beside the database holds writes not yet folded into it (the game is running, "
                "or was stopped before it closed the store); they are shown as the game reads "
                "them, and nothing on disk was changed";
    }
    store->readOnly_ = true;
    return store;
}

std::optional<StoredValues::OpenFailure> StoredValues::checkDatabase(bool& fresh) {
    auto asOpenFailure = [](const std::optional<Failure>& f) {
        return std::optional<OpenFailure>(OpenFailure{f->damaged, f->what});
    };
    int version = -1;
    int objects = -1;
    if (auto f = queryRows(db_, "PRAGMA user_version",
                           [&](sqlite3_stmt* s) { version = sqlite3_column_int(s, 0); }))
        return asOpenFailure(f);
    if (auto f = queryRows(db_, "SELECT count(*) FROM sqlite_schema",
                           [&](sqlite3_stmt* s) { objects = sqlite3_column_int(s, 0); }))
        return asOpenFailure(f);
    if (version == 0 && objects == 0) {
        fresh = true;
        return std::nullopt;
    }
    if (version != kSchemaVersion) {
        return OpenFailure{true, "it is a database of schema version " + std::to_string(version) +
                                     " where the game expects " + std::to_string(kSchemaVersion) +
                                     ", so another program or another version of the game "
                                     "wrote it"};
    }
    if (auto f = checkShape())
        return f;
    std::string check;
    if (auto f = queryRows(db_, "PRAGMA quick_check", [&](sqlite3_stmt* s) {
            if (check.empty())
                check = columnText(s, 0);
        }))
        return asOpenFailure(f);
    if (check != "ok")
        return OpenFailure{true, "the integrity check reports: " + check};
    return readRows();
}

std::optional<StoredValues::OpenFailure> StoredValues::checkShape() {
    // The whole schema, not only the table's columns: a trigger, a view or an index another
    // program added would run on the game's own writes (a trigger can delete every row).
    std::string table, other;
    if (auto f = queryRows(db_, "SELECT type, name, sql FROM sqlite_schema ORDER BY name",
                           [&](sqlite3_stmt* s) {
                               std::string type = columnText(s, 0);
                               std::string name = columnText(s, 1);
                               if (type == "table" && name == "stored_values")
                                   table = columnText(s, 2);
                               else if (other.empty())
                                   other = type + " '" + name + "'";
                           }))
        return OpenFailure{f->damaged, f->what};
    if (table.empty())
        return OpenFailure{true, "it has no stored_values table"};
    if (table != kCreateTable)
        return OpenFailure{true, "its stored_values table has other columns or constraints"};
    if (!other.empty())
        return OpenFailure{true, "it holds a " + other + " the game did not make"};
    return std::nullopt;
}

// Reads the whole table into the maps. A row that does not fit makes the database count as
// damaged, and the first such row is named in the message.
std::optional<StoredValues::OpenFailure> StoredValues::readRows() {
    std::string bad;
    auto f = queryRows(db_, "SELECT key, type, value FROM stored_values", [&](sqlite3_stmt* s) {
        std::string key = columnText(s, 0);
        std::string type = columnText(s, 1);
        int valueType = sqlite3_column_type(s, 2);
        if (type == "int" && valueType == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(s, 2);
            // SQLite integers have 64 bits, so the range is checked before narrowing; 2147483648
            // falls through to the report of a bad value.
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
                ints_.emplace(std::move(key), Slot<int>{static_cast<int>(v), true});
                return;
            }
        } else if (type == "float" && valueType == SQLITE_NULL) {
            floats_.emplace(std::move(key),
                            Slot<float>{std::numeric_limits<float>::quiet_NaN(), true});
            return;
        } else if (type == "float" && valueType == SQLITE_FLOAT) {
            double v = sqlite3_column_double(s, 2);
            float f = static_cast<float>(v);
            // The slot counts as saved only if the stored double is exactly a float. A 0.1 entered
            // with another tool is rounded to 0.1f and marked unsaved, so the next write of 0.1f
            // really goes to the database.
            floats_.emplace(std::move(key), Slot<float>{f, static_cast<double>(f) == v});
            return;
        }
        if (bad.empty()) {
            bad = "the " + type + " value '" + key + "' holds " +
                  (valueType == SQLITE_TEXT   ? "text"
                   : valueType == SQLITE_BLOB ? "a blob"
                                              : "a number") +
                  " that is not a 32-bit " + (type == "float" ? "float" : "integer");
        }
    });
    if (f)
        return OpenFailure{f->damaged, f->what};
    if (!bad.empty())
        return OpenFailure{true, bad};
    return std::nullopt;
}

std::optional<StoredValues::OpenFailure> StoredValues::prepare(bool fresh) {
    std::string mode;
    if (auto f = queryRows(db_, "PRAGMA journal_mode = WAL",
                           [&](sqlite3_stmt* s) { mode = columnText(s, 0); }))
        return OpenFailure{f->damaged, f->what};
    if (mode != "wal") {
        return OpenFailure{false,
                           "it cannot use a write-ahead journal (journal mode " + mode + ")"};
    }
    char* message = nullptr;
    auto run = [&](const char* sql) -> std::optional<OpenFailure> {
        int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
        if (rc == SQLITE_OK)
            return std::nullopt;
        OpenFailure f{isDamage(rc), message ? message : sqlite3_errstr(rc)};
        sqlite3_free(message);
        message = nullptr;
        return f;
    };
    if (auto f = run("PRAGMA synchronous = NORMAL"))
        return f;
    if (fresh) {
        if (auto f = run("BEGIN IMMEDIATE"))
            return f;
        if (auto f = run(kCreateSchema.c_str())) {
            run("ROLLBACK");
            return f;
        }
        if (auto f = run("COMMIT")) {
            run("ROLLBACK");
            return f;
        }
    }
    int rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK)
        return OpenFailure{isDamage(rc), sqlite3_errmsg(db_)};
    return std::nullopt;
}

template <typename T>
const StoredValues::Slot<T>* StoredValues::find(const Values<T>& values, std::string_view key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

int StoredValues::readInt(std::string_view key, int defaultValue) const {
    const Slot<int>* slot = find(ints_, key);
    return slot ? slot->value : defaultValue;
}

float StoredValues::readFloat(std::string_view key, float defaultValue) const {
    const Slot<float>* slot = find(floats_, key);
    return slot ? slot->value : defaultValue;
}

template <typename T>
bool StoredValues::write(Values<T>& values, std::string_view key, T value, bool sameAsSaved,
                         const std::function<bool()>& saveIt) {
    auto it = values.find(key);
    // Writing what the database already holds is common (a value set every frame) and free.
    if (it != values.end() && it->second.saved && sameAsSaved)
        return true;
    if (groupDepth_ > 0) {
        std::optional<Slot<T>> old;
        if (it != values.end())
            old = it->second;
        std::string name(key);
        undo_.push_back([&values, name, old] {
            if (old)
                values.insert_or_assign(name, *old);
            else
                values.erase(name);
        });
    }
    bool saved = saveIt();
    if (groupDepth_ > 0 && !saved)
        groupFailed_ = true;
    // Inside a group nothing is on disk before its commit.
    bool landed = saved && groupDepth_ == 0 && !memoryOnly_;
    if (it == values.end()) {
        values.emplace(std::string(key), Slot<T>{value, landed});
    } else {
        it->second = {value, landed};
    }
    return saved;
}

bool StoredValues::writeInt(std::string_view key, int value) {
    auto it = ints_.find(key);
    bool same = it != ints_.end() && it->second.value == value;
    return write<int>(ints_, key, value, same, [&] { return save(key, "int", value, nullptr); });
}

bool StoredValues::writeFloat(std::string_view key, float value) {
    auto it = floats_.find(key);
    bool same = it != floats_.end() && floatBits(it->second.value) == floatBits(value);
    return write<float>(floats_, key, value, same, [&] { return save(key, "float", 0, &value); });
}

bool StoredValues::save(std::string_view key, const char* type, int intValue,
                        const float* floatValue) {
    if (memoryOnly_)
        return true;
    if (!upsert_)
        return false;  // read-only or in memory after a failure: said once already
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, type, -1, SQLITE_STATIC);
    if (!floatValue) {
        sqlite3_bind_int(upsert_, 3, intValue);
    } else if (*floatValue != *floatValue) {
        sqlite3_bind_null(upsert_, 3);
    } else {
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*floatValue));
    }
    std::string traced;
    if (write_trace::enabled()) {
        traced = floatValue ? StoredEntry{std::string(key), type, *floatValue}.valueText()
                            : std::to_string(intValue);
        write_trace::note("begin", type, key, traced);
    }
    int rc = sqlite3_step(upsert_);
    std::string reason = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE) {
        refuseWrites("the stored " + std::string(type) + " '" + std::string(key) + "'", reason);
        return false;
    }
    if (groupDepth_ > 0) {
        groupTrace_.push_back({type, std::string(key), traced});
        return true;
    }
    if (write_trace::enabled())
        write_trace::note("done", type, key, traced);
    requestDurableFlush();
    return true;
}

void StoredValues::refuseWrites(const std::string& what, const std::string& reason) {
    // One failure is enough to know: trying every later write would fill the log with the same
    // error and could land some values of a change without the others.
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    readOnly_ = true;
    log::error("Could not save " + what + " to " + file_.string() + ": " + reason +
               ". The game goes on from the values it has, but nothing more is saved in this "
               "session; free some disk space and check that the file and its folder are "
               "writable, then start the game again.");
}

bool StoredValues::runStatement(const char* sql, std::string& reason) {
    char* message = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK)
        return true;
    reason = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return false;
}

void StoredValues::beginGroup(const std::string& what) {
    if (groupDepth_++ > 0)
        return;
    groupFailed_ = false;
    groupWhat_ = what;
    undo_.clear();
    groupTrace_.clear();
    if (!upsert_)
        return;  // in memory: nothing to begin; refused: each write says so
    if (write_trace::enabled())
        write_trace::note("begin", "group", what, "");
    std::string reason;
    if (!runStatement("BEGIN IMMEDIATE", reason))
        refuseWrites(what, reason);
}

bool StoredValues::endGroup(bool commit) {
    if (--groupDepth_ > 0) {
        if (!commit)
            groupFailed_ = true;
        return commit && !groupFailed_;
    }
    bool inTransaction = db_ && !sqlite3_get_autocommit(db_);
    bool landed = commit && !groupFailed_;
    std::string reason;
    if (landed && inTransaction && !runStatement("COMMIT", reason)) {
        refuseWrites(groupWhat_, reason);
        landed = false;
    }
    if (!landed) {
        if (db_ && !sqlite3_get_autocommit(db_))
            runStatement("ROLLBACK", reason);
        for (auto undo = undo_.rbegin(); undo != undo_.rend(); ++undo)
            (*undo)();
    } else if (!memoryOnly_ && inTransaction) {
        for (const auto& [kind, key, value] : groupTrace_) {
            if (write_trace::enabled())
                write_trace::note("done", kind, key, value);
            if (kind == "int") {
                if (auto it = ints_.find(key); it != ints_.end())
                    it->second.saved = true;
            } else if (auto it = floats_.find(key); it != floats_.end()) {
                it->second.saved = true;
            }
        }
        if (write_trace::enabled())
            write_trace::note("done", "group", groupWhat_, "");
        requestDurableFlush();
    }
    undo_.clear();
    groupTrace_.clear();
    return landed;
}

StoredValues::Group::Group(StoredValues& store, std::string what) : store_(store) {
    store_.beginGroup(what);
}

StoredValues::Group::~Group() {
    if (!done_)
        store_.endGroup(false);
}

bool StoredValues::Group::commit() {
    if (done_)
        return false;
    done_ = true;
    return store_.endGroup(true);
}

// A key held both as int and as float appears twice, and the type then settles the order, so the
// result is the same each time.
std::vector<StoredEntry> StoredValues::entries() const {
    std::vector<StoredEntry> all;
    all.reserve(ints_.size() + floats_.size());
    for (const auto& [key, slot] : ints_)
        all.push_back({key, "int", slot.value});
    for (const auto& [key, slot] : floats_)
        all.push_back({key, "float", slot.value});
    std::sort(all.begin(), all.end(), [](const StoredEntry& a, const StoredEntry& b) {
        return a.key != b.key ? a.key < b.key : a.type < b.type;
    });
    return all;
}

}  // namespace platform
