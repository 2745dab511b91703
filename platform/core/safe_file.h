#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// How large a file of each kind may be. Each is far above what the game ships or a player's
// play writes (docs/reliability.md gives the figures), and keeps a hostile file from taking
// the memory or the minutes of a load.
inline constexpr size_t kMaxContentFileBytes = size_t{32} << 20;  // largest shipped: 1.3 MB
inline constexpr size_t kMaxSaveFileBytes = size_t{4} << 20;      // 15 villages: about 2 KB
inline constexpr size_t kMaxInputScriptBytes = size_t{16} << 20;  // the longest shipped: 2.3 KB
inline constexpr size_t kMaxAssetFileBytes = size_t{64} << 20;    // pictures and sounds: 75 KB

// Why `path` is not a plain file the game can read ("it is a folder, not a file", "it is a
// named pipe (FIFO), not a file", ...), or nothing when it is one or is not there at all.
std::optional<std::string> notAPlainFile(const std::filesystem::path& path);

struct FileReadFailure {
    bool missing = false;   // no such file: most callers take their defaults then
    bool tooLarge = false;  // a plain file over the limit: not one the game wrote
    std::string what;       // "it is a folder, not a file", errno's text, "it is N bytes, ..."
};

// The whole file, read without ever blocking on something that is not a plain file (a FIFO, a
// device or a socket is refused before a byte is read) and refused when it is larger than
// `maxBytes`, even one that grows while it is read.
std::optional<std::string> readPlainFile(const std::filesystem::path& path, size_t maxBytes,
                                         FileReadFailure& failure);

// "32 MiB", "4 KiB", "17 bytes": sizes as messages show them.
std::string byteSizeText(size_t bytes);

}  // namespace platform
