#pragma once

#include <string_view>

#include "platform/core/argument.h"
#include "platform/core/behaviour.h"

namespace platform {
class Engine;
}

// Other subsystems' behaviours that this code only talks to by name: they may not be in the
// scene (or not be built yet), and then every call here quietly does nothing.
namespace state {

// The first behaviour of that type name on an active object, in scene order; nullptr if none.
platform::Behaviour* findByTypeName(platform::Engine& engine, std::string_view typeName);

// The last behaviour of that type name on an active object whose bool field is true, in scene
// order (an object made during play comes after those made before it); nullptr if none. A type
// without that bool field logs an error naming both.
platform::Behaviour* findLastWithFlag(platform::Engine& engine, std::string_view typeName,
                                      std::string_view flagField);

// Calls the operation on the first such behaviour; false when there is none in the scene.
bool callOnFirst(platform::Engine& engine, std::string_view typeName, std::string_view operation,
                 const platform::Argument& argument = platform::Argument::none());

// Sets a number field of the first such behaviour; false when there is none or no such field.
bool setFieldOnFirst(platform::Engine& engine, std::string_view typeName, std::string_view field,
                     int value);
bool addToFieldOnFirst(platform::Engine& engine, std::string_view typeName, std::string_view field,
                       int amount);

}  // namespace state
