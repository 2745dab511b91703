/*
 * Reads an axis by name; a name without an entry gives 0.
 */
#include "platform/core/input.h"

namespace platform {

float Input::axis(std::string_view name) const {
    auto it = state_.axes.find(name);
    return it == state_.axes.end() ? 0.0f : it->second;
}

}  // namespace platform
