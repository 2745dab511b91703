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

    Engine& engine_;
    LoadContext& context_;
    int depth_ = 0;
};

}  // namespace platform
