#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace platform {

class Behaviour;
class Engine;
class LoadContext;
class Object;
struct Template;

// Builds objects from content (a scene's objects or a template) without running any hook:
// the engine commits them to the scene only when the whole file was read without an error.
class SceneBuilder {
public:
    // What one load (a scene, or one template made at run time) may expand to with all its
    // templates: the largest shipped scene makes 2,121 objects from 188 template uses. Past
    // these a file is refused, so that a few small templates that include each other many
    // times over cannot make millions of objects.
    static constexpr int kMaxObjects = 100000;
    static constexpr int kMaxTemplateUses = 10000;

    SceneBuilder(Engine& engine, LoadContext& context) : engine_(engine), context_(context) {}

    // Never null: a broken entry still yields an object, and the errors are in the context.
    Object* build(const nlohmann::json& description, Object* parent, const std::string& parentPath);
    // The template's tree, its own references resolved; errors go to `context` under its file.
    Object* buildTemplate(const Template& source, Object* parent, int depth);

private:
    void readComponents(const nlohmann::json& list, Object& object);
    void readComponentFields(const nlohmann::json& description, Behaviour& behaviour,
                             bool isOverride);
    void applyOverrides(const nlohmann::json& overrides, Object& object);

    // Shared by the builders of one load's templates.
    struct Expansion {
        int objects = 0;
        int templateUses = 0;
        bool over = false;
    };
    // False, with the error said once, when the load has reached one of its caps.
    bool withinCaps(bool templateUse);

    Engine& engine_;
    LoadContext& context_;
    int depth_ = 0;
    Expansion ownExpansion_;
    Expansion* expansion_ = &ownExpansion_;
};

}  // namespace platform
