/*
 * Keeps one TypeInfo per behaviour type name and answers lookups by name, with nullptr for an
 * unknown one. callOperation builds on these lookups: it finds the operation in the target's own
 * type, checks the argument against the declared kind, and then runs the stored function. When a
 * check fails it logs what would have been accepted and does not touch the target.
 */
#include "platform/core/registry.h"

#include "platform/core/behaviour.h"
#include "platform/core/log.h"

namespace platform {

// The first entry wins when two share a name. The pointer leads into the vector, so it holds until
// a field is added.
const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    for (const auto& f : fields) {
        if (f.name == fieldName)
            return &f;
    }
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view operationName) const {
    for (const auto& o : operations) {
        if (o.name == operationName)
            return &o;
    }
    return nullptr;
}

const RoutineInfo* TypeInfo::routine(std::string_view routineName) const {
    for (const auto& r : routines) {
        if (r.name == routineName)
            return &r;
    }
    return nullptr;
}

static std::string joinNames(const auto& list) {
    std::string out;
    for (const auto& item : list)
        out += (out.empty() ? "" : ", ") + item.name;
    return out.empty() ? "none" : out;
}

std::string TypeInfo::fieldNames() const {
    return joinNames(fields);
}
std::string TypeInfo::operationNames() const {
    return joinNames(operations);
}

bool callOperation(Behaviour& target, std::string_view operation, const Argument& argument) {
    const TypeInfo& type = target.type();
    const OperationInfo* op = type.operation(operation);
    if (!op) {
        log::error(type.name + " on '" + target.object().path() + "' has no operation '" +
                   std::string(operation) + "' (it has: " + type.operationNames() + ")");
        return false;
    }
    if (!argument.fits(op->argument)) {
        log::error(type.name + "." + op->name + " takes " + argumentKindName(op->argument) +
                   ", not " + argument.describe() + " (called on '" + target.object().path() +
                   "')");
        return false;
    }
    op->call(target, argument);
    return true;
}

// Built on first use, so static initializers in other source files can register types whatever
// order those files initialize in.
Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

const TypeInfo* Registry::find(std::string_view typeName) const {
    auto it = types_.find(typeName);
    return it == types_.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> Registry::types() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : types_)
        out.push_back(info.get());
    return out;
}

TypeInfo& Registry::add(std::string name) {
    auto& slot = types_[name];
    // A new name gives an empty pointer here, so a filled one means a duplicate; the later
    // registration replaces the earlier one.
    if (slot)
        log::error("two behaviour types are registered under the name '" + name + "'");
    slot = std::make_unique<TypeInfo>();
    slot->name = std::move(name);
    return *slot;
}

}  // namespace platform
