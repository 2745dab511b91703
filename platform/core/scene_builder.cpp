#include "platform/core/scene_builder.h"

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/field_codec.h"
#include "platform/core/load_context.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"

namespace platform {

namespace {
// Stops a template that contains itself from recursing forever. A builder at depth 15 still opens
// a template, but the builder for that one, at depth 16, refuses the next.
constexpr int kMaxTemplateDepth = 16;
// Shown in the unknown-key error; a key added here must also go into isObjectKey, which makes the
// decision.
const char* const kObjectKeys =
    "name, tag, layer, active, position, rotation, scale, components, children, template, set";

bool isObjectKey(const std::string& key) {
    static const char* keys[] = {"name",     "tag",      "layer", "active",
                                 "position", "rotation", "scale", "components",
                                 "children", "template", "set"};
    for (const char* k : keys) {
        if (key == k)
            return true;
    }
    return false;
}
}  // namespace

Object* SceneBuilder::build(const nlohmann::json& d, Object* parent,
                            const std::string& parentPath) {
    std::string name = "(unnamed)";
    if (d.is_object() && d.contains("name") && d["name"].is_string())
        name = d["name"].get<std::string>();
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    std::string savedPath = context_.objectPath;
    context_.objectPath = path;
    context_.component.clear();
    context_.field.clear();

    if (!d.is_object()) {
        context_.error("an object must be {\"name\": ..., \"components\": [...]}, got " +
                       describeJson(d));
        Object& broken = engine_.pool_.create(engine_, name);
        if (parent)
            broken.setParent(parent, false);
        context_.objectPath = savedPath;
        return &broken;
    }
    if (!d.contains("name") || !d["name"].is_string())
        context_.error("the object has no \"name\" text");
    for (auto it = d.begin(); it != d.end(); ++it) {
        if (!isObjectKey(it.key())) {
            context_.error("unknown key '" + it.key() + "' (an object has: " + kObjectKeys + ")");
        }
    }

    Object* object = nullptr;
    if (!withinCaps(false)) {
        // Past the cap the load is refused: one empty object keeps the caller's tree whole.
        object = &engine_.pool_.create(engine_, name);
        if (parent)
            object->setParent(parent, false);
        context_.objectPath = savedPath;
        return object;
    }
    if (d.contains("template")) {
        std::string error;
        const Template* source = nullptr;
        if (!d["template"].is_string()) {
            context_.error("\"template\" must be the name of a template");
        } else if (depth_ >= kMaxTemplateDepth) {
            context_.error("templates nest deeper than " + std::to_string(kMaxTemplateDepth) +
                           " levels (does one contain itself?)");
        } else if (!(source =
                         engine_.content().findTemplate(d["template"].get<std::string>(), error))) {
            context_.error("the template '" + d["template"].get<std::string>() +
                           "' cannot be used: " + error);
        }
        if (source && withinCaps(true)) {
            object = buildTemplate(*source, parent, depth_ + 1);
            object->setName(name);
        }
    }
    if (!object) {
        object = &engine_.pool_.create(engine_, name);
        if (parent)
            object->setParent(parent, false);
    }
    context_.objectPath = path;

    auto readInto = [&](const char* key, auto& value) {
        if (!d.contains(key))
            return false;
        context_.field = key;
        FieldCodec<std::decay_t<decltype(value)>>::read(d[key], value, context_);
        context_.field.clear();
        return true;
    };
    std::string tag = object->tag();
    if (readInto("tag", tag))
        object->tag_ = tag;
    int layer = object->layer();
    if (readInto("layer", layer)) {
        if (layer < 0 || layer > 31)
            context_.error("the layer must be from 0 to 31, got " + std::to_string(layer));
        object->layer_ = layer;
    }
    bool active = object->activeSelf();
    if (readInto("active", active))
        object->activeSelf_ = active;
    Vec3 position = object->transform().localPosition();
    if (readInto("position", position))
        object->transform().setLocalPosition(position);
    Quat rotation = object->transform().localRotation();
    if (readInto("rotation", rotation))
        object->transform().setLocalRotation(rotation);
    Vec3 scale = object->transform().localScale();
    if (readInto("scale", scale))
        object->transform().setLocalScale(scale);

    if (d.contains("components"))
        readComponents(d["components"], *object);
    if (d.contains("set"))
        applyOverrides(d["set"], *object);
    if (d.contains("children")) {
        if (!d["children"].is_array()) {
            context_.error("\"children\" must be a list of objects");
        } else {
            for (const auto& child : d["children"]) {
                if (expansion_->over)
                    break;
                build(child, object, path);
            }
        }
    }
    context_.objectPath = savedPath;
    return object;
}

Object* SceneBuilder::buildTemplate(const Template& source, Object* parent, int depth) {
    // A template's paths are its own: they resolve from its root and report against its file.
    LoadContext inner(engine_, source.file);
    SceneBuilder builder(engine_, inner);
    builder.depth_ = depth;
    builder.expansion_ = expansion_;
    Object* root = nullptr;
    inner.templateRoot = nullptr;
    root = builder.build(source.root, parent, "");
    inner.templateRoot = root;
    inner.runDeferred();
    for (const auto& e : inner.errors())
        context_.error("in the template '" + source.name + "': " + e);
    return root;
}

bool SceneBuilder::withinCaps(bool templateUse) {
    Expansion& e = *expansion_;
    if (e.over)
        return false;
    int& count = templateUse ? e.templateUses : e.objects;
    const int cap = templateUse ? kMaxTemplateUses : kMaxObjects;
    if (++count <= cap)
        return true;
    e.over = true;
    context_.error(std::string("with its templates this expands to more than ") +
                   std::to_string(cap) + (templateUse ? " template uses" : " objects") +
                   ", the most one file may make; do its templates include each other too "
                   "many times?");
    return false;
}

void SceneBuilder::readComponents(const nlohmann::json& list, Object& object) {
    if (!list.is_array()) {
        context_.error("\"components\" must be a list of {\"type\": ..., fields}");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& c = list[i];
        // The position stands in for the type name in errors until the type has been read: the
        // third entry is "#2".
        context_.component = "#" + std::to_string(i);
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            context_.error("a component must be {\"type\": \"Name\", field: value, ...}, got " +
                           describeJson(c));
            continue;
        }
        std::string typeName = c["type"].get<std::string>();
        context_.component = typeName;
        const TypeInfo* type = Registry::instance().find(typeName);
        if (!type) {
            context_.error("unknown behaviour type '" + typeName + "'");
            // Skips just this component; the others in the list are still built.
            continue;
        }
        std::unique_ptr<Behaviour> behaviour = type->create();
        Behaviour& b = *behaviour;
        // The owner must be set before the fields are read, because readComponentFields asks the
        // behaviour for its object. The reference b stays valid after the move, since only the
        // pointer changes hands.
        b.object_ = &object;
        object.components_.push_back(std::move(behaviour));
        readComponentFields(c, b, false);
    }
    context_.component.clear();
}

