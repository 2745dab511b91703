/*
 * Describes behaviour types at run time, so that content and callers can reach fields, operations
 * and routines by name. The macros at the end make each behaviour's source file call defineType
 * during static initialization, which adds a TypeInfo to the registry and hands a TypeBuilder to
 * the type's describe. The builder wraps member pointers in functions that take a plain Behaviour
 * or void pointer, so the code that uses a TypeInfo needs no knowledge of the concrete class.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/argument.h"
#include "platform/core/field_codec.h"
#include "platform/core/field_info.h"
#include "platform/core/frame_hooks.h"
#include "platform/core/routine.h"

namespace platform {

// What a behaviour type tells about itself: its name, fields, operations and routines.
class TypeInfo {
public:
    std::string name;
    // Makes a default-constructed behaviour that belongs to the caller and has no object yet;
    // SceneBuilder attaches it before it reads fields.
    std::function<std::unique_ptr<Behaviour>()> create;
    // In the order they were added: "enabled" from defineType first, then those that describe
    // lists.
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    std::vector<RoutineInfo> routines;
    // Bits of FrameHook: the per-frame hooks the type overrides (all, for a type made by hand).
    unsigned frameHooks = kAllFrameHooks;

    // The three lookups give nullptr for an unknown name.
    const FieldInfo* field(std::string_view fieldName) const;
    const OperationInfo* operation(std::string_view operationName) const;
    const RoutineInfo* routine(std::string_view routineName) const;
    std::string fieldNames() const;
    std::string operationNames() const;
};

// Calls an operation by name; false (and an error in the log) when it does not exist or the
// argument does not fit.
bool callOperation(Behaviour& target, std::string_view operation, const Argument& argument);

class Registry {
public:
    static Registry& instance();

    const TypeInfo* find(std::string_view typeName) const;
    std::vector<const TypeInfo*> types() const;
    TypeInfo& add(std::string name);

private:
    // std::less<> lets find search with a string_view without building a string. The map is
    // sorted, so types() comes out in name order.
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
};

// Fills a TypeInfo from inside T::describe. Each call returns the builder, so calls can be
// chained. It holds a reference to the TypeInfo, which must outlive it.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // C is deduced from the member pointer. For a field inherited from a base class it is that
    // base, which is why it is separate from T.
    template <class C, class M>
    TypeBuilder& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the type or a base");
        info_.fields.push_back(FieldInfo{
            std::move(name), FieldCodec<M>::typeName(),
            [member](void* owner, const nlohmann::json& value, LoadContext& context) {
                // The void pointer must have been made from a Behaviour*. Casting back through the
                // same type and then down to T gives the right address even when T has several
                // bases.
                T& self = *static_cast<T*>(static_cast<Behaviour*>(owner));
                FieldCodec<M>::read(value, self.*member, context);
            },
            [member](const void* owner) {
                // The same two casts as in the reader, so a const owner must also be passed as a
                // Behaviour pointer.
                const T& self = *static_cast<const T*>(static_cast<const Behaviour*>(owner));
                return FieldCodec<M>::write(self.*member);
            }});
        return *this;
    }

    // The method's parameter type picks the overload and with it the ArgumentKind: a method taking
    // int is recorded as Int and receives intValue. The stored function does not check the kind
    // itself, because callOperation does so before it calls.
    template <class C>
    TypeBuilder& operation(std::string name, void (C::*fn)()) {
        add(std::move(name), ArgumentKind::None,
            [fn](Behaviour& b, const Argument&) { (static_cast<T&>(b).*fn)(); });
        return *this;
    }
    template <class C>
    TypeBuilder& operation(std::string name, void (C::*fn)(int)) {
        add(std::move(name), ArgumentKind::Int,
            [fn](Behaviour& b, const Argument& a) { (static_cast<T&>(b).*fn)(a.intValue); });
        return *this;
    }
    template <class C>
    TypeBuilder& operation(std::string name, void (C::*fn)(float)) {
        add(std::move(name), ArgumentKind::Float,
            [fn](Behaviour& b, const Argument& a) { (static_cast<T&>(b).*fn)(a.floatValue); });
        return *this;
    }
    template <class C>
    TypeBuilder& operation(std::string name, void (C::*fn)(bool)) {
        add(std::move(name), ArgumentKind::Bool,
            [fn](Behaviour& b, const Argument& a) { (static_cast<T&>(b).*fn)(a.boolValue); });
        return *this;
    }

    // A routine that can be started by name (startRoutine("FirstStart")).
    template <class C>
    TypeBuilder& routine(std::string name, Routine (C::*fn)()) {
        // Calling the stored function only creates the coroutine, which starts suspended; its body
        // runs once a scheduler resumes it.
        info_.routines.push_back(RoutineInfo{
            std::move(name), [fn](Behaviour& b) { return (static_cast<T&>(b).*fn)(); }});
        return *this;
    }

private:
    void add(std::string name, ArgumentKind kind,
             std::function<void(Behaviour&, const Argument&)> call) {
        info_.operations.push_back(OperationInfo{std::move(name), kind, std::move(call)});
    }
    TypeInfo& info_;
};

// Adds T to the registry and fills in its TypeInfo. REALM_DESCRIBE keeps the result in a
// function-local static, so staticType runs this once per type however often it is called.
template <class T>
const TypeInfo& defineType(const char* name) {
    TypeInfo& info = Registry::instance().add(name);
    info.create = [] { return std::unique_ptr<Behaviour>(new T()); };
    info.frameHooks = overriddenFrameHooks<T>();
    // Every behaviour can be switched off in content.
    info.fields.push_back(FieldInfo{
        "enabled", "flag",
        [](void* owner, const nlohmann::json& value, LoadContext& context) {
            // Read through a local because the flag is set by a method, not by a member pointer.
            // It starts as true, so a read that leaves it alone keeps the behaviour enabled.
            bool enabled = true;
            FieldCodec<bool>::read(value, enabled, context);
            static_cast<T*>(static_cast<Behaviour*>(owner))->setEnabledBeforeCreation(enabled);
        },
        [](const void* owner) {
            return nlohmann::json(
                static_cast<const T*>(static_cast<const Behaviour*>(owner))->enabled());
        }});
    // Runs after "enabled" is in the list, so a lookup by that name finds the built-in field
    // first.
    TypeBuilder<T> builder(info);
    T::describe(builder);
    return info;
}

}  // namespace platform

// In the class body of every behaviour:   REALM_BEHAVIOUR(Kingdoom)
#define REALM_BEHAVIOUR(T)                              \
public:                                                 \
    static const ::platform::TypeInfo& staticType();    \
    const ::platform::TypeInfo& type() const override { \
        return staticType();                            \
    }                                                   \
    static void describe(::platform::TypeBuilder<T>& type);

// In the behaviour's source file, followed by the body that lists fields and operations:
//   REALM_DESCRIBE(Kingdoom) { type.field("Money", &Kingdoom::Money); ... }
#define REALM_DESCRIBE(T)                                                                     \
    const ::platform::TypeInfo& T::staticType() {                                             \
        static const ::platform::TypeInfo& info = ::platform::defineType<T>(#T);              \
        return info;                                                                          \
    }                                                                                         \
    [[maybe_unused]] static const ::platform::TypeInfo& realmRegistered##T = T::staticType(); \
    void T::describe([[maybe_unused]] ::platform::TypeBuilder<T>& type)
