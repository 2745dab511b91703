#include "enemies/follow_enemy_cam.h"

REALM_DESCRIBE(FollowEnemyCam) {
    type.field("Speed", &FollowEnemyCam::Speed)
        .field("_playerTransform", &FollowEnemyCam::_playerTransform)
        .field("_myTransform", &FollowEnemyCam::_myTransform)
        .field("Target", &FollowEnemyCam::Target);
}

platform::Object* FollowEnemyCam::findTarget() const {
    if (platform::Object* army = Target.get(); army && !army->removed())
        return army;
    return TagFollower::findTarget();
}
