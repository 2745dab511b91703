#pragma once

#include "platform/physics/physics_world.h"

namespace platform {

struct CharacterSettings {
    // Bumps up to this high are stepped over while moving sideways.
    float stepOffset = 0.3f;
    // The gap kept between the capsule and what it touches, so the next sweep starts clear.
    float skinWidth = 0.01f;
    // Surfaces tilted at most this many degrees count as ground to walk on; steeper are walls.
    float slopeLimit = 45.0f;
    // Layers the character is blocked by.
    std::uint32_t layerMask = kAllLayers;
};

// Moves an upright capsule collider by sweeps instead of forces: it slides along what it hits,
// steps over low bumps, and reports what it touched. The capsule is an ordinary collider of
// the world (so triggers and rays see it); the motor only moves its pose.
class CharacterMotor {
public:
    CharacterMotor(PhysicsWorld& world, ColliderId capsule, CharacterSettings settings = {});

    // Moves by `motion` (include gravity to stay on the ground) and returns the or-ed
    // kCollidedSides / kCollidedAbove / kCollidedBelow of this move.
    int move(Vec3 motion);
    bool grounded() const { return (lastFlags_ & kCollidedBelow) != 0; }
    int lastFlags() const { return lastFlags_; }

    CharacterSettings& settings() { return settings_; }
    ColliderId collider() const { return capsule_; }

private:
    struct Capsule {
        float radius;
        float height;
    };
    // StepDown is a descent that undoes a step up: a floor-facing surface no higher than the step
    // ends it however tilted, so the capsule's round bottom can settle on a step's edge. Meeting
    // anything steeper marks the step a failure (`steep`), and the move is made again unlifted.
    enum class Phase { Rise, Across, Descend, StepDown };

    Capsule capsuleSize() const;
    // Sweeps from `centre` along `motion`, sliding up to a few times; returns the new centre.
    // `stepTop` is the highest point a StepDown may settle on.
    Vec3 slide(Vec3 centre, Vec3 motion, Phase phase, const Capsule& capsule, int& flags,
               float stepTop = 0, bool* steep = nullptr) const;
    // Lifts by the step offset, moves across and comes back down; false when it would not land
    // on something to stand on, leaving `centre` and `flags` as they were.
    bool stepAcross(Vec3& centre, Vec3 across, float drop, const Capsule& capsule,
                    int& flags) const;

    PhysicsWorld& world_;
    ColliderId capsule_;
    CharacterSettings settings_;
    int lastFlags_ = kCollidedNone;
};

}  // namespace platform
