/*
 * Reads the engine's objects into one JSON record, built from the inside out: fields into
 * components, components into objects, and objects beside the scene's name and the clock.
 */
#include "platform/core/scene_dump.h"

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"

namespace platform {

nlohmann::json dumpScene(Engine& engine) {
    // Made an array explicitly, so that a scene without objects gives [] and not null.
    nlohmann::json objects = nlohmann::json::array();
    for (Object* o : engine.allObjects()) {
        Vec3 p = o->transform().position();
        Vec3 r = o->transform().eulerAngles();
        nlohmann::json components = nlohmann::json::array();
        for (const auto& b : o->components()) {
            nlohmann::json fields = nlohmann::json::object();
            // Each registered field brings its own writer, so this loop needs no knowledge of the
            // concrete type. Values are keyed by field name: two fields of one name would leave
            // only the later value.
            for (const auto& f : b->type().fields) fields[f.name] = f.write(static_cast<const Behaviour*>(b.get()));
            components.push_back({{"type", b->type().name}, {"fields", fields}});
        }
        objects.push_back({{"path", o->path()},
                           {"tag", o->tag()},
                           {"layer", o->layer()},
                           {"active", o->activeSelf()},
                           {"activeInHierarchy", o->activeInHierarchy()},
                           {"position", {p.x, p.y, p.z}},
                           {"rotation", {r.x, r.y, r.z}},
                           {"components", components}});
    }
    return {{"scene", engine.activeSceneName()},
            {"time", engine.clock().time()},
            {"frame", engine.clock().frameCount()},
            {"objects", objects}};
}

}  // namespace platform
