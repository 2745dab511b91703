/*
 * Gives an SDL keycode the name the input uses: letters, digits and function keys are computed
 * from their ranges, the rest are looked up one by one.
 */
#include "platform/window/key_names.h"

#include <SDL.h>

namespace platform {

std::string keyName(int key) {
    // SDL's letter codes are the lowercase ASCII characters in a row, so SDLK_c, 2 past SDLK_a,
    // gives "C".
    if (key >= SDLK_a && key <= SDLK_z)
        return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9)
        return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    // SDLK_F1 has offset 0, hence the + 1: SDLK_F5 gives 4 + 1, "F5".
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return "F" + std::to_string(key - SDLK_F1 + 1);
    switch (key) {
        case SDLK_ESCAPE:
            return "Escape";
        case SDLK_AC_BACK:
            return "Escape";  // a phone's back button
        case SDLK_SPACE:
            return "Space";
        case SDLK_RETURN:
            return "Return";
        // Shares its name with the main key, so the game cannot tell the two apart.
        case SDLK_KP_ENTER:
            return "Return";
        case SDLK_TAB:
            return "Tab";
        case SDLK_BACKSPACE:
            return "Backspace";
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        case SDLK_LSHIFT:
            return "LeftShift";
        case SDLK_RSHIFT:
            return "RightShift";
        case SDLK_LCTRL:
            return "LeftControl";
        case SDLK_RCTRL:
            return "RightControl";
        case SDLK_LALT:
            return "LeftAlt";
        case SDLK_RALT:
            return "RightAlt";
        default:
            return "";
    }
}

}  // namespace platform
