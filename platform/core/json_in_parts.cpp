#include "platform/core/json_in_parts.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace platform {

namespace {

constexpr auto kMarks = [] {
    std::array<bool, 256> marks{};
    for (char c : std::string_view("\"{}[],:"))
        marks[static_cast<unsigned char>(c)] = true;
    return marks;
}();

struct Container {
    size_t begin = 0;
    size_t end = 0;
    int parent = -1;
    std::variant<std::string_view, size_t> step;  // where it sits in its parent
};

struct OpenFrame {
    int container = 0;
    bool array = false;
    size_t index = 0;             // elements before the current one, in an array
    std::string_view lastString;  // the last name or text read at this level, in an object
    std::string_view key;         // the current member's name, in an object
    size_t firstKey = 0;          // where its names start in the shared list
};

// A name written twice, or with an escape, would make the path to a part ambiguous.
bool namesAreSafe(std::vector<std::string_view>::iterator first,
                  std::vector<std::string_view>::iterator last) {
    if (std::any_of(first, last,
                    [](std::string_view k) { return k.find('\\') != std::string_view::npos; }))
        return false;
    std::sort(first, last);
    return std::adjacent_find(first, last) == last;
}

}  // namespace

std::optional<JsonPartsPlan> planJsonParts(std::string_view text, size_t pieceSize,
                                           size_t maxDepth) {
    std::vector<Container> containers;
    std::vector<OpenFrame> open;
    std::vector<std::string_view> names;
    containers.reserve(text.size() / 64);
    const char* const data = text.data();
    const size_t length = text.size();
    for (size_t i = 0; i < length; ++i) {
        // Most of a text is names, numbers and spaces: skip to the next mark that matters.
        while (i < length && !kMarks[static_cast<unsigned char>(data[i])])
            ++i;
        if (i >= length)
            break;
        char c = data[i];
        if (c == '"') {
            size_t begin = i + 1;
            for (++i; i < length; ++i) {
                const void* quote = std::memchr(data + i, '"', length - i);
                size_t at =
                    quote ? static_cast<size_t>(static_cast<const char*>(quote) - data) : length;
                // A quote after an odd run of backslashes is written inside the text.
                size_t slashes = 0;
                while (at < length && at - slashes > begin && data[at - slashes - 1] == '\\')
                    ++slashes;
                i = at;
                if (at >= length || slashes % 2 == 0)
                    break;
            }
            if (!open.empty() && !open.back().array)
                open.back().lastString = text.substr(begin, std::min(i, text.size()) - begin);
        } else if (c == ':') {
            if (!open.empty() && !open.back().array) {
                open.back().key = open.back().lastString;
                names.push_back(open.back().key);
            }
        } else if (c == ',') {
            if (!open.empty() && open.back().array)
                ++open.back().index;
        } else if (c == '{' || c == '[') {
            Container made;
            made.begin = i;
            if (!open.empty()) {
                made.parent = open.back().container;
                if (open.back().array)
                    made.step = open.back().index;
                else
                    made.step = open.back().key;
            }
            if (open.size() >= maxDepth)
                return std::nullopt;
            containers.push_back(made);
            open.push_back(
                {static_cast<int>(containers.size() - 1), c == '[', 0, {}, {}, names.size()});
        } else if (c == '}' || c == ']') {
            if (open.empty())
                return std::nullopt;
            Container& closed = containers[static_cast<size_t>(open.back().container)];
            closed.end = i + 1;
            // Only an object larger than a piece can lie on a path to one.
            if (!open.back().array && closed.end - closed.begin > pieceSize &&
                !namesAreSafe(names.begin() + static_cast<std::ptrdiff_t>(open.back().firstKey),
                              names.end()))
                return std::nullopt;
            names.resize(open.back().firstKey);
            open.pop_back();
        }
    }
    if (!open.empty() || containers.empty())
        return std::nullopt;

    // A part: a subtree no larger than a piece whose parent is; smaller ones stay in the
    // skeleton, so it is not cut into thousands of slivers.
    const size_t smallest = pieceSize / 16;
    JsonPartsPlan plan;
    auto size = [](const Container& c) { return c.end - c.begin; };
    size_t kept = 0;
    for (const Container& c : containers) {
        if (c.parent < 0 || size(c) > pieceSize || size(c) < smallest ||
            size(containers[static_cast<size_t>(c.parent)]) <= pieceSize)
            continue;
        JsonPart part;
        part.begin = c.begin;
        part.end = c.end;
        for (const Container* at = &c; at->parent >= 0;
             at = &containers[static_cast<size_t>(at->parent)])
            part.path.push_back(at->step);
        std::reverse(part.path.begin(), part.path.end());
        plan.skeleton.append(text.substr(kept, c.begin - kept));
        // Spaced off, so the placeholder cannot run into a number written against the part.
        plan.skeleton.append(" 0 ");
        kept = c.end;
        plan.parts.push_back(std::move(part));
    }
    if (plan.parts.empty())
        return std::nullopt;
    plan.skeleton.append(text.substr(kept));
    return plan;
}

}  // namespace platform
