#pragma once

#include "enemies/tag_follower.h"

// Moves its object (a camera rig) towards an object tagged "Enemy", whichever the search
// returns each frame.
class FollowEnemyCam : public TagFollower {
    REALM_BEHAVIOUR(FollowEnemyCam)
public:
    FollowEnemyCam() { Speed = 3; }

protected:
    std::string_view targetTag() const override { return "Enemy"; }
};
