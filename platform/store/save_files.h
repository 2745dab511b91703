#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/placement.h"

namespace platform {

// Named save files in the data folder, each holding tagged integers and tagged placements (an
// integer and a placement may share a tag). Files are plain names inside the folder; any other
// name is refused with a logged error and the operation does nothing. A file is parsed once and
// then served from memory; every write rewrites it atomically before returning, so a crash
// leaves the old or the new file, never a torn one. A damaged file is moved aside to
// "<name>.damaged-N" and reads then see no file. Used from one thread.
class SaveFiles {
public:
    explicit SaveFiles(std::filesystem::path dataFolder);

    bool exists(std::string_view file);
    int readInt(std::string_view file, std::string_view tag, int defaultValue);
    std::optional<int> findInt(std::string_view file, std::string_view tag);
    std::optional<Placement> readPlacement(std::string_view file, std::string_view tag);
    void writeInt(std::string_view file, std::string_view tag, int value);
    void writePlacement(std::string_view file, std::string_view tag, const Placement& placement);
    void remove(std::string_view file);

    // The tags that hold a placement, in tag order.
    std::vector<std::string> placementTags(std::string_view file);
    // Replaces the whole content of the file with these values in one atomic write, so values
    // that belong together land together or not at all. False (logged) when nothing was saved.
    bool replaceAll(std::string_view file, const std::map<std::string, int, std::less<>>& ints,
                    const std::map<std::string, Placement, std::less<>>& placements);
    // For a file that reads but does not make sense to its user: moves it to
    // "<name>.damaged-N" with `reason` in the log, and the file then reads as missing. When it
    // cannot be moved it is never written over this session.
    void setAside(std::string_view file, std::string_view reason);

    const std::filesystem::path& folder() const { return folder_; }

private:
    struct Document {
        enum class State {
            Missing,   // no such file yet
            Present,   // read from disk or written this session
            Unusable,  // could not be read and is still there: never overwritten
        };
        State state = State::Missing;
        bool saved = true;  // the file on disk matches this content
        std::map<std::string, int, std::less<>> ints;
        std::map<std::string, Placement, std::less<>> placements;
    };

    Document* document(std::string_view file);
    Document* writableDocument(std::string_view file, std::string_view tag);
    Document load(std::string_view file);
    void persist(std::string_view file, Document& doc);
    std::filesystem::path pathOf(std::string_view file) const { return folder_ / file; }

    std::filesystem::path folder_;
    std::map<std::string, Document, std::less<>> documents_;
};

}  // namespace platform
