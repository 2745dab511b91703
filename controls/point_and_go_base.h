#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace platform {
class Animator;
class CharacterController;
}  // namespace platform

// The settings and state of the characters that run to a point the player picks on the ground,
// as the map hero has them.
class PointAndGoBase : public platform::Behaviour {
public:
    int moveSpeed = 8;
    int rotationSpeed = 8;
    float distanceError = 0.5f;
    float gravity = 0.4f;
    float rayCastDisntance = 500;
    // The layers the ray ignores; inverted once at set-up into the layers it tests.
    int layerMask = 1 << 7;

    platform::Vec3 currentMoveToPos;
    bool hasTargetPosition = false;
    bool buttonDown = false;
    float verticalSpeed = 0;
    int collisionFlags = 0;
    platform::ObjectRef myCamera;

    // Runs to the point as given (its height kept), if it is farther than distanceError.
    void MoveToPosition(platform::Vec3 target);
    // Puts the character there at once.
    void TeleportToPosition(platform::Vec3 target);

protected:
    // Inverts the mask and looks up the camera, the controller and the animator.
    void setUp();
    // Aims at the ground under the screen point, at the character's own height (or the hit's
    // height when `keepHeight`); `buttonDown` is set for the frame either way.
    void steerAt(platform::Vec2 screenPoint, bool keepHeight = false);
    // One frame of running toward the target under gravity.
    void run();
    platform::CharacterController* body() const;
    platform::Animator* animator() const { return animator_.get(); }

    template <class T>
    static void describePointAndGo(platform::TypeBuilder<T>& type) {
        type.field("moveSpeed", &PointAndGoBase::moveSpeed)
            .field("rotationSpeed", &PointAndGoBase::rotationSpeed)
            .field("distanceError", &PointAndGoBase::distanceError)
            .field("gravity", &PointAndGoBase::gravity)
            .field("rayCastDisntance", &PointAndGoBase::rayCastDisntance)
            .field("layerMask", &PointAndGoBase::layerMask);
    }

private:
    platform::Ref<platform::Animator> animator_;
};
