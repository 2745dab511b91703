#pragma once

#include "enemies/tag_follower.h"

// Marches its object towards the object tagged "Base": an enemy army heading for the player's
// lands.
class FollowBase : public TagFollower {
    REALM_BEHAVIOUR(FollowBase)

protected:
    std::string_view targetTag() const override { return "Base"; }
};
