#include "campaign/map_departure.h"

#include "campaign/hero_return.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/stored_keys.h"

namespace campaign {

namespace keys = state::keys;

void leaveMapForBattle(platform::Engine& engine) {
    auto& store = engine.store();
    store.writeInt(keys::MapBattle, 1);
    rememberHeroPlace(engine);
}

bool foughtFromMap(const platform::StoredValues& store) {
    int fallback = store.readInt(keys::AttackPoint, -1) >= 0 ? 1 : 0;
    return store.readInt(keys::MapBattle, fallback) == 1;
}

void cancelMapBattle(platform::StoredValues& store) {
    store.writeInt(keys::AttackPoint, -1);
    store.writeInt(keys::AttackLevel, -1);
}

}  // namespace campaign