void SceneBuilder::readComponentFields(const nlohmann::json& d, Behaviour& b, bool isOverride) {
    const TypeInfo& type = b.type();
    Object* savedOwner = context_.owner;
    context_.owner = &b.object();
    for (auto it = d.begin(); it != d.end(); ++it) {
        // In a components entry "type" names the behaviour and is not a field. In an override the
        // name is the outer key, so "type" is looked up like any other field.
        if (!isOverride && it.key() == "type")
            continue;
        context_.field = it.key();
        const FieldInfo* f = type.field(it.key());
        if (!f) {
            context_.error("unknown field (" + type.name + " has: " + type.fieldNames() + ")");
            continue;
        }
        // Passed as a void pointer made from a Behaviour*, which is what the field functions in
        // registry.h cast back to.
        readFieldGuarded(*f, static_cast<void*>(&b), it.value(), context_);
    }
    context_.field.clear();
    context_.owner = savedOwner;
}

void SceneBuilder::applyOverrides(const nlohmann::json& overrides, Object& object) {
    // "set": {"TypeName": {"field": value}} changes fields of a component the template brought.
    if (!overrides.is_object()) {
        context_.error("\"set\" must be {\"TypeName\": {\"field\": value}}");
        return;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        context_.component = it.key();
        // Overrides change components that already exist and do not add any. With {"Kingdoom":
        // {"Money": 5}}, the object must already have a Kingdoom.
        Behaviour* target = object.getComponent(it.key());
        if (!target) {
            context_.error("\"set\" names a component the object does not have");
            continue;
        }
        if (!it.value().is_object()) {
            context_.error("expected {\"field\": value}");
            continue;
        }
        readComponentFields(it.value(), *target, true);
    }
    // Cleared so that later errors about the object itself do not name the last component.
    context_.component.clear();
}

}  // namespace platform
