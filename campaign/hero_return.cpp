#include "campaign/hero_return.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/physics.h"
#include "platform/store/stored_values.h"
#include "state/stored_keys.h"

REALM_DESCRIBE(HeroReturn) {}

namespace {
// The ray that looks for ground under the stored place starts this far above it.
constexpr float kRayAbove = 20.0f;
constexpr int kHeroLayer = 7;
}  // namespace

namespace campaign {

namespace keys = state::keys;

void rememberHeroPlace(platform::Engine& engine) {
    platform::Object* hero = engine.findWithTag("Player");
    if (!hero)
        return;
    platform::Vec3 p = hero->transform().position();
    float yaw = hero->transform().eulerAngles().y;
    auto& store = engine.store();
    // One commit: a kill leaves the old place or the new one, never a mix of the two.
    platform::StoredValues::Group group(store, "the hero's place on the map");
    store.writeFloat(keys::MapHeroX, p.x);
    store.writeFloat(keys::MapHeroY, p.y);
    store.writeFloat(keys::MapHeroZ, p.z);
    store.writeFloat(keys::MapHeroYaw, yaw);
    store.writeInt(keys::MapHeroPlaced, 1);
    group.commit();
}

std::optional<HeroPlace> storedHeroPlace(const platform::StoredValues& store) {
    if (store.readInt(keys::MapHeroPlaced, 0) != 1)
        return std::nullopt;
    float nan = std::nanf("");
    HeroPlace place{{store.readFloat(keys::MapHeroX, nan), store.readFloat(keys::MapHeroY, nan),
                     store.readFloat(keys::MapHeroZ, nan)},
                    store.readFloat(keys::MapHeroYaw, nan)};
    for (float f : {place.position.x, place.position.y, place.position.z, place.yaw})
        if (!std::isfinite(f))
            return std::nullopt;
    return place;
}

}  // namespace campaign

void HeroReturn::onStart() {
    auto place = campaign::storedHeroPlace(engine().store());
    if (!place)
        return;
    platform::Vec3 p = place->position;
    auto ground = platform::Physics::raycast(engine(), {p.x, p.y + kRayAbove, p.z}, {0, -1, 0},
                                             2 * kRayAbove, ~platform::layerBit(kHeroLayer));
    if (!ground) {
        platform::log::warning("the hero's stored place on the map (" + std::to_string(p.x) + ", " +
                               std::to_string(p.z) +
                               ") has no ground under it; he starts at the castle");
        return;
    }
    transform().setPositionAndRotation(p, platform::Quat::fromEuler({0, place->yaw, 0}));
}
