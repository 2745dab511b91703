/*
 * Exposes the speed and both tracked positions by name, while TagFollower moves the rig.
 */
#include "enemies/follow_enemy_cam.h"

REALM_DESCRIBE(FollowEnemyCam) {
    type.field("Speed", &FollowEnemyCam::Speed)
        .field("_playerTransform", &FollowEnemyCam::_playerTransform)
        .field("_myTransform", &FollowEnemyCam::_myTransform);
}
