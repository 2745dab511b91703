#include "state/scene_search.h"

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/load_context.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"

namespace state {

platform::Behaviour* findByTypeName(platform::Engine& engine, std::string_view typeName) {
    // Not registered at all: that subsystem is not part of this build.
    if (!platform::Registry::instance().find(typeName))
        return nullptr;
    for (platform::Object* object : engine.allObjects()) {
        // Objects inactive in the hierarchy or already removed are passed over, so a later active
        // one can be the first match.
        if (!object->activeInHierarchy() || object->removed())
            continue;
        if (platform::Behaviour* b = object->getComponent(typeName))
            return b;
    }
    return nullptr;
}

platform::Behaviour* findLastWithFlag(platform::Engine& engine, std::string_view typeName,
                                      std::string_view flagField) {
    const platform::TypeInfo* type = platform::Registry::instance().find(typeName);
    if (!type)
        return nullptr;
    const platform::FieldInfo* flag = type->field(flagField);
    if (!flag) {
        platform::log::error(std::string(typeName) + " has no field '" + std::string(flagField) +
                             "'; the search from the kingdom finds nothing");
        return nullptr;
    }
    platform::Behaviour* last = nullptr;
    for (platform::Object* object : engine.allObjects()) {
        if (!object->activeInHierarchy() || object->removed())
            continue;
        platform::Behaviour* b = object->getComponent(typeName);
        if (!b)
            continue;
        nlohmann::json value = flag->write(b);
        if (value.is_boolean() && value.get<bool>())
            last = b;
    }
    return last;
}

bool callOnFirst(platform::Engine& engine, std::string_view typeName, std::string_view operation,
                 const platform::Argument& argument) {
    platform::Behaviour* target = findByTypeName(engine, typeName);
    return target && platform::callOperation(*target, operation, argument);
}

// Looks the field up by name alone; whether it holds a number shows only when the callers use it.
// A missing field is logged, while a missing behaviour stays silent.
static const platform::FieldInfo* numberField(platform::Behaviour& target, std::string_view field) {
    const platform::FieldInfo* info = target.type().field(field);
    if (!info) {
        platform::log::error(std::string(target.type().name) + " has no field '" +
                             std::string(field) + "'; the call from the kingdom is skipped");
        return nullptr;
    }
    return info;
}

bool setFieldOnFirst(platform::Engine& engine, std::string_view typeName, std::string_view field,
                     int value) {
    platform::Behaviour* target = findByTypeName(engine, typeName);
    if (!target)
        return false;
    const platform::FieldInfo* info = numberField(*target, field);
    if (!info)
        return false;
    platform::LoadContext context(engine, std::string(typeName) + "." + std::string(field));
    info->read(target, nlohmann::json(value), context);
    for (const std::string& e : context.errors())
        platform::log::error(e);
    return !context.failed();
}

bool addToFieldOnFirst(platform::Engine& engine, std::string_view typeName, std::string_view field,
                       int amount) {
    platform::Behaviour* target = findByTypeName(engine, typeName);
    if (!target)
        return false;
    const platform::FieldInfo* info = numberField(*target, field);
    if (!info)
        return false;
    nlohmann::json current = info->write(target);
    if (!current.is_number())
        return false;
    platform::LoadContext context(engine, std::string(typeName) + "." + std::string(field));
    // Keeps decimals: 2.5 plus 1 gives 3.5, where the integer branch would cut it to 3. That
    // branch adds in 64 bits, so an int field's sum can't overflow here.
    if (current.is_number_float())
        info->read(target, nlohmann::json(current.get<double>() + amount), context);
    else
        info->read(target, nlohmann::json(current.get<long long>() + amount), context);
    for (const std::string& e : context.errors())
        platform::log::error(e);
    return !context.failed();
}

}  // namespace state
