#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Positions are screen pixels with the origin at the bottom left.
struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// Keys by name: letters "A".."Z", digits "0".."9", "Escape", "Space", "Return", "Tab",
// "Backspace", "Up", "Down", "Left", "Right", "LeftShift", "LeftControl", "LeftAlt", "F1".."F12".
using KeyName = std::string;

// Everything the input looks like during one frame; filled by an input source.
struct InputState {
    std::vector<Touch> touches;
    Vec2 mousePosition;
    Vec2 mouseDelta;
    float mouseWheel = 0;
    bool mouseHeld[3] = {false, false, false};
    bool mouseDown[3] = {false, false, false};
    bool mouseUp[3] = {false, false, false};
    std::set<KeyName, std::less<>> keysHeld, keysDown, keysUp;
    std::map<std::string, float, std::less<>> axes;
    int screenWidth = 1920;
    int screenHeight = 1080;
    bool mousePresent = false;  // a real mouse (desktop); touch devices have none
};

// Where the input comes from: a window's events or a script.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Fills the state for the frame that starts at `time` (unscaled seconds since the start).
    virtual void sample(InputState& state, double time) = 0;
};

// The world's view of the input: a touch or a mouse press that began on the interface belongs
// to the interface for as long as it lasts, so the accessors below leave it out. The interface
// itself (and controls drawn on it that read fingers, such as joysticks) reads `state()` or
// `everyTouch()`, which hold everything.
class Input {
public:
    const InputState& state() const { return state_; }
    InputState& mutableState() { return state_; }

    // Touches, presses and the wheel that the interface did not take.
    int touchCount() const;
    const Touch& touch(int index) const;
    Vec2 mousePosition() const { return state_.mousePosition; }
    bool mouseButton(int button) const {
        return inRange(button) && !mouseClaimed_[button] && state_.mouseHeld[button];
    }
    bool mouseButtonDown(int button) const {
        return inRange(button) && !mouseClaimed_[button] && state_.mouseDown[button];
    }
    bool mouseButtonUp(int button) const {
        return inRange(button) && !mouseClaimed_[button] && state_.mouseUp[button];
    }
    const std::vector<Touch>& everyTouch() const { return state_.touches; }

    // The interface takes a finger, a mouse button or this frame's wheel turn. A finger's claim
    // ends when it is gone from the touches; a button's once it is neither held nor let go.
    void claimTouch(int fingerId);
    void unclaimTouch(int fingerId);
    bool touchClaimed(int fingerId) const;
    void claimMouseButton(int button);
    bool mouseButtonClaimed(int button) const { return inRange(button) && mouseClaimed_[button]; }
    void claimWheel() { wheelClaimed_ = true; }
    // Drops the claims of fingers and buttons that are over; called once the frame's input is in.
    void settleClaims();
    bool key(std::string_view name) const { return state_.keysHeld.count(name) > 0; }
    bool keyDown(std::string_view name) const { return state_.keysDown.count(name) > 0; }
    bool keyUp(std::string_view name) const { return state_.keysUp.count(name) > 0; }
    // Named axes: "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel",
    // "Fire1", "Fire2", "Fire3", "Jump"; 0 when not moved.
    float axis(std::string_view name) const;
    int screenWidth() const { return state_.screenWidth; }
    int screenHeight() const { return state_.screenHeight; }
    bool mousePresent() const { return state_.mousePresent; }

private:
    static bool inRange(int button) { return button >= 0 && button < 3; }
    InputState state_;
    std::vector<int> claimedFingers_;
    bool mouseClaimed_[3] = {false, false, false};
    bool wheelClaimed_ = false;
};

}  // namespace platform
