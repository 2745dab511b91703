#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/field_codec.h"
#include "platform/core/input.h"
#include "platform/widgets/image.h"

// A rectangle in screen pixels with the origin at the bottom left.
struct JoystickRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(platform::Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    static void describe(platform::RecordBuilder<JoystickRect>& r) {
        r.field("x", &JoystickRect::x)
            .field("y", &JoystickRect::y)
            .field("width", &JoystickRect::width)
            .field("height", &JoystickRect::height);
    }
};

// The box within which a knob's corner may move.
struct Boundary {
    platform::Vec2 min;
    platform::Vec2 max;
};

// A touch joystick drawn as a screen image. A finger on it gives `position` in [-1, 1] on each
// axis: in knob mode the image follows the finger within a small box, in touch-pad mode the
// value is the finger's offset from where it came down. A finger holds one joystick at most.
//
// The image's pixel rectangle is where the interface lays out its RectTransform, moved by the
// object's position read as a fraction of the screen.
class MyJoystick : public platform::Behaviour {
    REALM_BEHAVIOUR(MyJoystick)
public:
    // Shared by every joystick of the scene.
    static inline std::vector<platform::Ref<MyJoystick>> joysticks;
    static inline bool enumeratedJoysticks = false;
    static inline float tapTimeDelta = 0.3f;

    bool touchPad = false;
    JoystickRect touchZone;
    platform::Vec2 deadZone;
    bool normalize = false;

    platform::Vec2 position;
    int tapCount = 0;
    int lastFingerId = -1;
    float tapTimeWindow = 0;
    platform::Vec2 fingerDownPos;
    platform::Ref<platform::Image> gui;
    JoystickRect defaultRect;
    Boundary guiBoundary;
    platform::Vec2 guiTouchOffset;
    platform::Vec2 guiCenter;

    static constexpr float kPadRestOpacity = 0.15f;
    static constexpr float kPadHeldOpacity = 0.3f;

    bool IsFingerDown() const { return lastFingerId != -1; }
    void LatchedFinger(int fingerId);
    void ResetJoystick();
    void Disable();
    JoystickRect getBoundary() const;

    // The image's rectangle in screen pixels as it stands.
    JoystickRect imageRect() const;

    void onStart() override;
    void onFrame() override;
    void onRemoved() override;

private:
    void setImageRect(const JoystickRect& rect);
    void setOpacity(float opacity);
    void followTouch(const platform::Touch& touch);
    bool fingerForSticks(int fingerId);
    float canvasScale() const;

    JoystickRect knob_;        // the image's rectangle now
    JoystickRect laidOut_;     // where the interface laid the image out at start
    platform::Vec2 anchored_;  // its RectTransform's position then
};
