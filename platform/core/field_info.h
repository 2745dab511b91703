#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/argument.h"
#include "platform/core/routine.h"

namespace platform {

class Behaviour;
class LoadContext;

// One field as content sees it. The owner pointer is the behaviour (as Behaviour*) or the record.
struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<void(void* owner, const nlohmann::json& value, LoadContext& context)> read;
    std::function<nlohmann::json(const void* owner)> write;
};

struct OperationInfo {
    std::string name;
    ArgumentKind argument = ArgumentKind::None;
    std::function<void(Behaviour& self, const Argument& argument)> call;
};

struct RoutineInfo {
    std::string name;
    std::function<Routine(Behaviour& self)> start;
};

}  // namespace platform
