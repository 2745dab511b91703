#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// A large text (a scene) parses faster in parts, on several threads. Its big subtrees are cut
// out and parsed on their own; what is left, the skeleton, keeps a 0 in each one's place (spaced
// off), and each part is put back there by the path of member names and element indices that leads
// to it.
struct JsonPart {
    std::vector<std::variant<std::string_view, size_t>> path;  // names as written, unquoted
    size_t begin = 0;  // the subtree's text: from its opening bracket to its closing one
    size_t end = 0;
};

struct JsonPartsPlan {
    std::string skeleton;
    std::vector<JsonPart> parts;
};

// Cuts subtrees of at most `pieceSize` bytes, and not much smaller, out of the larger ones.
// Nothing when the text cannot be cut so that putting the parts back gives the value a parse of
// the whole text gives (a name with an escape, or one written twice, in an object on a path), or
// it nests deeper than `maxDepth`. A text that is not valid JSON may give parts that do not
// parse: the caller then parses it whole.
std::optional<JsonPartsPlan> planJsonParts(std::string_view text, size_t pieceSize,
                                           size_t maxDepth);

}  // namespace platform
