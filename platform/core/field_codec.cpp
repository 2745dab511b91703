/*
 * Converts JSON values to and from typed fields, and reports a mismatch through the load context
 * instead of returning a status. readRecord matches each JSON key to a field description and
 * passes it through readFieldGuarded to that field's reader. A reader assigns its target only once
 * the whole value has proved usable, so a rejected value leaves the earlier one in place. Object
 * references finish later, in a deferred step, because they are stored as paths that must be
 * looked up.
 */
#include "platform/core/field_codec.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/core/json_text.h"

namespace platform {

// Texts keep their JSON quotes, so "5" and 5 read differently in a message. Anything over 60 bytes
// is cut to 57 plus three dots, which makes 60 again.
std::string describeJson(const nlohmann::json& value) {
    std::string text = value.dump();
    if (text.size() > 60)
        text = text.substr(0, 57) + "...";
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "the flag " + text;
        case nlohmann::json::value_t::string:
            return "the text " + text;
        case nlohmann::json::value_t::array:
            return "the list " + text;
        case nlohmann::json::value_t::object:
            return "the object " + text;
        default:
            return "the number " + text;
    }
}

// The integers 0 and 1 also count as flags; 2 and the float 1.0 are errors.
void FieldCodec<bool>::read(const nlohmann::json& v, bool& out, LoadContext& c) {
    if (v.is_boolean()) {
        out = v.get<bool>();
    } else if (v.is_number_integer() && (v.get<int64_t>() == 0 || v.get<int64_t>() == 1)) {
        out = v.get<int64_t>() == 1;
    } else {
        c.error("expected true or false, got " + describeJson(v));
    }
}

void FieldCodec<int>::read(const nlohmann::json& v, int& out, LoadContext& c) {
    if (std::optional<int> i = jsonInt(v)) {
        out = *i;
    } else if (v.is_number_integer() ||
               (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>())) {
        // A refused whole number, such as 3000000000 or 3e9, gets this range message; a refused
        // 1.5 gets the type message below.
        c.error("the integer " + v.dump() + " does not fit in 32 bits");
    } else {
        c.error("expected an integer, got " + describeJson(v));
    }
}

void FieldCodec<float>::read(const nlohmann::json& v, float& out, LoadContext& c) {
    if (std::optional<float> f = jsonFloat(v)) {
        out = *f;
    } else if (v.is_number()) {
        c.error("the number " + v.dump() + " is too large for a float");
    } else {
        c.error("expected a number, got " + describeJson(v));
    }
}

void FieldCodec<std::string>::read(const nlohmann::json& v, std::string& out, LoadContext& c) {
    if (v.is_string()) {
        out = v.get<std::string>();
    } else {
        c.error("expected a text in quotes, got " + describeJson(v));
    }
}

static bool readNumbers(const nlohmann::json& v, float* out, size_t minCount, size_t maxCount,
                        LoadContext& c, const char* what) {
    // The length check also bounds the writes below, so `out` must have room for maxCount floats.
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
        c.error(std::string("expected ") + what + ", got " + describeJson(v));
        return false;
    }
    for (size_t i = 0; i < v.size(); ++i) {
        std::optional<float> f = jsonFloat(v[i]);
        if (!f) {
            c.error(std::string("expected ") + what + " of float numbers, got " + describeJson(v));
            return false;
        }
        // Elements before a bad one are already written when the loop fails, so callers pass a
        // scratch array and copy it only on true.
        out[i] = *f;
    }
    return true;
}

void FieldCodec<Vec2>::read(const nlohmann::json& v, Vec2& out, LoadContext& c) {
    float n[2];
    if (readNumbers(v, n, 2, 2, c, "[x, y]"))
        out = {n[0], n[1]};
}

void FieldCodec<Vec3>::read(const nlohmann::json& v, Vec3& out, LoadContext& c) {
    float n[3];
    if (readNumbers(v, n, 3, 3, c, "[x, y, z]"))
        out = {n[0], n[1], n[2]};
}

