#include "enemies/supply_enemy.h"

#include "enemies/enemy_kingdooms_diplomancy.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "state/kingdoom.h"

REALM_DESCRIBE(SupplyEnemy) {
    type.field("ragdoll", &SupplyEnemy::ragdoll)
        .field("Kp", &SupplyEnemy::Kp)
        .field("Kingdom", &SupplyEnemy::Kingdom)
        .field("EnKingDip", &SupplyEnemy::EnKingDip);
}

void SupplyEnemy::onTriggerEnter(const platform::Collision& other) {
    if (gone_)
        return;
    const std::string& tag = other.tag();
    if (tag == "Tower1" || tag == "Tower2" || tag == "Tower3" || tag == "Tower4") {
        gone_ = true;
        engine().remove(&object());
        return;
    }
    if (tag != "Player")
        return;
    gone_ = true;
    auto* relations = engine().findFirst<EnemyKingdoomsDiplomancy>();
    EnKingDip = platform::refOf(relations);
    if (relations)
        relations->PercentTimeBack(kTimeBack);
    auto* kingdom = engine().findFirst<Kingdoom>();
    Kingdom = platform::refOf(kingdom);
    platform::Vec3 at = transform().position();
    int taken = kingdom ? kingdom->takeCoins(kLoot, at) : 0;
    platform::Quat turn = transform().rotation();
    engine().remove(&object());
    if (!ragdoll.name.empty())
        engine().instantiate(ragdoll, at, turn);
    // Its load is lost to a treasury over its ceiling; the line says so rather than "+250".
    platform::log::info("supply: the hero caught an enemy supply carrier: " +
                        (taken > 0 ? "+" + std::to_string(taken) + " coins"
                                   : std::string("its ") + std::to_string(kLoot) +
                                         " coins lost, the treasury being over its ceiling") +
                        ", every invasion set back by " + std::to_string(kTimeBack));
}
