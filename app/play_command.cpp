#include <cstdio>
#include <cstdlib>

#include "commands.h"
#include "data_folder_guard.h"
#include "newcomer_help.h"
#include "options.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/data_folder.h"
#include "platform/store/data_folder_lock.h"
#include "platform/window/window_runner.h"

using namespace platform;

int playCommand(int argc, char** argv) {
    Options options(argc, argv, 2, {"mobile", "no-vsync", "help"},
                    {"scene", "window", "density", "safe-area", "screenshot", "frames", "data",
                     "seed", "content"});
    if (options.has("help")) {
        std::fputs(kPlayHelp, stdout);
        return 0;
    }
    std::string error = options.error();
    auto frames = options.number("frames", 0, error);
    auto seed = options.seed(error);
    auto data = options.folder("data", error);
    auto density = densityOption(options, error);
    auto safeArea = safeAreaOption(options, error);
    if (error.empty() && options.has("screenshot") && *frames <= 0) {
        error = "--screenshot needs --frames N (the frame to write)";
    }
    std::optional<WindowSize> size;
    if (auto window = options.get("window"); window && error.empty())
        size = parseWindowSize(*window, error);
    if (!error.empty()) {
        std::fprintf(stderr, "realm play: %s\n", error.c_str());
        return 2;
    }
    EngineConfig config;
    if (auto content = options.get("content"))
        config.contentFolder = *content;
    // Before any window: a wrong name would otherwise open on an empty scene.
    if (auto scene = options.get("scene");
        scene && !sceneExists(config.contentFolder.string(), *scene)) {
        std::fprintf(stderr, "realm play: there is no scene '%s'. The scenes are:\n%s",
                     scene->c_str(), sceneNameList(config.contentFolder.string()).c_str());
        return 2;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        std::fputs(
            "realm play: no display to open a window on. Headless, the game runs with\n"
            "  xvfb-run -a ./build/realm play --screenshot FILE --frames N   the window on a "
            "virtual display, frame N as PNG\n"
            "  ./build/realm run --scene NAME --render --screenshot FILE     a picture without a "
            "display\n"
            "  ./build/realm run --scene NAME [--seconds S] [--input FILE]   a scene, printing "
            "its log\n"
            "(the campaign map is the scene \"Campaing\"; realm run --help lists the options)\n",
            stderr);
        return 1;
    }

    WindowRunOptions run;
    run.frames = static_cast<int>(*frames);
    run.vsync = !options.has("no-vsync");
    if (size) {
        run.width = size->width;
        run.height = size->height;
    }
    if (auto screenshot = options.get("screenshot"))
        run.screenshotPath = *screenshot;
    auto runner = WindowRunner::open(run, error);
    if (!runner) {
        std::fprintf(stderr, "realm play: %s\n", error.c_str());
        return 1;
    }

    config.renders = true;
    config.playsSound = true;
    config.mobileLayout = options.has("mobile");
    if (density)
        config.screenDensity = *density;
    if (safeArea)
        config.safeArea = *safeArea;
    config.seed = *seed;
    if (data)
        config.dataFolder = *data;
    auto folderLock = lockDataFolderFor("play", config.dataFolder);
    if (!folderLock)
        return 1;
    Engine engine(config);
    if (auto scene = options.get("scene")) {
        engine.loadScene(*scene);
    } else {
        engine.loadScene(0);
    }
    int code = runner->run(engine);
    runner->detach(engine);
    return code;
}