void FieldCodec<Quat>::read(const nlohmann::json& v, Quat& out, LoadContext& c) {
    float n[3];
    if (readNumbers(v, n, 3, 3, c, "Euler degrees [x, y, z]"))
        out = Quat::fromEuler(n[0], n[1], n[2]);
}

// Writes the same three Euler angles that read() accepts, not the four components.
nlohmann::json FieldCodec<Quat>::write(const Quat& v) {
    Vec3 e = v.euler();
    return {e.x, e.y, e.z};
}

void FieldCodec<Color>::read(const nlohmann::json& v, Color& out, LoadContext& c) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length picks the form, and sscanf must fill every pair. "#ff8000" gives 255, 128, 0
        // and keeps alpha at 255, so the colour is opaque.
        bool ok =
            s.size() >= 7 && s[0] == '#' &&
            ((s.size() == 7 && std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3) ||
             (s.size() == 9 && std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a) == 4));
        if (!ok) {
            c.error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + describeJson(v));
            return;
        }
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    // A three-element list leaves the fourth entry at 1, which makes alpha opaque.
    float n[4] = {1, 1, 1, 1};
    if (readNumbers(v, n, 3, 4, c, "a colour [r, g, b] or [r, g, b, a] from 0 to 1")) {
        out = {n[0], n[1], n[2], n[3]};
    }
}

void FieldCodec<ObjectRef>::read(const nlohmann::json& v, ObjectRef& out, LoadContext& c) {
    if (v.is_null()) {
        out.reset();
        return;
    }
    if (!v.is_string()) {
        c.error("expected the path of an object, got " + describeJson(v));
        return;
    }
    std::string path = v.get<std::string>();
    // The path is captured by value because the local ends with this call. `out` is captured by
    // reference, so the field must stay at the same address until the deferred step has run.
    c.defer([&out, path](LoadContext& ctx) {
        Object* o = ctx.resolvePath(path);
        if (!o) {
            ctx.error("no object at the path '" + path + "'");
            return;
        }
        out = o->ref();
    });
}

nlohmann::json FieldCodec<ObjectRef>::write(const ObjectRef& v) {
    Object* o = v.get();
    // A reference without an object is written as null, which read() turns back into an empty
    // reference.
    return o ? nlohmann::json(o->path()) : nlohmann::json();
}

void readFieldGuarded(const FieldInfo& field, void* owner, const nlohmann::json& value,
                      LoadContext& c) {
    std::string problem;
    if (!readJsonGuarded([&] { field.read(owner, value, c); }, problem))
        c.error("cannot be read: " + problem);
}

// `record` must point to the type that `fields` describes, since the pointer carries no type.
// Fields without a key in the JSON keep their current values.
void readRecord(const std::vector<FieldInfo>& fields, const nlohmann::json& v, void* record,
                LoadContext& c) {
    if (!v.is_object()) {
        c.error("expected an object of fields, got " + describeJson(v));
        return;
    }
    std::string base = c.field;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const FieldInfo* found = nullptr;
        for (const auto& f : fields) {
            if (f.name == it.key())
                found = &f;
        }
        // Nested records extend the path: with base "a" and key "b", errors are reported under
        // "a.b".
        c.field = base.empty() ? it.key() : base + "." + it.key();
        if (!found) {
            std::string known;
            for (const auto& f : fields)
                known += (known.empty() ? "" : ", ") + f.name;
            c.error("unknown field (known here: " + known + ")");
            continue;
        }
        readFieldGuarded(*found, record, it.value(), c);
    }
    // Puts the caller's path back, so that later errors are not reported under the last key read
    // here.
    c.field = base;
}

nlohmann::json writeRecord(const std::vector<FieldInfo>& fields, const void* record) {
    // Starting from an object makes a record without fields come out as {}, which readRecord
    // accepts, rather than null, which it rejects.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& f : fields)
        out[f.name] = f.write(record);
    return out;
}

}  // namespace platform
