#pragma once

#include <string>

namespace platform {

class Behaviour;
class Object;

// The other side of a trigger event: its collider and its object. Valid during the call only.
struct Collision {
    Behaviour* collider = nullptr;
    Object* object = nullptr;

    const std::string& tag() const;
    int layer() const;
    bool compareTag(const std::string& t) const { return tag() == t; }
};

}  // namespace platform
