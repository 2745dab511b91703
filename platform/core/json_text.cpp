#include "platform/core/json_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

#include "platform/core/json_in_parts.h"
#include "platform/core/work_pool.h"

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

namespace {

// Parses a whole value; on failure `errorPosition` and `message` say where and why.
template <class Json>
bool parsePlain(std::string_view text, Json& root, size_t& errorPosition, std::string& message) {
    RecordingDomParser<Json> parser(root);
    bool ok = false;
    try {
        ok = Json::sax_parse(text, &parser);
    } catch (const nlohmann::json::exception& e) {
        parser.failed = true;
        parser.message = jsonLibraryMessage(e);
    }
    if (ok && !parser.failed)
        return true;
    errorPosition = parser.errorPosition;
    message = parser.message;
    return false;
}

// Below this a text parses in a few milliseconds: cutting it up would not pay.
constexpr size_t kTextWorthParts = 128 * 1024;

// The same value as a parse of the whole text, from its parts parsed on several threads; or
// nothing, and the caller parses it whole (and so reports any fault as it always has).
template <class Json>
std::optional<Json> parseInParts(std::string_view text) {
    if (text.size() < kTextWorthParts)
        return std::nullopt;
    std::optional<JsonPartsPlan> plan = planJsonParts(text, text.size() / 32, kMaxJsonDepth);
    if (!plan)
        return std::nullopt;
    const size_t count = plan->parts.size();
    std::vector<Json> values(count + 1);
    std::vector<char> parsed(count + 1, 0);
    parallelFor(count + 1, 1, [&](size_t first, size_t last) {
        for (size_t i = first; i < last; ++i) {
            size_t position = 0;
            std::string message;
            // The skeleton first: it is the biggest piece.
            std::string_view piece =
                i == 0 ? std::string_view(plan->skeleton)
                       : text.substr(plan->parts[i - 1].begin,
                                     plan->parts[i - 1].end - plan->parts[i - 1].begin);
            parsed[i] = parsePlain(piece, values[i], position, message) ? 1 : 0;
        }
    });
    if (std::find(parsed.begin(), parsed.end(), 0) != parsed.end())
        return std::nullopt;
    Json& root = values[0];
    for (size_t i = 0; i < count; ++i) {
        Json* at = &root;
        for (const auto& step : plan->parts[i].path) {
            if (const auto* name = std::get_if<std::string_view>(&step)) {
                if (!at->is_object())
                    return std::nullopt;
                auto found = at->find(std::string(*name));
                if (found == at->end())
                    return std::nullopt;
                at = &*found;
            } else {
                size_t index = std::get<size_t>(step);
                if (!at->is_array() || index >= at->size())
                    return std::nullopt;
                at = &(*at)[index];
            }
        }
        if (!at->is_number_integer() || *at != 0)
            return std::nullopt;  // not the placeholder: the text was not what it seemed
        *at = std::move(values[i + 1]);
    }
    return std::move(root);
}

}  // namespace

template <class Json>
std::optional<Json> parseJsonText(std::string_view text, std::string& place, std::string& problem) {
    // In parts the depth is checked on the way: only a text that fails is gone over again.
    if (std::optional<Json> inParts = parseInParts<Json>(text))
        return inParts;
    if (auto deep = tooDeep(text)) {
        place = jsonLineAndColumn(text, *deep);
        problem = "the values nest deeper than " + std::to_string(kMaxJsonDepth) +
                  " levels, more than any file of the game needs";
        return std::nullopt;
    }
    Json root;
    size_t position = 0;
    std::string message;
    if (!parsePlain(text, root, position, message)) {
        // The library counts the offending character as read.
        place = jsonLineAndColumn(text, position > 0 ? position - 1 : 0);
        problem = message.empty() ? "not valid JSON" : message;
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
