/*
 * Exposes the speed and both tracked positions as named fields; TagFollower does the moving.
 */
#include "enemies/follow_base.h"

REALM_DESCRIBE(FollowBase) {
    type.field("Speed", &FollowBase::Speed)
        .field("_playerTransform", &FollowBase::_playerTransform)
        .field("_myTransform", &FollowBase::_myTransform);
}
