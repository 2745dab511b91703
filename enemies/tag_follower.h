#pragma once

#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

// Moves its object towards the object with a tag, searched anew every frame, by at most
// `Speed` a second of game time and never past it. A frame without such an object logs the
// error and keeps the last target; without any target yet the object stays where it is.
class TagFollower : public platform::Behaviour {
public:
    static constexpr const char* kMissingTarget =
        "Could not find the main player. Ensure it has the player tag set.";

    float Speed = 0;
    platform::Vec3 _playerTransform;  // the target's last known position
    platform::Vec3 _myTransform;

    void onFrame() override;

protected:
    virtual std::string_view targetTag() const = 0;
    // The object followed this frame: by default the first with the tag.
    virtual platform::Object* findTarget() const;

private:
    bool hasTarget_ = false;
};
