/*
 * Reacts to two tags in one trigger: "BuildPlace" switches the well object, while "Player" is
 * passed on to the KingdoomPoint found at start. The two paths are independent, so the well works
 * even without a panel.
 */
#include "campaign/portal_seeder.h"

#include "campaign/kingdoom_point.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

REALM_DESCRIBE(PortalSeeder) {
    type.field("ObjPrefab", &PortalSeeder::ObjPrefab)
        .field("Kp", &PortalSeeder::Kp)
        .field("MapMarker", &PortalSeeder::MapMarker);
}

void PortalSeeder::onStart() {
    // Replaces whatever content put in Kp with the first KingdoomPoint in the scene, or with an
    // empty reference if there is none.
    Kp = platform::refOf(engine().findFirst<KingdoomPoint>());
    if (!Kp.get())
        platform::log::warning("mana point '" + object().path() +
                               "' found no point panel (KingdoomPoint); the refill will not show");
    platform::setActive(ObjPrefab, false);
}

// Kp refers to an object, not to the component, so each use resolves both again. The result is
// null when the object is gone or carries no KingdoomPoint, and callers must check for that.
KingdoomPoint* PortalSeeder::panel() {
    platform::Object* o = Kp.get();
    return o ? o->getComponent<KingdoomPoint>() : nullptr;
}

void PortalSeeder::onTriggerEnter(const platform::Collision& other) {
    if (other.tag() == "BuildPlace") {
        platform::setActive(ObjPrefab, true);
    } else if (other.tag() == "Player") {
        if (KingdoomPoint* point = panel())
            point->ManaPoint();
    }
}

void PortalSeeder::onTriggerLeave(const platform::Collision& other) {
    if (other.tag() == "BuildPlace") {
        platform::setActive(ObjPrefab, false);
    } else if (other.tag() == "Player") {
        if (KingdoomPoint* point = panel()) {
            point->ManaPointExit();
            // Walking away closes the panel, as at a territory point: otherwise it stays open
            // with the controls of no point.
            point->PointExit();
        }
    }
}
