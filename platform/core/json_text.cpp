/*
 * Parses JSON text so that a failure comes back as a place and a problem, and converts single
 * values with checks of type and range. parseJsonText first scans the raw text for excessive
 * nesting, then lets the library build the document through a parser that records the error, and
 * finally turns the byte offset into a line and column. The value helpers return a fallback or
 * nothing when a value does not fit.
 */
#include "platform/core/json_text.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

namespace platform {

namespace {

// Keeps the library's message and position instead of letting it throw.
template <class Json>
class RecordingDomParser : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    // The false turns off the base parser's own throwing on errors.
    explicit RecordingDomParser(Json& root)
        : nlohmann::detail::json_sax_dom_parser<Json>(root, false) {}

    // Hides the base function of the same name. The library calls it through the parser's static
    // type, so no virtual function is needed; returning false stops the parse.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string&, const Exception& e) {
        failed = true;
        errorPosition = position;
        message = jsonLibraryMessage(e);
        return false;
    }

    bool failed = false;
    size_t errorPosition = 0;
    std::string message;
};

// The offset of the first bracket that opens level kMaxJsonDepth + 1, if any.
std::optional<size_t> tooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so \" does not end the string. Brackets inside strings
            // do not count towards the depth.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth)
                return i;
        } else if (c == ']' || c == '}') {
            // Surplus closing brackets may take the depth below zero; reporting them is left to
            // the parser.
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string jsonLineAndColumn(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

std::string jsonLibraryMessage(const nlohmann::json::exception& e) {
    std::string_view what = e.what();
    if (what.starts_with("[json.exception.")) {
        size_t end = what.find("] ");
        if (end != std::string_view::npos)
            what.remove_prefix(end + 2);
    }
    // A parse error repeats its position, which the caller gives in its own words.
    if (what.starts_with("parse error")) {
        size_t colon = what.find(": ");
        if (colon != std::string_view::npos)
            what.remove_prefix(colon + 2);
    }
    return std::string(what);
}

template <class Json>
std::optional<Json> parseJsonText(std::string_view text, std::string& place, std::string& problem) {
    if (auto deep = tooDeep(text)) {
        place = jsonLineAndColumn(text, *deep);
        problem = "the values nest deeper than " + std::to_string(kMaxJsonDepth) +
                  " levels, more than any file of the game needs";
        return std::nullopt;
    }
    Json root;
    RecordingDomParser<Json> parser(root);
    bool ok = false;
    // Catches what the library throws without going through parse_error. The exception type is
    // shared by all basic_json variants, so one handler serves each Json.
    try {
        ok = Json::sax_parse(text, &parser);
    } catch (const nlohmann::json::exception& e) {
        parser.failed = true;
        parser.message = jsonLibraryMessage(e);
    }
    if (!ok || parser.failed) {
        // The library counts the offending character as read.
        place = jsonLineAndColumn(text, parser.errorPosition > 0 ? parser.errorPosition - 1 : 0);
        problem = parser.message.empty() ? "not valid JSON" : parser.message;
        return std::nullopt;
    }
    return root;
}

using SaveJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, float>;
// The template body is only in this source file, so each JSON type used elsewhere needs an
// instantiation here or the program does not link.
template std::optional<nlohmann::json> parseJsonText<nlohmann::json>(std::string_view, std::string&,
                                                                     std::string&);
template std::optional<SaveJson> parseJsonText<SaveJson>(std::string_view, std::string&,
                                                         std::string&);

std::string jsonText(const nlohmann::json& object, std::string_view key, std::string fallback) {
    if (!object.is_object())
        return fallback;
    auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return fallback;
    return it->get<std::string>();
}

std::optional<float> jsonFloat(const nlohmann::json& value) {
    if (!value.is_number())
        return std::nullopt;
    double d = value.get<double>();
    // Checked as a double, because converting a value beyond the float range, such as 1e39, is
    // undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(d);
}

std::optional<int> jsonInt(const nlohmann::json& value) {
    // Must come first, since is_number_integer is also true for unsigned values. Read as int64,
    // 18446744073709551615 would turn into -1 and pass the range check.
    if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return std::nullopt;
        return static_cast<int>(u);
    }
    if (value.is_number_integer()) {
        auto i = value.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(i);
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        // Whole values written as decimals are accepted: 3.0 gives 3, while 2.5 gives nothing. The
        // range is checked before the cast, which is undefined outside it.
        if (!std::isfinite(d) || std::floor(d) != d || d < std::numeric_limits<int>::min() ||
            d > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(d);
    }
    return std::nullopt;
}

}  // namespace platform
