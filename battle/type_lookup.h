#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/engine_system.h"
#include "platform/core/object_ref.h"

namespace platform {
class Behaviour;
}

namespace battle {

// The first active behaviour of a type, by type name, as state::findByTypeName finds it, kept
// between questions: a mass death asks for the statistics and the losses once per fallen
// unit, and a search of the whole scene for each made those steps the slowest of a battle.
// What was found is kept while its object stays active; "none" is kept until a behaviour joins
// or leaves the scene.
class TypeLookup : public platform::EngineSystem {
public:
    explicit TypeLookup(platform::Engine& engine) : EngineSystem(engine) {}

    static TypeLookup& of(platform::Engine& engine);

    platform::Behaviour* first(std::string_view typeName);

    void sceneUnloading() override { found_.clear(); }
    void sceneLoaded() override { found_.clear(); }

private:
    struct Found {
        platform::Ref<platform::Behaviour> behaviour;
        std::uint64_t version = 0;
    };
    std::map<std::string, Found, std::less<>> found_;
};

}  // namespace battle
