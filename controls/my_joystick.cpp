#include "controls/my_joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/widget_system.h"

REALM_DESCRIBE(MyJoystick) {
    type.field("touchPad", &MyJoystick::touchPad)
        .field("touchZone", &MyJoystick::touchZone)
        .field("deadZone", &MyJoystick::deadZone)
        .field("normalize", &MyJoystick::normalize)
        .field("gui", &MyJoystick::gui);
    type.operation("ResetJoystick", &MyJoystick::ResetJoystick)
        .operation("Disable", &MyJoystick::Disable);
}

namespace {

// With a dead zone of 0.2, 0.1 gives 0, and -0.6 gives -0.5 when normalized or stays -0.6 when
// not. Normalizing stretches what is left back to the full range; a dead zone of 1 is kept out of
// the division.
float applyDeadZone(float value, float deadZone, bool normalize) {
    float size = std::fabs(value);
    if (size < deadZone)
        return 0;
    if (normalize && deadZone < 1)
        return std::copysign((size - deadZone) / (1 - deadZone), value);
    return value;
}

}  // namespace

// Takes the nearest canvas at or above the image. The result is always positive because
// setImageRect() divides by it.
float MyJoystick::canvasScale() const {
    platform::Object* image = gui ? &gui->object() : nullptr;
    for (platform::Object* o = image; o; o = o->parent()) {
        if (auto* canvas = o->getComponent<platform::Canvas>()) {
            const platform::Input& input = engine().input();
            float scale = canvas->scaleFor(
                {static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight())},
                engine().config().screenDensity);
            return scale > 0 ? scale : 1;
        }
    }
    return 1;
}

JoystickRect MyJoystick::imageRect() const {
    return knob_;
}

// Moves the RectTransform by the pixel offset from the start layout, converted to canvas units: 30
// pixels at scale 2 shift it by 15. The pixel rectangle is stored first, so imageRect() is right
// even without a RectTransform.
void MyJoystick::setImageRect(const JoystickRect& r) {
    knob_ = r;
    platform::RectTransform* rect =
        gui ? gui->object().getComponent<platform::RectTransform>() : nullptr;
    if (!rect)
        return;
    float s = canvasScale();
    rect->anchoredPosition = {anchored_.x + (r.x - laidOut_.x) / s,
                              anchored_.y + (r.y - laidOut_.y) / s};
}

void MyJoystick::setOpacity(float opacity) {
    if (gui)
        gui->color.a = opacity;
}

JoystickRect MyJoystick::getBoundary() const {
    return {guiBoundary.min.x, guiBoundary.min.y, guiBoundary.max.x - guiBoundary.min.x,
            guiBoundary.max.y - guiBoundary.min.y};
}

// Called by the joystick that has just claimed the finger; one holding a different finger is left
// alone.
void MyJoystick::LatchedFinger(int fingerId) {
    if (lastFingerId == fingerId)
        ResetJoystick();
}

// The tap count and its window are left as they are, so lifting the finger between two taps does
// not break a double tap.
void MyJoystick::ResetJoystick() {
    setImageRect(defaultRect);
    lastFingerId = -1;
    position = {};
    fingerDownPos = {};
    if (touchPad)
        setOpacity(kPadRestOpacity);
}

void MyJoystick::Disable() {
    object().setActive(false);
    enumeratedJoysticks = false;
}

void MyJoystick::onRemoved() {
    // The list may hold this joystick: collect it again rather than read a removed one.
    enumeratedJoysticks = false;
    joysticks.clear();
}

void MyJoystick::onStart() {
    if (!gui) {
        platform::log::error("MyJoystick on '" + object().path() +
                             "' has no image (gui); give it an Image with a RectTransform");
        setEnabled(false);
        return;
    }
    // The rectangle, moved by the object's position read as a fraction of the screen.
    const platform::Input& input = engine().input();
    platform::Vec3 at = transform().localPosition();
    auto* rect = gui->object().getComponent<platform::RectTransform>();
    if (auto* widgets = engine().system<platform::WidgetSystem>(); widgets && rect) {
        // Brings the layout up to date before the rectangle is read below; every later position is
        // measured from it.
        widgets->refresh();
        const platform::ScreenRect& r = rect->screenRect();
        laidOut_ = {r.x, r.y, r.width, r.height};
        anchored_ = rect->anchoredPosition;
    }
    knob_ = laidOut_;
    defaultRect = laidOut_;
    defaultRect.x += at.x * static_cast<float>(input.screenWidth());
    defaultRect.y += at.y * static_cast<float>(input.screenHeight());
    // The x and y are now part of defaultRect as pixels (0.1 on a 1280 wide screen is 128), so
    // they are cleared and only z stays.
    transform().setLocalPosition({0, 0, at.z});
    setImageRect(defaultRect);

    // The corner may move a quarter of the size each way. For x = 40 and width 100 the offset is
    // 25, the box runs from 15 to 65 and guiCenter.x is 65.
    if (!touchPad) {
        guiTouchOffset = {defaultRect.width * 0.25f, defaultRect.height * 0.25f};
        guiCenter = {defaultRect.x + guiTouchOffset.x, defaultRect.y + guiTouchOffset.y};
        guiBoundary.min = {defaultRect.x - guiTouchOffset.x, defaultRect.y - guiTouchOffset.y};
        guiBoundary.max = {defaultRect.x + guiTouchOffset.x, defaultRect.y + guiTouchOffset.y};
    } else {
        // With a sprite the pad is the image itself; without one the touchZone field is used as
        // set.
        if (!gui->sprite.empty())
            touchZone = defaultRect;
        setOpacity(kPadRestOpacity);
    }
}

