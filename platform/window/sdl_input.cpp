/*
 * Gathers window events between frames and turns them into the input state the engine reads. feed
 * applies a batch in order, updating held keys and buttons, collecting edges, motion and wheel,
 * and passing each event on to the mouse emulation and the real fingers. sample then copies that
 * out, merges both sources of touches, smooths the keyboard axes and clears what belongs to one
 * frame. Several feeds may add up before a sample, but a second sample without new events sees no
 * edges or motion.
 */
#include "platform/window/sdl_input.h"

#include <algorithm>
#include <cmath>

#include "platform/window/key_names.h"

namespace platform {

namespace {

// Maps a button to its slot in the three-element button arrays; anything else gives -1, which
// callers must check before indexing.
int buttonIndex(MouseButton b) {
    switch (b) {
        case MouseButton::Left:
            return 0;
        case MouseButton::Right:
            return 1;
        case MouseButton::Middle:
            return 2;
        default:
            return -1;
    }
}

// Moves a smoothed axis towards its keys' target the way desktop games expect: quickly
// towards the key held, snapping through zero when reversing.
float smoothAxis(float current, float target, float dt) {
    // Reversing from 0.5 towards -1 gives a negative product, so the axis restarts from 0. With no
    // key held the target is 0, the product is 0 and the axis glides back instead.
    if (target != 0 && current * target < 0)
        current = 0;
    // At a rate of 3 and a frame of 1/60 s the step is 0.05, so a full swing from 0 to 1 takes
    // about 20 frames.
    float rate = target != 0 ? SdlInput::kAxisSensitivity : SdlInput::kAxisGravity;
    return moveTowards(current, target, rate * dt);
}

}  // namespace

SdlInput::SdlInput(TouchEmulationSettings emulation) : emulation_(emulation) {}

void SdlInput::setScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void SdlInput::press(const std::string& key, bool down) {
    if (key.empty())
        return;
    // Only a real change of state makes an edge: a second down for a held key, or an up for a key
    // not held, changes nothing. A key tapped between two samples lands in both down_ and up_ and
    // is no longer held.
    if (down) {
        if (held_.insert(key).second)
            down_.insert(key);
    } else if (held_.erase(key)) {
        up_.insert(key);
    }
}

void SdlInput::releaseAll() {
    for (const std::string& k : held_)
        up_.insert(k);
    held_.clear();
    for (int b = 0; b < 3; ++b) {
        if (buttonHeld_[b])
            buttonUp_[b] = true;
        buttonHeld_[b] = false;
    }
    emulation_.reset();
    fingers_.reset();
}

void SdlInput::feed(const std::vector<WindowEvent>& events, double time) {
    for (const WindowEvent& e : events) {
        switch (e.type) {
            case WindowEventType::KeyDown:
                if (!e.repeat)
                    press(keyName(e.key), true);
                break;
            case WindowEventType::KeyUp:
                press(keyName(e.key), false);
                break;
            case WindowEventType::MouseMoved:
                mouse_ = e.position;
                mouseDelta_ = mouseDelta_ + e.delta;
                break;
            case WindowEventType::MouseButtonDown:
            case WindowEventType::MouseButtonUp: {
                mouse_ = e.position;
                int b = buttonIndex(e.button);
                if (b < 0)
                    break;
                bool down = e.type == WindowEventType::MouseButtonDown;
                if (down && !buttonHeld_[b])
                    buttonDown_[b] = true;
                if (!down && buttonHeld_[b])
                    buttonUp_[b] = true;
                buttonHeld_[b] = down;
                break;
            }
            case WindowEventType::MouseWheel:
                wheel_ += e.wheel;
                break;
            case WindowEventType::Resized:
                setScreenSize(e.width, e.height);
                break;
            case WindowEventType::Paused:
                releaseAll();
                break;
            default:
                break;
        }
        emulation_.feed(e, time);
        fingers_.feed(e, time);
    }
}

// Opposite keys cancel to 0, and holding both keys of one side still counts once.
float SdlInput::keyAxis(const char* negativeA, const char* negativeB, const char* positiveA,
                        const char* positiveB) const {
    float v = 0;
    if (held_.count(negativeA) || held_.count(negativeB))
        v -= 1;
    if (held_.count(positiveA) || held_.count(positiveB))
        v += 1;
    return v;
}

void SdlInput::sample(InputState& state, double time) {
    // The first sample has no earlier time (lastSample_ starts at -1) and a clock that runs
    // backwards gives 0, so the axes do not jump.
    float dt = lastSample_ < 0 ? 0.0f : static_cast<float>(std::max(0.0, time - lastSample_));
    lastSample_ = time;

    state.keysHeld = held_;
    state.keysDown = std::move(down_);
    state.keysUp = std::move(up_);
    // A moved-from set is valid but its content is unspecified, so it is cleared before the next
    // events.
    down_.clear();
    up_.clear();
    for (int b = 0; b < 3; ++b) {
        state.mouseHeld[b] = buttonHeld_[b];
        state.mouseDown[b] = buttonDown_[b];
        state.mouseUp[b] = buttonUp_[b];
        buttonDown_[b] = buttonUp_[b] = false;
    }
    state.mousePosition = mouse_;
    state.mouseDelta = mouseDelta_;
    state.mouseWheel = wheel_;
    state.mousePresent = true;  // a desktop window always has a pointer
    state.screenWidth = width_;
    state.screenHeight = height_;

    // Emulated touches go first so their finger ids can be handed to the real fingers as reserved.
    const std::vector<Touch>& emulated = emulation_.update();
    std::vector<int> reserved;
    for (const Touch& t : emulated)
        reserved.push_back(t.fingerId);
    const std::vector<Touch>& real = fingers_.update(reserved);
    state.touches = emulated;
    state.touches.insert(state.touches.end(), real.begin(), real.end());
    std::sort(state.touches.begin(), state.touches.end(),
              [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });

    horizontal_ = smoothAxis(horizontal_, keyAxis("A", "Left", "D", "Right"), dt);
    vertical_ = smoothAxis(vertical_, keyAxis("S", "Down", "W", "Up"), dt);
    auto held = [&](const char* key) { return held_.count(key) > 0; };
    state.axes["Horizontal"] = horizontal_;
    state.axes["Vertical"] = vertical_;
    state.axes["Mouse X"] = mouseDelta_.x * kMouseAxisPerPixel;
    state.axes["Mouse Y"] = mouseDelta_.y * kMouseAxisPerPixel;
    state.axes["Mouse ScrollWheel"] = wheel_ * kScrollPerNotch;
    state.axes["Fire1"] =
        buttonHeld_[0] || held("LeftControl") || held("RightControl") ? 1.0f : 0.0f;
    state.axes["Fire2"] = buttonHeld_[1] || held("LeftAlt") || held("RightAlt") ? 1.0f : 0.0f;
    state.axes["Fire3"] = buttonHeld_[2] || held("LeftShift") || held("RightShift") ? 1.0f : 0.0f;
    state.axes["Jump"] = held("Space") ? 1.0f : 0.0f;

    mouseDelta_ = {};
    wheel_ = 0;
}

}  // namespace platform
