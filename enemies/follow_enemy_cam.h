#pragma once

#include "enemies/tag_follower.h"

// Moves its object (a camera rig) towards an object tagged "Enemy", whichever the search
// returns each frame.
class FollowEnemyCam : public TagFollower {
    REALM_BEHAVIOUR(FollowEnemyCam)
public:
    FollowEnemyCam() { Speed = 3; }

    // The army whose view this is; while it is on the map the view keeps to it rather than to
    // whichever enemy the scene lists first.
    platform::ObjectRef Target;

protected:
    std::string_view targetTag() const override { return "Enemy"; }
    platform::Object* findTarget() const override;
};
