/*
 * Chooses at compile time how each C++ type is read from JSON and written back. A record's
 * describe() hands member pointers to RecordBuilder::field, which pairs each with its FieldCodec
 * and stores the two as type-erased closures in a FieldInfo; recordFields keeps that list, and the
 * record codec passes it to readRecord and writeRecord. Reads return nothing and report problems
 * through the LoadContext. References to components are filled in by a deferred step, so a value
 * being read must stay at the same address until those steps have run.
 */
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/field_info.h"
#include "platform/core/load_context.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/object_ref.h"

// How a field's value is read from content and written back (scene dumps). A type gets a codec
// by specialising FieldCodec<T> with typeName(), read() and write(); records (plain structs
// with a static describe(RecordBuilder<R>&)) and lists of any coded type come for free.
namespace platform {

// Left undefined, so a field whose type has no codec fails to compile. Enable lets one
// specialisation cover a whole family of types, as the enum codec does.
template <class T, class Enable = void>
struct FieldCodec;

std::string describeJson(const nlohmann::json& value);

template <>
struct FieldCodec<bool> {
    static std::string typeName() { return "flag"; }
    static void read(const nlohmann::json& v, bool& out, LoadContext& c);
    static nlohmann::json write(const bool& v) { return v; }
};
template <>
struct FieldCodec<int> {
    static std::string typeName() { return "integer"; }
    static void read(const nlohmann::json& v, int& out, LoadContext& c);
    static nlohmann::json write(const int& v) { return v; }
};
template <>
struct FieldCodec<float> {
    static std::string typeName() { return "float"; }
    static void read(const nlohmann::json& v, float& out, LoadContext& c);
    static nlohmann::json write(const float& v) { return v; }
};
template <>
struct FieldCodec<std::string> {
    static std::string typeName() { return "text"; }
    static void read(const nlohmann::json& v, std::string& out, LoadContext& c);
    static nlohmann::json write(const std::string& v) { return v; }
};
template <>
struct FieldCodec<Vec2> {
    static std::string typeName() { return "vector2"; }
    static void read(const nlohmann::json& v, Vec2& out, LoadContext& c);
    // Braces around numbers make a JSON array; the library builds an object only when every
    // element is a pair that starts with a string.
    static nlohmann::json write(const Vec2& v) { return {v.x, v.y}; }
};
template <>
struct FieldCodec<Vec3> {
    static std::string typeName() { return "vector3"; }
    static void read(const nlohmann::json& v, Vec3& out, LoadContext& c);
    static nlohmann::json write(const Vec3& v) { return {v.x, v.y, v.z}; }
};
// Rotations are written as Euler degrees.
template <>
struct FieldCodec<Quat> {
    static std::string typeName() { return "rotation"; }
    static void read(const nlohmann::json& v, Quat& out, LoadContext& c);
    static nlohmann::json write(const Quat& v);
};
// [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static std::string typeName() { return "colour"; }
    static void read(const nlohmann::json& v, Color& out, LoadContext& c);
    // Writes the list form with alpha even when the colour was read from a hex string.
    static nlohmann::json write(const Color& v) { return {v.r, v.g, v.b, v.a}; }
};
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string typeName() { return "integer"; }
    static void read(const nlohmann::json& v, E& out, LoadContext& c) {
        // Starts from the current value, so if the integer read leaves i alone the enum keeps its
        // value too.
        int i = static_cast<int>(out);
        FieldCodec<int>::read(v, i, c);
        out = static_cast<E>(i);
    }
    static nlohmann::json write(const E& v) { return static_cast<int>(v); }
};

// An object of the same file, by path (see LoadContext::resolvePath); null for none.
template <>
struct FieldCodec<ObjectRef> {
    static std::string typeName() { return "object"; }
    static void read(const nlohmann::json& v, ObjectRef& out, LoadContext& c);
    static nlohmann::json write(const ObjectRef& v);
};

