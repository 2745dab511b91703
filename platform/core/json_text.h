#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// The one door through which the game reads JSON: parsing, nesting depth and typed reads. No
// exception of the JSON library gets past it; each becomes a message that names the place.
namespace platform {

// Deeper nesting than this is refused before parsing: nothing the game reads comes close, and
// the walks over a value (messages, dumps, scene building) are recursive.
inline constexpr int kMaxJsonDepth = 128;

// "line L, column C" of a byte offset (0-based) in `text`.
std::string jsonLineAndColumn(std::string_view text, size_t offset);

// The library's message without its "[json.exception.x.N] " prefix.
std::string jsonLibraryMessage(const nlohmann::json::exception& e);

// Parses `text`; on failure (bad syntax, a number too large, nesting deeper than kMaxJsonDepth)
// returns nothing and sets `place` ("line L, column C") and `problem`.
template <class Json>
std::optional<Json> parseJsonText(std::string_view text, std::string& place, std::string& problem);

// Runs `read`, a typed read of JSON values; an exception of the JSON library becomes `problem`.
template <class F>
bool readJsonGuarded(F&& read, std::string& problem) {
    try {
        read();
        return true;
    } catch (const nlohmann::json::exception& e) {
        problem = jsonLibraryMessage(e);
        return false;
    }
}

// The text under `key` of an object; `fallback` when it is missing or not a text.
std::string jsonText(const nlohmann::json& object, std::string_view key, std::string fallback);

// A JSON number as a float; nothing when it is not a number or lies outside the float range.
std::optional<float> jsonFloat(const nlohmann::json& value);
// A JSON number as a 32-bit integer; nothing when it is not a whole number in range.
std::optional<int> jsonInt(const nlohmann::json& value);

}  // namespace platform
