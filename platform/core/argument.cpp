/*
 * Names argument kinds for messages and decides whether a given argument can stand in for the kind
 * an operation wants. The factories in the header fill all the value fields, so once fits agrees,
 * the field of the wanted kind can be read directly.
 */
#include "platform/core/argument.h"

#include <cmath>
#include <sstream>

namespace platform {

const char* argumentKindName(ArgumentKind kind) {
    switch (kind) {
        case ArgumentKind::None:
            return "no argument";
        case ArgumentKind::Int:
            return "an integer";
        case ArgumentKind::Float:
            return "a float";
        case ArgumentKind::Bool:
            return "a flag";
    }
    return "no argument";
}

bool Argument::fits(ArgumentKind wanted) const {
    switch (wanted) {
        case ArgumentKind::None:
            return kind == ArgumentKind::None;
        case ArgumentKind::Float:
            return kind == ArgumentKind::Int || kind == ArgumentKind::Float;
        case ArgumentKind::Int:
            return kind == ArgumentKind::Int || kind == ArgumentKind::Bool ||
                   (kind == ArgumentKind::Float && std::floor(floatValue) == floatValue);
        case ArgumentKind::Bool:
            return kind == ArgumentKind::Bool ||
                   (kind == ArgumentKind::Int && (intValue == 0 || intValue == 1));
    }
    return false;
}

std::string Argument::describe() const {
    std::ostringstream out;
    switch (kind) {
        case ArgumentKind::None:
            return "no argument";
        case ArgumentKind::Int:
            out << "integer " << intValue;
            break;
        case ArgumentKind::Float:
            out << "float " << floatValue;
            break;
        case ArgumentKind::Bool:
            out << "flag " << (boolValue ? "true" : "false");
            break;
    }
    return out.str();
}

}  // namespace platform
