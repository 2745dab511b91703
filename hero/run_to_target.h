#pragma once

#include <optional>

#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace platform {
class Animator;
class CharacterController;
class Engine;
class Object;
class Transform;
}  // namespace platform

// The steps every point-and-go character shares: looking up its camera and animator with the
// messages a scene author needs, finding the ground under a screen point, and running to the
// target under gravity.
namespace hero {

// The camera tagged "MainCamera", with an error in the log when the scene has none.
platform::ObjectRef findMainCamera(platform::Engine& engine);
// The first animator on the character or below it; a warning names the character without one.
platform::Animator* findAnimator(platform::Object& character);

// Where a ray from the camera through the screen point meets the layers of `layerMask`.
std::optional<platform::Vec3> groundUnder(platform::Engine& engine, platform::ObjectRef& camera,
                                          platform::Vec2 screenPoint, float distance,
                                          int layerMask);

// The fields of a running character that one frame of running reads and changes.
struct RunToTarget {
    float moveSpeed = 0;
    float rotationSpeed = 0;
    float distanceError = 0;
    float gravity = 0;
    bool buttonDown = false;
    platform::Vec3& currentMoveToPos;
    bool& hasTargetPosition;
    float& verticalSpeed;
    int& collisionFlags;
};

// Side contact together with ground contact: walking into a wall on the ground.
constexpr int kWallOnGround = 5;

// One frame: gravity, turning toward the target, the move with its wall stop, and arrival.
void runToTarget(const RunToTarget& run, platform::Transform& transform,
                 platform::CharacterController& body, platform::Animator* animator, float dt);

}  // namespace hero
