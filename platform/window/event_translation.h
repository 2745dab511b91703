#pragma once

#include <optional>

#include "platform/window/window_event.h"

union SDL_Event;

namespace platform {

// What the window knows when it reads an event: its size (to flip y and scale fingers) and
// whether the game is paused already (so minimise plus background give one Paused).
struct EventContext {
    int width = 0;
    int height = 0;
    bool paused = false;
    // Pixels a window co-ordinate: the mouse comes in points where the window's pixels are
    // denser (a browser page on a phone); the game works in pixels.
    float pointScale = 1;
    // Made hidden (an offscreen render): being hidden is not the player leaving.
    bool hiddenByDesign = false;
};

// Turns one SDL event into the window's own, or nothing for events the game does not read
// (mouse events that SDL makes up from touches are dropped: the fingers arrive as themselves).
std::optional<WindowEvent> translateEvent(const SDL_Event& event, const EventContext& context);

}  // namespace platform
