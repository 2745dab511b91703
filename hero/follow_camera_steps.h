#pragma once

#include <vector>

#include "platform/core/object_ref.h"

namespace platform {
class Engine;
class Transform;
}  // namespace platform

// What every camera that follows the hero does after the frame: turning after the hero's
// heading, sitting behind and above it, and fading what stands in between.
namespace hero {

struct FollowView {
    float camXAngle = 0;
    float rotationDamping = 0;
    float startingDistance = 0;
    float targetHeight = 0;
};

// Turns the camera toward the target's yaw the shorter way, places it behind the target at the
// view's distance and pitch, raised by the target height, and aims it at the raised target.
void followTarget(platform::Transform& camera, const platform::Transform& target,
                  const FollowView& view, float dt);

struct SeeThrough {
    float maxDistance = 0;
    float alpha = 0;
    const std::vector<int>& layersToTransparent;
    platform::ObjectRef& prevHit;
};

// Fades the object of a listed layer that the ray from the camera to the target meets, and
// brings the one faded before back to plain white.
void seeThrough(platform::Engine& engine, const platform::Transform& camera,
                const platform::Transform& target, const SeeThrough& fade);

}  // namespace hero
