/*
 * Caches the outcome of scene searches by type name, both hits and misses. A hit is rechecked for
 * being active, a miss against the engine's behaviour version.
 */
#include "battle/type_lookup.h"

#include "platform/core/engine.h"
#include "state/scene_search.h"

namespace battle {

REALM_ENGINE_SYSTEM(TypeLookup);

TypeLookup& TypeLookup::of(platform::Engine& engine) {
    return *engine.system<TypeLookup>();
}

platform::Behaviour* TypeLookup::first(std::string_view typeName) {
    std::uint64_t version = engine().behaviourSetVersion();
    auto it = found_.find(typeName);
    // The version is off by one on purpose, so a new record cannot pass for a miss already
    // confirmed.
    if (it == found_.end())
        it = found_.emplace(std::string(typeName), Found{{}, version + 1}).first;
    Found& f = it->second;
    if (platform::Behaviour* b = f.behaviour.get(); b && b->object().activeInHierarchy())
        return b;
    // An object that exists but is inactive does not count as a miss and is searched for again.
    if (!f.behaviour.object().get() && f.version == version)
        return nullptr;
    f.behaviour = platform::Ref<platform::Behaviour>(state::findByTypeName(engine(), typeName));
    f.version = version;
    return f.behaviour.get();
}

}  // namespace battle
