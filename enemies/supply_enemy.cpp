/*
 * Settles a carrier's fate by the tag of what touches it: a tower ends it without pay, the player
 * collects, and other tags leave it alone. Once gone_ is set, later contacts are ignored.
 */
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
    // Relations and kingdom are looked up at the moment of contact, and if one is absent the other
    // still gets its share.
    auto* relations = engine().findFirst<EnemyKingdoomsDiplomancy>();
    EnKingDip = platform::refOf(relations);
    if (relations)
        relations->PercentTimeBack(kTimeBack);
    auto* kingdom = engine().findFirst<Kingdoom>();
    Kingdom = platform::refOf(kingdom);
    if (kingdom)
        kingdom->AddCoin(kLoot);
    // Place and turn are read ahead of the removal because the ragdoll takes them over.
    platform::Vec3 at = transform().position();
    platform::Quat turn = transform().rotation();
    engine().remove(&object());
    if (!ragdoll.name.empty())
        engine().instantiate(ragdoll, at, turn);
    platform::log::info("supply: the hero caught an enemy supply carrier: +" +
                        std::to_string(kLoot) + " coins, every invasion set back by " +
                        std::to_string(kTimeBack));
}