bool MyJoystick::fingerForSticks(int fingerId) {
    // A finger may slide from one stick onto another: any stick's finger is every stick's.
    if (platform::touchFor(engine(), fingerId, gui->object()))
        return true;
    for (const auto& other : joysticks)
        if (MyJoystick* j = other.get();
            j && j != this && j->gui && platform::touchFor(engine(), fingerId, j->gui->object()))
            return true;
    return false;
}

void MyJoystick::followTouch(const platform::Touch& touch) {
    tapCount = std::max(tapCount, touch.tapCount);
    if (touchPad) {
        // Half the zone's size is full deflection: in a zone 200 wide, a finger 50 to the right of
        // where it came down gives 0.5. A zone without area is skipped to avoid dividing by zero.
        float halfWidth = touchZone.width * 0.5f, halfHeight = touchZone.height * 0.5f;
        if (halfWidth > 0 && halfHeight > 0)
            position = {platform::clamp((touch.position.x - fingerDownPos.x) / halfWidth, -1, 1),
                        platform::clamp((touch.position.y - fingerDownPos.y) / halfHeight, -1, 1)};
    } else {
        JoystickRect knob = imageRect();
        // The knob's middle goes under the finger, so a finger put down on the middle of a
        // knob at rest reads (0, 0).
        knob.x = platform::clamp(touch.position.x - knob.width * 0.5f, guiBoundary.min.x,
                                 guiBoundary.max.x);
        knob.y = platform::clamp(touch.position.y - knob.height * 0.5f, guiBoundary.min.y,
                                 guiBoundary.max.y);
        setImageRect(knob);
    }
    // Comes after the move, so the frame in which the finger lifts already ends with the joystick
    // at rest.
    if (touch.phase == platform::TouchPhase::Ended || touch.phase == platform::TouchPhase::Canceled)
        ResetJoystick();
}

void MyJoystick::onFrame() {
    if (!enumeratedJoysticks) {
        joysticks.clear();
        for (MyJoystick* j : engine().findAll<MyJoystick>())
            joysticks.emplace_back(j);
        enumeratedJoysticks = true;
    }
    if (tapTimeWindow > 0)
        tapTimeWindow -= engine().clock().frameTime();
    else
        tapCount = 0;

    // Every finger, those the interface took included: the stick is on the interface itself,
    // and takes a finger that came down on it or on the open ground, not on another panel.
    const std::vector<platform::Touch>& touches = engine().input().everyTouch();
    if (touches.empty()) {
        ResetJoystick();
    } else {
        for (const platform::Touch& touch : touches) {
            bool claims = (touchPad ? touchZone.contains(touch.position)
                                    : imageRect().contains(touch.position)) &&
                          fingerForSticks(touch.fingerId);
            if (claims && lastFingerId != touch.fingerId) {
                if (touchPad) {
                    setOpacity(kPadHeldOpacity);
                    fingerDownPos = touch.position;
                }
                lastFingerId = touch.fingerId;
                if (tapTimeWindow > 0) {
                    ++tapCount;
                } else {
                    tapCount = 1;
                    tapTimeWindow = tapTimeDelta;
                }
                for (const auto& other : joysticks)
                    if (MyJoystick* j = other.get(); j && j != this)
                        j->LatchedFinger(touch.fingerId);
            }
            if (lastFingerId == touch.fingerId)
                followTouch(touch);
        }
    }
    if (!touchPad) {
        JoystickRect knob = imageRect();
        if (guiTouchOffset.x > 0 && guiTouchOffset.y > 0)
            position = {(knob.x + guiTouchOffset.x - guiCenter.x) / guiTouchOffset.x,
                        (knob.y + guiTouchOffset.y - guiCenter.y) / guiTouchOffset.y};
    }
    position.x = applyDeadZone(position.x, deadZone.x, normalize);
    position.y = applyDeadZone(position.y, deadZone.y, normalize);
}
