#include "platform/window/event_translation.h"

#include <SDL.h>

namespace platform {

namespace {

MouseButton buttonFrom(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        default:
            return MouseButton::Other;
    }
}

Vec2 flipped(const EventContext& c, int x, int y) {
    if (c.pointScale != 1) {
        return {static_cast<float>(x) * c.pointScale,
                static_cast<float>(c.height - 1) - static_cast<float>(y) * c.pointScale};
    }
    return {static_cast<float>(x), static_cast<float>(c.height - 1 - y)};
}

WindowEvent of(WindowEventType type) {
    WindowEvent e;
    e.type = type;
    return e;
}

}  // namespace

std::optional<WindowEvent> translateEvent(const SDL_Event& event, const EventContext& c) {
    switch (event.type) {
        case SDL_QUIT:
            return of(WindowEventType::Quit);
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            if (c.paused)
                return std::nullopt;
            return of(WindowEventType::Paused);
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            if (!c.paused)
                return std::nullopt;
            return of(WindowEventType::Resumed);
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    WindowEvent e = of(WindowEventType::Resized);
                    e.width = event.window.data1;
                    e.height = event.window.data2;
                    return e;
                }
                case SDL_WINDOWEVENT_HIDDEN:
                    if (c.paused || c.hiddenByDesign)
                        return std::nullopt;
                    return of(WindowEventType::Paused);
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (c.paused)
                        return std::nullopt;
                    return of(WindowEventType::Paused);
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (!c.paused)
                        return std::nullopt;
                    return of(WindowEventType::Resumed);
                case SDL_WINDOWEVENT_CLOSE:
                    return of(WindowEventType::Quit);
                default:
                    return std::nullopt;
            }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            WindowEvent e =
                of(event.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp);
            e.key = event.key.keysym.sym;
            e.repeat = event.key.repeat != 0;
            return e;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                return std::nullopt;
            WindowEvent e = of(WindowEventType::MouseMoved);
            e.position = flipped(c, event.motion.x, event.motion.y);
            e.delta = {static_cast<float>(event.motion.xrel) * c.pointScale,
                       -static_cast<float>(event.motion.yrel) * c.pointScale};
            return e;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID)
                return std::nullopt;
            WindowEvent e = of(event.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::MouseButtonDown
                                                                 : WindowEventType::MouseButtonUp);
            e.position = flipped(c, event.button.x, event.button.y);
            e.button = buttonFrom(event.button.button);
            e.clicks = event.button.clicks;
            return e;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID)
                return std::nullopt;
            WindowEvent e = of(WindowEventType::MouseWheel);
            float notches = event.wheel.preciseY != 0 ? event.wheel.preciseY
                                                      : static_cast<float>(event.wheel.y);
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                notches = -notches;
            e.wheel = notches;
            e.position = flipped(c, event.wheel.mouseX, event.wheel.mouseY);
            return e;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            WindowEvent e = of(event.type == SDL_FINGERDOWN     ? WindowEventType::FingerDown
                               : event.type == SDL_FINGERMOTION ? WindowEventType::FingerMoved
                                                                : WindowEventType::FingerUp);
            // Fingers come normalised to the window; y still grows downwards.
            float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
            e.position = {event.tfinger.x * w, (1.0f - event.tfinger.y) * h};
            e.delta = {event.tfinger.dx * w, -event.tfinger.dy * h};
            e.fingerId = event.tfinger.fingerId;
            return e;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace platform
