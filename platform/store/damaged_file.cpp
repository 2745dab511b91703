/*
 * Renames a file and its companions to a shared numbered name. For each number it builds the full
 * list of target names, goes on to the next number if one of them is taken, and otherwise renames
 * the companions and then the file itself. The first rename that fails ends the work with a logged
 * error and an empty result.
 */
#include "platform/store/damaged_file.h"

#include <string>
#include <system_error>
#include <vector>

#include "platform/core/log.h"

namespace platform {

namespace {
// Appends to the last path part with +=, where /= would add a folder level.
std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// symlink_status looks at a link itself, so a dangling link counts as taken too.
bool anyExists(const std::vector<std::filesystem::path>& paths) {
    std::error_code ec;
    for (const auto& p : paths) {
        if (std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found)
            return true;
    }
    return false;
}
}  // namespace

std::optional<std::filesystem::path> moveDamagedAside(
    const std::filesystem::path& file, std::initializer_list<std::string_view> companionSuffixes) {
    for (int n = 1;; ++n) {
        std::filesystem::path target = withSuffix(file, ".damaged-" + std::to_string(n));
        // Slot 0 is the main file and the companions follow in order; the rename loop below counts
        // `i` from 1 to match.
        std::vector<std::filesystem::path> targets{target};
        for (std::string_view suffix : companionSuffixes)
            targets.push_back(withSuffix(target, suffix));
        // One taken name rules out the number for the whole set: with suffix "-wal" and an
        // existing "a.damaged-1-wal", "a" goes to "a.damaged-2".
        if (anyExists(targets))
            continue;

        std::error_code ec;
        size_t i = 1;
        for (std::string_view suffix : companionSuffixes) {
            std::filesystem::path companion = withSuffix(file, suffix);
            if (std::filesystem::exists(companion, ec)) {
                std::filesystem::rename(companion, targets[i], ec);
                if (ec) {
                    log::error("Could not move " + companion.string() + " aside to " +
                               targets[i].string() + ": " + ec.message() +
                               ". Move it away by hand; it belongs with " + file.string() + ".");
                    return std::nullopt;
                }
            }
            ++i;
        }
        std::filesystem::rename(file, target, ec);
        if (ec) {
            log::error("Could not move " + file.string() + " aside to " + target.string() + ": " +
                       ec.message() + ". Move it away by hand so the game can start it afresh.");
            return std::nullopt;
        }
        return target;
    }
}

}  // namespace platform
