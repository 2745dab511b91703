#include <cstdio>
#include <cstdlib>

#include "commands.h"
#include "options.h"

int playCommand(int argc, char** argv) {
    Options options(argc, argv, 2, {"mobile"});
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        std::fputs(
            "realm play: no display to open a window on. Headless, the game runs with\n"
            "  ./realm run --scene NAME [--seconds S] [--input FILE]   a scene, printing its log\n"
            "  ./realm autoplay                                        the campaign played by its own controls\n",
            stderr);
        return 1;
    }
    std::fputs("realm play: the window is not built into this program yet\n", stderr);
    return 1;
}
