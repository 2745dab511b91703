#include "enemies/damage_manager_enemy.h"

#include "campaign/kingdoom_point.h"
#include "enemies/follow_enemy_cam.h"
#include "platform/core/engine.h"
#include "state/kingdoom.h"

REALM_DESCRIBE(DamageManagerEnemy) {
    type.field("HitSound", &DamageManagerEnemy::HitSound)
        .field("ragdoll", &DamageManagerEnemy::ragdoll)
        .field("hittext", &DamageManagerEnemy::hittext)
        .field("camSpawner", &DamageManagerEnemy::camSpawner)
        .field("unitModel", &DamageManagerEnemy::unitModel)
        .field("HPTXT", &DamageManagerEnemy::HPTXT)
        .field("lagTime", &DamageManagerEnemy::lagTime)
        .field("thisTransform", &DamageManagerEnemy::thisTransform)
        .field("HP", &DamageManagerEnemy::HP)
        .field("Level", &DamageManagerEnemy::Level)
        .field("EnemyTip", &DamageManagerEnemy::EnemyTip)
        .field("Invading", &DamageManagerEnemy::Invading)
        .field("Kp", &DamageManagerEnemy::Kp)
        .field("Kingdom", &DamageManagerEnemy::Kingdom);
    type.operation("LookToEnemyARmy", &DamageManagerEnemy::LookToEnemyARmy);
}

void DamageManagerEnemy::onCreated() {
    thisTransform = transform().position();
    Kingdoom* kingdom = engine().findFirst<Kingdoom>();
    Kingdom = platform::refOf(kingdom);
    if (kingdom)
        kingdom->FloatHP();
    // Looked up once; a controller created later is not picked up, and contact then opens no
    // panel.
    Kp = platform::refOf(engine().findFirst<KingdoomPoint>());
}

void DamageManagerEnemy::onTriggerEnter(const platform::Collision& other) {
    if (other.tag() != "Player")
        return;
    if (platform::Object* o = Kp.get()) {
        if (auto* point = o->getComponent<KingdoomPoint>()) {
            // Kind and level go in before the panel is opened, so that the controller holds this
            // army's values and not those of the last one met.
            point->ArmyClass = static_cast<float>(EnemyTip);
            point->BattleScene = Level;
            point->MapPointEnemy();
        }
    }
    // Runs even when no controller was found, so one contact with the player uses up the army.
    engine().remove(&object());
}

void DamageManagerEnemy::LookToEnemyARmy() {
    if (!camSpawner)
        return;
    platform::Object* rig =
        engine().instantiate(camSpawner, transform().position(), transform().rotation());
    if (auto* view = rig ? rig->getComponent<FollowEnemyCam>() : nullptr)
        view->Target = object().ref();
}