// A component of type T on the object at the path.
template <class T>
struct FieldCodec<Ref<T>> {
    static std::string typeName() { return "component"; }
    static void read(const nlohmann::json& v, Ref<T>& out, LoadContext& c) {
        // Null clears the reference at once; a path waits for the deferred step. On an error the
        // earlier value stays.
        if (v.is_null()) {
            out = Ref<T>();
            return;
        }
        if (!v.is_string()) {
            c.error("expected the path of an object, got " + describeJson(v));
            return;
        }
        // The deferred step writes only into `out`, which outlives the load.
        std::string path = v.get<std::string>();
        // The path is captured by value because v need not live until the step runs, while out is
        // captured by reference. Errors go to the context given to the step, not to c.
        c.defer([&out, path](LoadContext& ctx) {
            Object* o = ctx.resolvePath(path);
            if (!o) {
                ctx.error("no object at the path '" + path + "'");
                return;
            }
            T* component = o->getComponent<T>();
            if (!component) {
                ctx.error("object '" + path + "' has no " + T::staticType().name);
                return;
            }
            out = Ref<T>(o->ref(), component);
        });
    }
    static nlohmann::json write(const Ref<T>& v) {
        // Only the object is written. The component type is not lost, since T supplies it again
        // when the path is read.
        return FieldCodec<ObjectRef>::write(v.object());
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string typeName() { return "list of " + FieldCodec<T>::typeName(); }
    static void read(const nlohmann::json& v, std::vector<T>& out, LoadContext& c) {
        if (!v.is_array()) {
            c.error("expected a list, got " + describeJson(v));
            return;
        }
        // Every element is created before the first is read. An element's read may defer a step
        // that holds a reference to out[i], and growing the list afterwards could move the
        // elements and leave that reference dangling.
        out.clear();
        out.reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i)
            out.emplace_back();
        std::string base = c.field;
        for (size_t i = 0; i < v.size(); ++i) {
            // Errors name the element: with base "waves" and i = 2 the field is "waves[2]", and a
            // list inside it gives "waves[2][0]". The base is put back after the loop for whatever
            // is read next.
            c.field = base + "[" + std::to_string(i) + "]";
            FieldCodec<T>::read(v[i], out[i], c);
        }
        c.field = base;
    }
    static nlohmann::json write(const std::vector<T>& v) {
        // Starts as an explicit array so that an empty list is written as [] and not as null.
        nlohmann::json list = nlohmann::json::array();
        for (const auto& item : v)
            list.push_back(FieldCodec<T>::write(item));
        return list;
    }
};

// Records: plain structs that list their fields once.
//   struct Troop { int troopCosts = 0; static void describe(RecordBuilder<Troop>& r) {
//       r.field("troopCosts", &Troop::troopCosts); } };
template <class R>
class RecordBuilder {
public:
    // The builder holds only a reference, so the list must outlive it.
    explicit RecordBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}
    template <class M>
    RecordBuilder& field(std::string name, M R::*member);

private:
    std::vector<FieldInfo>& fields_;
};

// Holds when R::describe(builder) compiles, so describe must be static and accessible.
template <class R>
concept Record = requires(RecordBuilder<R>& builder) {
    R::describe(builder);
};

template <class R>
const std::vector<FieldInfo>& recordFields();

// Reads one field; whatever the JSON library throws becomes an error at the context's place.
void readFieldGuarded(const FieldInfo& field, void* owner, const nlohmann::json& value,
                      LoadContext& c);
void readRecord(const std::vector<FieldInfo>& fields, const nlohmann::json& v, void* record,
                LoadContext& c);
nlohmann::json writeRecord(const std::vector<FieldInfo>& fields, const void* record);

template <Record R>
struct FieldCodec<R> {
    static std::string typeName() { return "record"; }
    static void read(const nlohmann::json& v, R& out, LoadContext& c) {
        // The address goes through void* and the field closures cast it back to R*, so it must
        // come from an R* and not from a pointer to another type.
        readRecord(recordFields<R>(), v, &out, c);
    }
    static nlohmann::json write(const R& v) { return writeRecord(recordFields<R>(), &v); }
};

template <class R>
template <class M>
RecordBuilder<R>& RecordBuilder<R>::field(std::string name, M R::*member) {
    // For Troop in the example above this appends the name "troopCosts", the type name "integer"
    // and two closures. They capture the member pointer by value, so they stay usable after the
    // builder is gone.
    fields_.push_back(
        FieldInfo{std::move(name), FieldCodec<M>::typeName(),
                  [member](void* owner, const nlohmann::json& value, LoadContext& context) {
                      FieldCodec<M>::read(value, static_cast<R*>(owner)->*member, context);
                  },
                  [member](const void* owner) {
                      return FieldCodec<M>::write(static_cast<const R*>(owner)->*member);
                  }});
    return *this;
}

template <class R>
const std::vector<FieldInfo>& recordFields() {
    // describe runs once per R, at first use, and the returned reference stays valid until the
    // program ends. field() asks codecs only for their type names, which does not call
    // recordFields, so a record with a list of its own type does not re-enter this initialiser.
    static const std::vector<FieldInfo> fields = [] {
        std::vector<FieldInfo> list;
        RecordBuilder<R> builder(list);
        R::describe(builder);
        return list;
    }();
    return fields;
}

}  // namespace platform
