#pragma once

#include <string>

namespace platform {

// The input's name for an SDL keycode ("A", "7", "Escape", "Space", "Left", "LeftShift",
// "F5"...), or "" for keys the game has no name for.
std::string keyName(int sdlKeycode);

}  // namespace platform
