#include "hero/mobile_arpg_player_move.h"

#include "hero/run_to_target.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/widgets/widget_system.h"

REALM_DESCRIBE(MobileARPGPlayerMove) {
    type.field("moveSpeed", &MobileARPGPlayerMove::moveSpeed)
        .field("rotationSpeed", &MobileARPGPlayerMove::rotationSpeed)
        .field("distanceError", &MobileARPGPlayerMove::distanceError)
        .field("gravity", &MobileARPGPlayerMove::gravity)
        .field("rayCastDisntance", &MobileARPGPlayerMove::rayCastDisntance)
        .field("layerMask", &MobileARPGPlayerMove::layerMask)
        .field("guiPositions", &MobileARPGPlayerMove::guiPositions)
        .field("guiPositionsXFromRight", &MobileARPGPlayerMove::guiPositionsXFromRight)
        .field("guiPositionsYFromBottom", &MobileARPGPlayerMove::guiPositionsYFromBottom)
        .field("guiReferenceWidth", &MobileARPGPlayerMove::guiReferenceWidth)
        .field("minMultiInputTouchWaitTime", &MobileARPGPlayerMove::minMultiInputTouchWaitTime);
    type.operation("Stop", &MobileARPGPlayerMove::Stop)
        .operation("Go", &MobileARPGPlayerMove::Go)
        .operation("Magic", &MobileARPGPlayerMove::Magic);
}

void MobileARPGPlayerMove::Stop() {
    // The target is kept, so an interrupted run carries on after Go.
    moveSpeed = 0;
}
void MobileARPGPlayerMove::Go() {
    // Sets 14 whatever moveSpeed was before Stop, the default of 8 included.
    moveSpeed = kReleasedSpeed;
}

void MobileARPGPlayerMove::Magic() {
    if (platform::Animator* a = animator_.get())
        a->play("Magic");
}

platform::CharacterController* MobileARPGPlayerMove::controller() const {
    return object().getComponent<platform::CharacterController>();
}

bool MobileARPGPlayerMove::IsGrounded() const {
    platform::CharacterController* c = controller();
    return c && c->isGrounded();
}

void MobileARPGPlayerMove::onCreated() {
    // Must happen exactly once: the default 1 << 7 becomes a mask of all layers but 7, and a
    // second inversion would leave just layer 7.
    layerMask = ~layerMask;
    if (platform::Camera* camera = platform::Camera::main(engine()))
        myCamera = camera->object().ref();
    if (!myCamera)
        platform::log::error(
            "No main camera, please add camera or set camera to MainCamera in the tag option.");
    if (platform::Animator* a = object().getComponentInChildren<platform::Animator>(true))
        animator_ = platform::Ref<platform::Animator>(a);
    else
        platform::log::warning(std::string("No animator attached to character.") + " The hero '" +
                               object().path() +
                               "' moves without animation; give it or a child an Animator with a "
                               "bool \"run\" and a state \"Magic\".");
    if (!controller())
        platform::log::error("the hero '" + object().path() +
                             "' has no CharacterController; add one so that it can walk");
    const char* repaired =
        "QUI Position lenght does not equal QUI Positions From Right or Bottom lenght. Setting "
        "QUI Positions From Right or Bottom lenght to QUI Position lenght.";
    // Each area needs its own flag. On a mismatch the whole list is replaced: three areas with two
    // flags get three default flags, and the two given are lost.
    if (guiPositionsXFromRight.size() != guiPositions.size()) {
        platform::log::warning(repaired);
        guiPositionsXFromRight.assign(guiPositions.size(), hero::Flag{});
    }
    if (guiPositionsYFromBottom.size() != guiPositions.size()) {
        platform::log::warning(repaired);
        guiPositionsYFromBottom.assign(guiPositions.size(), hero::Flag{});
    }
}

void MobileARPGPlayerMove::readTouches() {
    const platform::Input& input = engine().input();
    buttonDown = false;
    if (input.touchCount() >= 2) {
        lastMultiInputTouch = static_cast<float>(engine().clock().time());
        return;
    }
    if (input.touchCount() != 1)
        return;
    platform::Vec2 point = input.touch(0).position;
    platform::Vec2 screen{static_cast<float>(input.screenWidth()),
                          static_cast<float>(input.screenHeight())};
    float scale = guiReferenceWidth > 0 ? screen.x / guiReferenceWidth : 1.0f;
    // A press on the interface never reaches here: the interface keeps the fingers it took.
    if (hero::isTouchInGUI(point, guiPositions, guiPositionsXFromRight, guiPositionsYFromBottom,
                           screen, scale))
        return;
    if (engine().clock().time() - lastMultiInputTouch <= minMultiInputTouchWaitTime)
        return;
    buttonDown = true;
    auto hit = hero::groundUnder(engine(), myCamera, point, rayCastDisntance, layerMask);
    if (!hit)
        return;
    platform::Vec3 here = transform().position();
    currentMoveToPos = {hit->x, here.y, hit->z};
    if (platform::distance(here, currentMoveToPos) > distanceError)
        hasTargetPosition = true;
}

void MobileARPGPlayerMove::onFrame() {
    readTouches();
    platform::CharacterController* body = controller();
    if (!body)
        return;
    // The last four members are references, so runToTarget writes straight into this object; the
    // values must stay in the struct's order.
    hero::RunToTarget run{static_cast<float>(moveSpeed),
                          static_cast<float>(rotationSpeed),
                          distanceError,
                          gravity,
                          buttonDown,
                          currentMoveToPos,
                          hasTargetPosition,
                          verticalSpeed,
                          collisionFlags};
    hero::runToTarget(run, transform(), *body, animator_.get(), engine().clock().frameTime());
}
