#include "hero/mobile_arpg_player_move.h"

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
        .field("minMultiInputTouchWaitTime", &MobileARPGPlayerMove::minMultiInputTouchWaitTime);
    type.operation("Stop", &MobileARPGPlayerMove::Stop)
        .operation("Go", &MobileARPGPlayerMove::Go)
        .operation("Magic", &MobileARPGPlayerMove::Magic);
}

void MobileARPGPlayerMove::Stop() {
    moveSpeed = 0;
}
void MobileARPGPlayerMove::Go() {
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
    if (guiPositionsXFromRight.size() != guiPositions.size()) {
        platform::log::warning(repaired);
        guiPositionsXFromRight.assign(guiPositions.size(), hero::Flag{});
    }
    if (guiPositionsYFromBottom.size() != guiPositions.size()) {
        platform::log::warning(repaired);
        guiPositionsYFromBottom.assign(guiPositions.size(), hero::Flag{});
    }
}

void MobileARPGPlayerMove::setRun(bool running) {
    if (platform::Animator* a = animator_.get())
        a->setBool("run", running);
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
    if (hero::isTouchInGUI(point, guiPositions, guiPositionsXFromRight, guiPositionsYFromBottom,
                           screen))
        return;
    // A press on a shown widget belongs to the interface, whatever the areas say: on a screen
    // of another size than the areas were measured for they do not match the panels.
    if (auto* widgets = engine().system<platform::WidgetSystem>();
        widgets && widgets->pointerOverInterface(point))
        return;
    if (engine().clock().time() - lastMultiInputTouch <= minMultiInputTouchWaitTime)
        return;
    buttonDown = true;
    platform::Camera* camera = myCamera ? myCamera->getComponent<platform::Camera>() : nullptr;
    if (!camera)
        camera = platform::Camera::main(engine());
    if (!camera)
        return;
    myCamera = camera->object().ref();
    platform::Ray ray = camera->screenPointToRay(point);
    auto hit = platform::Physics::raycast(engine(), ray.origin, ray.direction, rayCastDisntance,
                                          static_cast<uint32_t>(layerMask));
    if (!hit)
        return;
    platform::Vec3 here = transform().position();
    currentMoveToPos = {hit->point.x, here.y, hit->point.z};
    if (platform::distance(here, currentMoveToPos) > distanceError)
        hasTargetPosition = true;
}

void MobileARPGPlayerMove::onFrame() {
    readTouches();
    platform::CharacterController* body = controller();
    if (!body)
        return;
    float dt = engine().clock().frameTime();
    if (body->isGrounded())
        verticalSpeed = 0;
    else
        verticalSpeed -= gravity * dt;
    platform::Vec3 here = transform().position();
    currentMoveToPos.y = here.y;

    if (hasTargetPosition) {
        platform::Vec3 toTarget = currentMoveToPos - here;
        if (toTarget.lengthSquared() > 1e-8f) {
            platform::Quat facing = platform::Quat::lookRotation(toTarget.normalized());
            transform().setRotation(
                platform::Quat::slerp(transform().rotation(), facing, dt * rotationSpeed));
        }
        platform::Vec3 fall{0, verticalSpeed, 0};
        platform::Vec3 step = transform().forward() * (static_cast<float>(moveSpeed) * dt);
        collisionFlags = body->Move(step + fall);
        setRun(true);
        if (collisionFlags == kWallOnGround) {
            hasTargetPosition = false;
            body->Move(-step + fall);
            setRun(false);
        }
        if (platform::distance(transform().position(), currentMoveToPos) <= distanceError &&
            !buttonDown) {
            hasTargetPosition = false;
            setRun(false);
        }
    } else if (verticalSpeed != 0) {
        collisionFlags = body->Move({0, verticalSpeed, 0});
    }
}
