#pragma once

#include <string>
#include <vector>

#include "platform/core/argument.h"
#include "platform/core/field_codec.h"
#include "platform/core/object_ref.h"

namespace platform {

class Behaviour;

// What a control (a button, a drop-down, an animation event) calls: an operation by name on a
// behaviour of the target object, with its one optional argument. In content:
//   {"target": "Kingdom", "operation": "AddCoin", "argument": 100}
// "component" may name the behaviour type when several on the target have the operation.
struct ControlBinding {
    std::string targetPath;
    ObjectRef target;
    std::string component;
    std::string operation;
    Argument argument;

    // Calls it; false (and an error in the log) when the target or operation is gone.
    bool invoke() const;
    // The behaviour on the target that will be called, or nullptr.
    Behaviour* receiver() const;
};

void invokeAll(const std::vector<ControlBinding>& bindings);

template <>
struct FieldCodec<ControlBinding> {
    static std::string typeName() { return "control binding"; }
    static void read(const nlohmann::json& v, ControlBinding& out, LoadContext& c);
    static nlohmann::json write(const ControlBinding& v);
};

}  // namespace platform
