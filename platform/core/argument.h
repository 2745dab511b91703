#pragma once

#include <string>

namespace platform {

enum class ArgumentKind { None, Int, Float, Bool };

const char* argumentKindName(ArgumentKind kind);

// The one optional argument of an operation called by name (controls, animation events, timers).
struct Argument {
    ArgumentKind kind = ArgumentKind::None;
    int intValue = 0;
    float floatValue = 0;
    bool boolValue = false;

    static Argument none() { return {}; }
    static Argument ofInt(int v) { return {ArgumentKind::Int, v, static_cast<float>(v), v != 0}; }
    static Argument ofFloat(float v) {
        return {ArgumentKind::Float, static_cast<int>(v), v, v != 0};
    }
    static Argument ofBool(bool v) { return {ArgumentKind::Bool, v ? 1 : 0, v ? 1.0f : 0.0f, v}; }

    // Whether an operation taking `wanted` can be called with this argument without losing
    // anything: integers pass as floats, whole floats as integers, 0 / 1 as flags.
    bool fits(ArgumentKind wanted) const;
    std::string describe() const;
};

}  // namespace platform
