#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"
#include "platform/core/math.h"
#include "platform/widgets/label.h"

// An enemy army on the campaign map. The hero who rides into it opens the enemy-army panel of
// the map's point controller for the army's kind and battle level, with the game clock
// stopped; the army itself is gone at once, whatever the player then chooses.
class DamageManagerEnemy : public platform::Behaviour {
    REALM_BEHAVIOUR(DamageManagerEnemy)
public:
    std::vector<platform::SoundRef> HitSound;
    platform::TemplateRef ragdoll;
    platform::TemplateRef hittext;
    platform::TemplateRef camSpawner;  // the camera rig that shows the army
    platform::ObjectRef unitModel;
    platform::Ref<platform::Label> HPTXT;
    float lagTime = 1;
    platform::Vec3 thisTransform;
    float HP = 0;                 // the kingdom's strength, handed over when the army appears
    int Level = 0;                // the battle level this army leads to
    int EnemyTip = 0;             // the army's kind, as the point panel reads it (0 ... 4)
    bool Invading = false;        // brought by an invasion: the invasion notice's view shows it
    platform::ObjectRef Kp;       // the map's KingdoomPoint
    platform::ObjectRef Kingdom;  // the player's Kingdoom

    // Places the army's own camera rig where the army stands.
    void LookToEnemyARmy();

    void onCreated() override;
    void onTriggerEnter(const platform::Collision& other) override;
};
