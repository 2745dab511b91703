#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace platform {

// Moves a file the game could not read out of its way, to "<name>.damaged-N" with the smallest
// N that no earlier damaged copy uses, so nothing is ever overwritten. Companion files that
// belong with it ("<name><suffix>", e.g. a database's "-wal") move to "<name>.damaged-N<suffix>",
// before the main file so a fresh file never meets a stale companion. Returns where the main
// file went, or nothing after logging why it could not be moved.
std::optional<std::filesystem::path> moveDamagedAside(
    const std::filesystem::path& file,
    std::initializer_list<std::string_view> companionSuffixes = {});

}  // namespace platform
