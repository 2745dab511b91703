#pragma once

#include <vector>

#include "hero/screen_areas.h"
#include "platform/core/behaviour.h"

namespace platform {
class Animator;
class CharacterController;
}  // namespace platform

// The hero on the campaign map: a touch on the ground sends it running there, a finger held
// down keeps steering it, and touches on the interface are left alone. Other behaviours freeze
// it (Stop) and release it (Go).
class MobileARPGPlayerMove : public platform::Behaviour {
    REALM_BEHAVIOUR(MobileARPGPlayerMove)
public:
    int moveSpeed = 8;
    int rotationSpeed = 8;
    float distanceError = 0.5f;
    float gravity = 0.4f;
    float rayCastDisntance = 500;
    // The layers the touch ray ignores; inverted once at creation into the layers it tests.
    int layerMask = 1 << 7;
    std::vector<hero::ScreenArea> guiPositions;
    std::vector<hero::Flag> guiPositionsXFromRight;
    std::vector<hero::Flag> guiPositionsYFromBottom;
    // The screen width the areas were measured on; 0 takes them as this screen's pixels.
    float guiReferenceWidth = 0;
    float minMultiInputTouchWaitTime = 0.8f;

    platform::Vec3 currentMoveToPos;
    bool hasTargetPosition = false;
    bool buttonDown = false;
    float verticalSpeed = 0;
    float lastMultiInputTouch = 0;
    int collisionFlags = 0;
    platform::ObjectRef myCamera;

    static constexpr int kReleasedSpeed = 14;
    // Side contact together with ground contact: walking into a wall on the ground.
    static constexpr int kWallOnGround = 5;

    void Stop();
    void Go();
    void Magic();
    bool IsGrounded() const;

    void onCreated() override;
    void onFrame() override;

private:
    void readTouches();
    platform::CharacterController* controller() const;
    platform::Ref<platform::Animator> animator_;
};
