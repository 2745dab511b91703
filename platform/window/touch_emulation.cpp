/*
 * Turns mouse events into touch phases by running two small state machines, one for the
 * left-button finger and one for the pinch. feed only records what the pointer did and moves the
 * states; update, called once a frame, reports each running touch and steps its state on. This
 * split is what lets a click that starts and ends within one batch of events still show up as
 * Began in one frame and Ended in the next.
 */
#include "platform/window/touch_emulation.h"

#include <algorithm>

namespace platform {

TouchEmulation::TouchEmulation(TouchEmulationSettings settings)
    : settings_(settings), taps_(settings.tapInterval, settings.tapSlop) {}

void TouchEmulation::reset() {
    finger_ = {};
    pinch_ = {};
    touches_.clear();
}

void TouchEmulation::startPinch(Vec2 centre, bool dragged) {
    pinch_ = {};
    pinch_.state = PinchState::Starting;
    pinch_.dragged = dragged;
    pinch_.centre = centre;
    pinch_.distance = settings_.pinchStartDistance;
    pinch_.dragStartY = pinch_.dragY = centre.y;
}

void TouchEmulation::feed(const WindowEvent& e, double time) {
    switch (e.type) {
        case WindowEventType::MouseButtonDown:
            pointer_ = e.position;
            if (e.button == MouseButton::Left && finger_.state == FingerState::Up) {
                finger_.state = FingerState::Pressed;
                finger_.position = finger_.reported = e.position;
                finger_.tapCount = taps_.press(e.position, time);
            } else if (e.button == MouseButton::Right && finger_.state == FingerState::Up &&
                       pinch_.state == PinchState::Idle) {
                startPinch(e.position, true);
            }
            break;
        case WindowEventType::MouseButtonUp:
            pointer_ = e.position;
            if (e.button == MouseButton::Left) {
                // A release before update has seen the press must not skip Began, so it waits in
                // PressedAndReleased.
                if (finger_.state == FingerState::Pressed) {
                    finger_.state = FingerState::PressedAndReleased;
                } else if (finger_.state == FingerState::Held) {
                    finger_.state = FingerState::Released;
                } else {
                    break;
                }
                finger_.position = e.position;
                taps_.release(e.position, time);
            } else if (e.button == MouseButton::Right && pinch_.dragged) {
                // Only noted here: updatePinch reports Ended when it next finds the pinch active,
                // so a quick right click still gets its Began first.
                pinch_.dragReleased = true;
            }
            break;
        case WindowEventType::MouseMoved:
            pointer_ = e.position;
            if (finger_.state == FingerState::Pressed || finger_.state == FingerState::Held)
                finger_.position = e.position;
            if (pinch_.dragged)
                pinch_.dragY = e.position.y;
            break;
        case WindowEventType::MouseWheel: {
            // One gesture at a time: a held finger or a dragged pinch owns the pointer.
            if (finger_.state != FingerState::Up || pinch_.dragged || e.wheel == 0)
                break;
            if (pinch_.state == PinchState::Idle)
                startPinch(e.position, false);
            // Wheel turned again before the end was reported: the same pinch carries on instead of
            // a new one.
            if (pinch_.state == PinchState::Ending)
                pinch_.state = PinchState::Active;
            // One notch at the defaults leaves 40 pixels over 4 frames, 10 a frame. A second notch
            // after the first of those steps makes it 30 + 40 = 70, spread afresh over 4 frames at
            // 17.5 each.
            pinch_.pending += e.wheel * settings_.pinchPerNotch;
            pinch_.framesLeft = std::max(1, settings_.pinchFramesPerNotch);
            break;
        }
        default:
            break;
    }
}

void TouchEmulation::updateFinger() {
    Touch t;
    t.fingerId = kMouseFinger;
    t.tapCount = finger_.tapCount;
    t.position = finger_.position;
    switch (finger_.state) {
        case FingerState::Up:
            return;
        case FingerState::Pressed:
        case FingerState::PressedAndReleased:
            t.phase = TouchPhase::Began;
            finger_.state =
                finger_.state == FingerState::Pressed ? FingerState::Held : FingerState::Released;
            break;
        case FingerState::Held:
            t.deltaPosition = finger_.position - finger_.reported;
            t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
            break;
        case FingerState::Released:
            t.deltaPosition = finger_.position - finger_.reported;
            t.phase = TouchPhase::Ended;
            finger_.state = FingerState::Up;
            break;
    }
    finger_.reported = finger_.position;
    touches_.push_back(t);
}

// A one-notch wheel pinch at the defaults runs Began at 200, Moved at 210, 220, 230 and 240, then
// Ended at 240.
void TouchEmulation::updatePinch() {
    if (pinch_.state == PinchState::Idle)
        return;
    float move = 0;
    TouchPhase phase = TouchPhase::Moved;
    switch (pinch_.state) {
        case PinchState::Idle:
            return;
        case PinchState::Starting:
            phase = TouchPhase::Began;
            pinch_.state = PinchState::Active;
            break;
        case PinchState::Active:
            if (pinch_.dragged) {
                if (pinch_.dragReleased) {
                    phase = TouchPhase::Ended;
                    pinch_.state = PinchState::Idle;
                    break;
                }
                // At the defaults, dragging 50 pixels up gives 250; dragging 190 down would give
                // 10 and is held at the minimum of 20.
                float target =
                    std::max(settings_.pinchMinDistance,
                             settings_.pinchStartDistance + (pinch_.dragY - pinch_.dragStartY));
                move = target - pinch_.distance;
            } else {
                // framesLeft is at least 1 here, since feed sets it with every accepted notch and
                // reaching 0 leaves this state.
                float step = pinch_.pending / static_cast<float>(pinch_.framesLeft);
                float target = std::max(settings_.pinchMinDistance, pinch_.distance + step);
                move = target - pinch_.distance;
                pinch_.pending -= step;
                if (--pinch_.framesLeft <= 0) {
                    pinch_.pending = 0;
                    pinch_.state = PinchState::Ending;
                }
            }
            phase = move == 0 ? TouchPhase::Stationary : TouchPhase::Moved;
            break;
        case PinchState::Ending:
            phase = TouchPhase::Ended;
            pinch_.state = PinchState::Idle;
            pinch_.dragged = false;
            break;
    }
    // Otherwise feed would keep refusing the wheel after a drag has ended.
    if (phase == TouchPhase::Ended)
        pinch_.dragged = false;
    pinch_.distance += move;
    // The centre stays put and the fingers share the change: 10 pixels more moves each one 5
    // outwards.
    Vec2 half{pinch_.distance * 0.5f, 0};
    Vec2 halfMove{move * 0.5f, 0};
    touches_.push_back({kPinchFingerA, pinch_.centre - half, Vec2{} - halfMove, phase, 1});
    touches_.push_back({kPinchFingerB, pinch_.centre + half, halfMove, phase, 1});
}

// The reference points at a member that the next update or a reset clears, so copy the touches to
// keep them.
const std::vector<Touch>& TouchEmulation::update() {
    touches_.clear();
    updateFinger();
    updatePinch();
    return touches_;
}

}  // namespace platform
