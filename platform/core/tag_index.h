#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/object_ref.h"

namespace platform {

class Object;

// Active objects by tag, each tag's in the order the objects got it. A battle switches
// thousands of "Untagged" parts on and off; taking one out leaves its place empty, so it costs
// the same however long the list is, and a list closes up once most of it is empty.
class TagIndex {
public:
    // Adds the object under its tag; an object already indexed stays where it is.
    void add(Object& object);
    // Takes it out of the tag it was indexed under (its tag now, or `tag` when that changed).
    void remove(Object& object);
    void remove(Object& object, const std::string& tag);

    Object* first(std::string_view tag) const;
    std::vector<Object*> all(std::string_view tag) const;
    int count(std::string_view tag) const;
    // Grows whenever an object joins or leaves a tag's list.
    std::uint64_t changes() const { return changes_; }

private:
    struct List {
        std::vector<ObjectRef> refs;  // an empty ref where an object was taken out
        size_t live = 0;
        mutable size_t head = 0;  // no object before this place
    };
    struct TagHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    const List* find(std::string_view tag) const;
    static void closeUp(List& list);

    std::unordered_map<std::string, List, TagHash, std::equal_to<>> lists_;
    std::uint64_t changes_ = 0;
};

}  // namespace platform
