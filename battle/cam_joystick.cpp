#include "battle/cam_joystick.h"

#include "platform/core/engine.h"
#include "platform/widgets/image.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/widget_system.h"

namespace battle {

REALM_DESCRIBE(CamJoystick) {
    type.field("center", &CamJoystick::center)
        .field("radius", &CamJoystick::radius)
        .field("deadZone", &CamJoystick::deadZone)
        .field("moveSpeed", &CamJoystick::moveSpeed)
        .field("cameraObject", &CamJoystick::cameraObject)
        .field("yieldTo", &CamJoystick::yieldTo);
}

bool CamJoystick::coveredByPanel(const platform::ScreenRect& drawn) const {
    for (const platform::ObjectRef& ref : yieldTo) {
        platform::Object* panel = ref.get();
        if (!panel || !panel->activeInHierarchy())
            continue;
        auto* rect = panel->getComponent<platform::RectTransform>();
        if (!rect)
            continue;
        const platform::ScreenRect& over = rect->screenRect();
        // The comparisons are strict, so a panel that only touches the edge does not cover: a
        // stick from 100 to 300 is free of a panel starting at 300.
        if (over.x < drawn.xMax() && drawn.x < over.xMax() && over.y < drawn.yMax() &&
            drawn.y < over.yMax())
            return true;
    }
    return false;
}

void CamJoystick::showStick(bool shown) {
    for (auto* image : object().getComponentsInChildren<platform::Image>(true)) {
        if (image->enabled() != shown)
            image->setEnabled(shown);
    }
}

void CamJoystick::onFrame() {
    auto& input = engine().input();
    direction_ = {};
    // The touch area follows the drawn joystick, wherever the layout puts it on this screen.
    if (auto* rect = object().getComponent<platform::RectTransform>();
        rect && rect->screenRect().width > 0) {
        const platform::ScreenRect& drawn = rect->screenRect();
        center = {drawn.x + drawn.width / 2, drawn.y + drawn.height / 2};
        radius = drawn.width / 2;
        bool covered = coveredByPanel(drawn);
        showStick(!covered);
        if (covered) {
            finger_ = -1;
            return;
        }
    }
    bool held = false;
    // The stick is drawn on the interface: it follows a finger that came down on it (or on the
    // open field), never one another panel took.
    for (const platform::Touch& touch : input.everyTouch()) {
        if (!platform::touchFor(engine(), touch.fingerId, object()))
            continue;
        bool ended = touch.phase == platform::TouchPhase::Ended ||
                     touch.phase == platform::TouchPhase::Canceled;
        if (finger_ < 0 && touch.phase == platform::TouchPhase::Began &&
            (touch.position - center).length() <= radius)
            finger_ = touch.fingerId;
        if (touch.fingerId != finger_)
            continue;
        if (ended) {
            finger_ = -1;
            break;
        }
        held = true;
        platform::Vec2 offset = (touch.position - center) * (1.0f / radius);
        float length = offset.length();
        if (length > 1)
            offset = offset * (1.0f / length);
        if (length >= deadZone)
            direction_ = offset;
    }
    if (!held)
        return;
    platform::Object* camera = cameraObject.get();
    if (!camera)
        camera = engine().findWithTag("MainCamera");
    if (!camera)
        return;
    // Unscaled time: the camera moves while the game is paused, as on the desktop.
    float dt = engine().clock().speedFactor() == 0 ? 1.0f / 30.0f : engine().clock().frameTime();
    platform::Vec3 right = camera->transform().right(), forward = camera->transform().forward();
    right.y = 0;
    forward.y = 0;
    camera->transform().translate(
        (right.normalized() * direction_.x + forward.normalized() * direction_.y) *
        (moveSpeed * dt));
}

}  // namespace battle
