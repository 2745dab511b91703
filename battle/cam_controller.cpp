/*
 * Moves and turns the battle camera from keyboard and mouse once a frame. onFrame refreshes the
 * shared speeds from the options, leaves early while the placement grid shows, then picks a time
 * step and applies keys, turning and wheel in that order. The two angles are seeded from the
 * transform at start and kept between frames, and rotateCamera builds the whole rotation from
 * them.
 */
#include "battle/cam_controller.h"

#include "battle/character_placement.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/services/game_options.h"

namespace battle {

// Until the options are read, their defaults, which suit a field of 80 by 60 units.
float CamController::movespeed = platform::GameOptions{}.camMoveSpeed;
float CamController::zoomSpeed = platform::GameOptions{}.camZoomSpeed;
float CamController::mouseSensitivity = platform::GameOptions{}.camMouseSensitivity;
float CamController::clampAngle = platform::GameOptions{}.camClampAngle;

namespace {

// The options menu may change the speeds at any moment; they count from the next frame.
void takeSpeedsFromOptions(platform::Engine& engine) {
    auto* system = engine.system<platform::OptionsSystem>();
    // Until the options have loaded, the static speeds keep their present values.
    if (!system || !system->loaded())
        return;
    const platform::GameOptions& o = system->options();
    CamController::movespeed = o.camMoveSpeed;
    CamController::zoomSpeed = o.camZoomSpeed;
    CamController::mouseSensitivity = o.camMouseSensitivity;
    CamController::clampAngle = o.camClampAngle;
}

}  // namespace

REALM_DESCRIBE(CamController) {
    type.field("rotationY", &CamController::rotationY)
        .field("rotationX", &CamController::rotationX)
        .field("timescale", &CamController::timescale)
        .field("characterPlacer", &CamController::characterPlacer);
}

void CamController::onStart() {
    // A pitch read as 350 becomes -10, so the clamp in rotateCamera works on a range centred on
    // zero.
    platform::Vec3 angles = transform().localEulerAngles();
    rotationY = angles.y;
    // Euler angles come in [0, 360); a pitch above the horizon reads as a small negative angle.
    rotationX = angles.x > 180 ? angles.x - 360 : angles.x;
    characterPlacer = platform::Ref<CharacterPlacement>(engine().findFirst<CharacterPlacement>());
}

void CamController::onFrame() {
    takeSpeedsFromOptions(engine());
    if (CharacterPlacement* placer = characterPlacer.get()) {
        platform::Animator* gridPanel = placer->grid.get();
        if (gridPanel && gridPanel->hasController() && gridPanel->getBool("show"))
            return;
    }
    auto& clock = engine().clock();
    // The step has to be set before rotateCamera runs, as that multiplies by it.
    timescale = clock.speedFactor() == 0 ? 1.0f / 30.0f : clock.frameTime();
    auto& input = engine().input();
    platform::Vec3 move;
    if (input.key("A"))
        move.x -= movespeed;
    if (input.key("D"))
        move.x += movespeed;
    if (input.key("W"))
        move.y += movespeed;
    if (input.key("S"))
        move.y -= movespeed;
    // Opposite keys cancel out and skip the move, while W with D adds up to about 1.41 times the
    // speed of W alone.
    if (!(move == platform::Vec3{}))
        transform().translate(transform().transformDirection(move * timescale));
    if (input.mouseButton(2))
        rotateCamera(input.axis("Mouse X"), -input.axis("Mouse Y"));
    float scroll = input.axis("Mouse ScrollWheel");
    if (scroll != 0)
        transform().translate(transform().forward() * (scroll * zoomSpeed * timescale));
}

void CamController::rotateCamera(float mouseX, float mouseY) {
    rotationY += mouseSensitivity * mouseX * timescale;
    // Only the pitch is limited: with a clampAngle of 80, a pitch of 75 turned by 10 stops at 80.
    // The yaw may grow freely.
    rotationX =
        platform::clamp(rotationX + mouseSensitivity * mouseY * timescale, -clampAngle, clampAngle);
    transform().setLocalRotation(platform::Quat::fromEuler(rotationX, rotationY, 0));
}

}  // namespace battle
