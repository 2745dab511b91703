#include "platform/store/save_files.h"
#include "platform/store/data_folder_lock.h"

#include <unistd.h>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/safe_file.h"
#include "platform/store/atomic_file.h"
#include "platform/store/damaged_file.h"
#include "platform/store/data_folder.h"
#include "platform/store/durable_flush.h"
#include "platform/store/stored_values.h"
#include "platform/store/write_trace.h"

namespace platform {

namespace {
// Floats stay floats, so the file shows the fewest digits that read back exactly ("0.1", not
// "0.10000000149011612").
using SaveJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, float>;

// Written by persist() and demanded exactly by readDocument(). Raising it alone makes existing
// files count as damaged, so they would be moved aside on their next load.
constexpr int kFormat = 1;

// Adds quotes without escaping what is inside, so it suits log messages and not JSON output.
std::string inQuotes(std::string_view text) {
    std::string result;
    result.reserve(text.size() + 2);
    result += '"';
    result += text;
    result += '"';
    return result;
}

// A save file name must stay inside the data folder and clear of the store's own files.
std::optional<std::string> nameProblem(std::string_view file) {
    if (file.empty())
        return "it is empty";
    if (file == "." || file == "..")
        return "it names a folder";
    if (file.find('/') != std::string_view::npos)
        return "it has a folder part";
    // Room is left for the ".tmp-XXXXXX" and ".damaged-N" names beside it.
    if (file.size() > 200)
        return "it is longer than 200 bytes";
    if (file.find('\0') != std::string_view::npos)
        return "it holds a NUL character";
    if (file.starts_with(StoredValues::kFileName))
        return "the stored values database uses it";
    // Replacing the lock's file would let a second game in.
    if (file == DataFolderLock::kFileName)
        return "the data folder's lock uses it";
    return std::nullopt;
}

// load() joins the two parts into one sentence, so `what` must read on from `place`: is damaged at
// placement "door": it has no "position".
struct Damage {
    std::string place;
    std::string what;
};

// Fills `out` as it goes, so after a false result it may hold some of the numbers. `out` must have
// room for `count` floats.
bool readNumbers(const SaveJson& value, size_t count, float* out) {
    if (!value.is_array() || value.size() != count)
        return false;
    for (size_t i = 0; i < count; ++i) {
        if (!value[i].is_number())
            return false;
        out[i] = value[i].get<float>();
        if (!std::isfinite(out[i]))
            return false;
    }
    return true;
}

// Only "position" is required. An entry without "rotation" or "scale" keeps what the caller's
// Placement started with, which for the scale is 1, 1, 1.
std::optional<Damage> readPlacementEntry(const std::string& tag, const SaveJson& value,
                                         Placement& placement) {
    std::string place = "placement " + inQuotes(tag);
    if (!value.is_object())
        return Damage{place, "it is not an object"};
    bool hasPosition = false;
    for (const auto& [key, field] : value.items()) {
        // Sized for the rotation, the longest of the three fields.
        float n[4];
        if (key == "position") {
            if (!readNumbers(field, 3, n))
                return Damage{place, "\"position\" is not an array of 3 finite numbers"};
            placement.position = {n[0], n[1], n[2]};
            hasPosition = true;
        } else if (key == "rotation") {
            if (!readNumbers(field, 4, n))
                return Damage{place,
                              "\"rotation\" is not an array of 4 finite numbers (x, y, z, w)"};
            placement.rotation = {n[0], n[1], n[2], n[3]};
        } else if (key == "scale") {
            if (!readNumbers(field, 3, n))
                return Damage{place, "\"scale\" is not an array of 3 finite numbers"};
            placement.scale = {n[0], n[1], n[2]};
        } else {
            // persist() writes just the three known fields, so accepting an unknown one would lose
            // it at the next save.
            return Damage{place, "it has an unknown entry " + inQuotes(key)};
        }
    }
    if (!hasPosition)
        return Damage{place, "it has no \"position\""};
    return std::nullopt;
}

// Accepts whole numbers in the range of int. A number written as 1.0 is a float to the parser and
// is refused.
bool fitsInt(const SaveJson& number) {
    // Large unsigned values must be judged before the signed read below: 18446744073709551615 read
    // as a signed 64-bit number would wrap to -1 and seem to fit. Here 2147483647 passes and
    // 2147483648 does not.
    if (number.is_number_unsigned())
        return number.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (!number.is_number_integer())
        return false;
    std::int64_t v = number.get<std::int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// Adds to the maps while it reads and stops at the first damage, so on damage they can hold part
// of the file; load() then throws them away. A file without "ints" or "placements" is accepted and
// leaves that map empty.
std::optional<Damage> readDocument(const SaveJson& root,
                                   std::map<std::string, int, std::less<>>& ints,
                                   std::map<std::string, Placement, std::less<>>& placements) {
    if (!root.is_object())
        return Damage{"the top level", "it is not a JSON object"};
    bool hasFormat = false;
    // The parsed object is a sorted map, so "format" is visited before "ints" and "placements"
    // wherever it stands in the text. A file with another format number is therefore reported as
    // such and not by some value inside those sections.
    for (const auto& [key, value] : root.items()) {
        if (key == "format") {
            if (!value.is_number_integer() || value.get<std::int64_t>() != kFormat)
                return Damage{"\"format\"", "it is " + value.dump() + " where this game reads " +
                                                std::to_string(kFormat)};
            hasFormat = true;
        } else if (key == "ints") {
            if (!value.is_object())
                return Damage{"\"ints\"", "it is not an object"};
            for (const auto& [tag, number] : value.items()) {
                if (!fitsInt(number))
                    return Damage{"int " + inQuotes(tag),
                                  number.dump() + " is not a 32-bit integer"};
                ints.emplace(tag, static_cast<int>(number.get<std::int64_t>()));
            }
        } else if (key == "placements") {
            if (!value.is_object())
                return Damage{"\"placements\"", "it is not an object"};
            for (const auto& [tag, entry] : value.items()) {
                Placement placement;
                if (auto damage = readPlacementEntry(tag, entry, placement))
                    return damage;
                placements.emplace(tag, placement);
            }
        } else {
            return Damage{inQuotes(key), "it is not an entry a save file has"};
        }
    }
    if (!hasFormat)
        return Damage{"the top level", "it has no \"format\" entry"};
    return std::nullopt;
}

SaveJson numbers(std::initializer_list<float> values) {
    SaveJson array = SaveJson::array();
    for (float v : values)
        array.push_back(v);
    return array;
}

// Renders a placement on one line. The rotation order x, y, z, w must match the order in which
// readPlacementEntry() takes the four numbers.
std::string placementText(const Placement& p) {
    SaveJson entry = SaveJson::object();
    entry["position"] = numbers({p.position.x, p.position.y, p.position.z});
    entry["rotation"] = numbers({p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w});
    entry["scale"] = numbers({p.scale.x, p.scale.y, p.scale.z});
    return entry.dump();
}

// One entry a line, so a save file reads (and diffs) well.
template <typename Map, typename Render>
void appendSection(std::string& out, const char* name, const Map& entries, Render render) {
    // The section name is copied as it is, so it must need no JSON escaping. The output ends
    // without a newline or comma; persist() adds what goes between sections.
    out += "  \"";
    out += name;
    out += "\": {";
    bool first = true;
    for (const auto& [tag, value] : entries) {
        // The separator goes before an entry, so there is no comma after the last one. Two entries
        // give "{", "a": 1, then "b": 2 on lines of their own and "}" on the next; an empty map
        // gives "{}" on the same line.
        out += first ? "\n    " : ",\n    ";
        // dump() escapes quotes and control characters in the tag. It throws on invalid UTF-8,
        // which is why writableDocument() tests tags before they enter a document.
        out += SaveJson(tag).dump();
        out += ": ";
        out += render(value);
        first = false;
    }
    out += first ? "}" : "\n  }";
}

// Gives the tags of both kinds of map the same type, so replaceAll() can check them in one loop.
template <typename Map>
std::vector<std::string> keysOf(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map)
        keys.push_back(entry.first);
    return keys;
}

// JSON has no NaN or infinity and the library writes null for them. readNumbers() refuses null, so
// one such number would make the whole file count as damaged at its next load.
bool isFinite(const Placement& p) {
    for (float v : {p.position.x, p.position.y, p.position.z, p.rotation.x, p.rotation.y,
                    p.rotation.z, p.rotation.w, p.scale.x, p.scale.y, p.scale.z}) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}
}  // namespace

// Touches no disk: files are read on first use, and persist() creates the folder if needed.
SaveFiles::SaveFiles(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {}

// Returns null only for a refused name. Missing and unusable files get an entry as well, so the
// disk is tried, and a failure logged, once per file. Entries are never erased and std::map does
// not move them, so the pointer stays good while other files are loaded. Changes made to the file
// by others after the first use are not seen.
SaveFiles::Document* SaveFiles::document(std::string_view file) {
    if (auto problem = nameProblem(file)) {
        log::error("The save file name " + inQuotes(file) + " is refused: " + *problem +
                   ". A save file is a plain file name inside the data folder " + folder_.string() +
                   "; nothing was read or written.");
        return nullptr;
    }
    auto it = documents_.find(file);
    if (it == documents_.end())
        it = documents_.emplace(std::string(file), load(file)).first;
    return &it->second;
}

SaveFiles::Document SaveFiles::load(std::string_view file) {
    const std::filesystem::path path = pathOf(file);
    Document doc;
    removeLeftoverTemporaries(path);
    FileReadFailure failure;
    std::optional<std::string> text = readPlainFile(path, kMaxSaveFileBytes, failure);
    std::optional<Damage> damage;
    if (!text && failure.tooLarge) {
        damage = Damage{"its size", failure.what};
    } else if (!text) {
        if (failure.missing)
            return doc;
        log::error("Could not read the save file " + path.string() + ": " + failure.what +
                   ". It was left as it is and the game goes on as if there were no such file; "
                   "check its permissions, or move what stands in its place.");
        doc.state = Document::State::Unusable;
        return doc;
    }

    std::string place, reason;
    if (!text) {
        // Too large: said as damage below.
    } else if (std::optional<SaveJson> root = parseJsonText<SaveJson>(*text, place, reason)) {
        if (!readJsonGuarded([&] { damage = readDocument(*root, doc.ints, doc.placements); },
                             reason))
            damage = Damage{"a value", reason};
    } else {
        damage = Damage{place, reason};
    }
    if (!damage) {
        doc.state = Document::State::Present;
        return doc;
    }

    doc = Document{};
    const std::string problem = "The save file " + path.string() + " is damaged at " +
                                damage->place + ": " + damage->what + ".";
    if (std::optional<std::filesystem::path> aside = moveDamagedAside(path)) {
        log::error(problem + " It was moved to " + aside->string() +
                   " and the game goes on as if there were no such file; keep the moved file "
                   "to recover it by hand, or delete it.");
        return doc;
    }
    log::error(problem +
               " It could not be moved aside, so it is left as it is and nothing will "
               "be saved to it this session.");
    doc.state = Document::State::Unusable;
    return doc;
}

// The gate for every write. It returns null after an error has been logged, either here or in
// document(), and callers must then leave the document unchanged. replaceAll() passes an empty tag
// to ask about the file alone.
SaveFiles::Document* SaveFiles::writableDocument(std::string_view file, std::string_view tag) {
    Document* doc = document(file);
    if (!doc)
        return nullptr;
    if (doc->state == Document::State::Unusable) {
        log::error("Did not save " + (tag.empty() ? std::string("anything") : inQuotes(tag)) +
                   " to " + pathOf(file).string() +
                   ": that file could not be read earlier, and it is never overwritten.");
        return nullptr;
    }
    // Rendering the tag is the UTF-8 test. If a bad tag got into the maps, persist() would throw
    // on it at this write and at each later write to the same file.
    try {
        (void)SaveJson(std::string(tag)).dump();
    } catch (const SaveJson::type_error&) {
        log::error("Did not save to " + pathOf(file).string() +
                   ": the tag is not valid UTF-8 text. Use a plain text tag.");
        return nullptr;
    }
    return doc;
}

void SaveFiles::persist(std::string_view file, Document& doc) {
    doc.state = Document::State::Present;
    std::string text = "{\n  \"format\": " + std::to_string(kFormat) + ",\n";
    appendSection(text, "ints", doc.ints, [](int v) { return std::to_string(v); });
    text += ",\n";
    appendSection(text, "placements", doc.placements, placementText);
    text += "\n}\n";

    std::string error;
    if (write_trace::enabled())
        write_trace::note("begin", "file", file, std::to_string(text.size()));
    doc.saved = ensureFolderExists(folder_) && replaceFileAtomically(pathOf(file), text, error);
    if (doc.saved && write_trace::enabled())
        write_trace::note("done", "file", file, std::to_string(text.size()));
    if (doc.saved)
        requestDurableFlush();
    if (!doc.saved && error.empty())
        error = "the data folder cannot be used";
    if (!doc.saved) {
        log::error("Could not save " + pathOf(file).string() + " (" + error +
                   "). The file on disk is unchanged and the new values last for this session "
                   "only; free some disk space and check the folder is writable.");
    }
}

// Like the reads, this loads the file on first use and may therefore move a damaged one aside. It
// is also true for a document written this session whose write to disk failed.
bool SaveFiles::exists(std::string_view file) {
    Document* doc = document(file);
    return doc && doc->state == Document::State::Present;
}

int SaveFiles::readInt(std::string_view file, std::string_view tag, int defaultValue) {
    Document* doc = document(file);
    if (!doc)
        return defaultValue;
    // Missing and unusable files have empty maps after loading, so they need no case of their own
    // and give the default.
    auto it = doc->ints.find(tag);
    return it == doc->ints.end() ? defaultValue : it->second;
}

// Lets the caller tell a tag that is absent from one that holds the value it would use as a
// default.
std::optional<int> SaveFiles::findInt(std::string_view file, std::string_view tag) {
    Document* doc = document(file);
    if (!doc)
        return std::nullopt;
    auto it = doc->ints.find(tag);
    if (it == doc->ints.end())
        return std::nullopt;
    return it->second;
}

std::optional<Placement> SaveFiles::readPlacement(std::string_view file, std::string_view tag) {
    Document* doc = document(file);
    if (!doc)
        return std::nullopt;
    auto it = doc->placements.find(tag);
    if (it == doc->placements.end())
        return std::nullopt;
    return it->second;
}

void SaveFiles::writeInt(std::string_view file, std::string_view tag, int value) {
    Document* doc = writableDocument(file, tag);
    if (!doc)
        return;
    auto it = doc->ints.find(tag);
    if (it != doc->ints.end()) {
        // Writing 5 over a saved 5 costs no disk access. After a failed write `saved` is false, so
        // the same 5 goes on to persist() again.
        if (it->second == value && doc->saved && doc->state == Document::State::Present)
            return;
        it->second = value;
    } else {
        doc->ints.emplace(std::string(tag), value);
    }
    persist(file, *doc);
}

void SaveFiles::writePlacement(std::string_view file, std::string_view tag,
                               const Placement& placement) {
    // Checked before the document is looked up, so a refused placement changes neither memory nor
    // disk.
    if (!isFinite(placement)) {
        log::error("Did not save placement " + inQuotes(tag) + " to " + pathOf(file).string() +
                   ": it holds a number that is not finite (NaN or infinity), which would not "
                   "read back. Fix whatever produced that placement.");
        return;
    }
    Document* doc = writableDocument(file, tag);
    if (!doc)
        return;
    auto it = doc->placements.find(tag);
    if (it != doc->placements.end()) {
        if (it->second == placement && doc->saved && doc->state == Document::State::Present)
            return;
        it->second = placement;
    } else {
        doc->placements.emplace(std::string(tag), placement);
    }
    persist(file, *doc);
}

void SaveFiles::remove(std::string_view file) {
    Document* doc = document(file);
    if (!doc)
        return;
    const std::filesystem::path path = pathOf(file);
    if (doc->state == Document::State::Unusable) {
        log::error("Did not delete the save file " + path.string() +
                   ": it could not be read earlier, so it is left for you to look at.");
        return;
    }
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        log::error("Could not delete the save file " + path.string() + ": " + std::strerror(errno) +
                   ". Check that the data folder is writable.");
        return;
    }
    requestDurableFlush();
    std::string error;
    if (!syncFolder(folder_, error)) {
        log::warning("Deleted the save file " + path.string() + " but " + error +
                     "; after a power cut it may come back.");
    }
    *doc = Document{};
}

std::vector<std::string> SaveFiles::placementTags(std::string_view file) {
    std::vector<std::string> tags;
    if (Document* doc = document(file)) {
        for (const auto& entry : doc->placements)
            tags.push_back(entry.first);
    }
    return tags;
}

// Checks the numbers, the file and all tags before it changes anything, so a refusal leaves both
// the document and the file as they were.
bool SaveFiles::replaceAll(std::string_view file,
                           const std::map<std::string, int, std::less<>>& ints,
                           const std::map<std::string, Placement, std::less<>>& placements) {
    for (const auto& [tag, placement] : placements) {
        if (!isFinite(placement)) {
            log::error("Did not save " + pathOf(file).string() + ": placement " + inQuotes(tag) +
                       " holds a number that is not finite (NaN or infinity), which would not "
                       "read back. Fix whatever produced that placement.");
            return false;
        }
    }
    Document* doc = writableDocument(file, "");
    if (!doc)
        return false;
    // Each call returns the same cached document as above; only the test of the tag matters here.
    for (const auto& tags : {keysOf(ints), keysOf(placements)}) {
        for (const std::string& tag : tags) {
            if (!writableDocument(file, tag))
                return false;
        }
    }
    // The state is part of the test so that replacing a missing file with two empty maps still
    // creates it, although the maps compare equal.
    if (doc->state == Document::State::Present && doc->saved && doc->ints == ints &&
        doc->placements == placements)
        return true;
    // The new values count for this session even if the write fails; the result tells whether they
    // reached the disk.
    doc->ints = ints;
    doc->placements = placements;
    persist(file, *doc);
    return doc->saved;
}

// `reason` is put straight after the file name in the log, so it should be a phrase such as "has
// no starting place". A missing file has nothing to move, and an unusable one is already barred
// from writing.
void SaveFiles::setAside(std::string_view file, std::string_view reason) {
    Document* doc = document(file);
    if (!doc || doc->state != Document::State::Present)
        return;
    const std::filesystem::path path = pathOf(file);
    if (std::optional<std::filesystem::path> aside = moveDamagedAside(path)) {
        log::error("The save file " + path.string() + " " + std::string(reason) +
                   ". It was moved to " + aside->string() +
                   " and the game goes on as if there were no such file; keep the moved file "
                   "to recover it by hand, or delete it.");
        *doc = Document{};
        return;
    }
    log::error("The save file " + path.string() + " " + std::string(reason) +
               ". It could not be moved aside, so it is left as it is and nothing will be "
               "saved to it this session.");
    doc->state = Document::State::Unusable;
}

}  // namespace platform
