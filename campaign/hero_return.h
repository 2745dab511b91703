#pragma once

#include <optional>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace platform {
class Engine;
class StoredValues;
}  // namespace platform

// The hero comes back from a battle where he stood when it was opened, not at the castle.
namespace campaign {

struct HeroPlace {
    platform::Vec3 position;
    float yaw = 0;  // degrees about the vertical
};

// Stores where the hero (the object tagged "Player") stands now and the way he faces: a village
// he founds is built in front of him, so the way matters as much as the place.
void rememberHeroPlace(platform::Engine& engine);
// The stored place, if one is stored and every figure of it is a number.
std::optional<HeroPlace> storedHeroPlace(const platform::StoredValues& store);

}  // namespace campaign

// On the hero: at the map's load puts him at the stored place, when there is ground under it.
class HeroReturn : public platform::Behaviour {
    REALM_BEHAVIOUR(HeroReturn)
public:
    void onStart() override;
};
