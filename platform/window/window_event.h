#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace platform {

enum class WindowEventType {
    Quit,
    Resized,
    KeyDown,
    KeyUp,
    MouseMoved,
    MouseButtonDown,
    MouseButtonUp,
    MouseWheel,
    FingerDown,
    FingerMoved,
    FingerUp,
    Paused,   // the app went to the background or the window was minimised
    Resumed,  // back in front
};

enum class MouseButton { Left = 1, Middle = 2, Right = 3, Other = 0 };

// One thing that happened to the window. Positions are in window pixels with the origin at the
// bottom left, x right and y up, as the game reads screen points.
struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    int key = 0;          // SDL keycode (SDLK_a, SDLK_ESCAPE, ...) for key events
    bool repeat = false;  // a key held down repeating
    int width = 0;        // Resized
    int height = 0;       // Resized
    Vec2 position;        // mouse and finger events
    Vec2 delta;           // mouse motion and finger motion, y up
    MouseButton button = MouseButton::Other;
    int clicks = 0;        // as the system counted them, for button events
    float wheel = 0;       // wheel notches, positive away from the user
    int64_t fingerId = 0;  // the system's finger id, for finger events
};

}  // namespace platform
