#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

#include "commands.h"
#include "data_folder_guard.h"
#include "newcomer_help.h"
#include "options.h"
#include "platform/core/engine.h"
#include "platform/core/input_script.h"
#include "platform/core/log.h"
#include "platform/core/scene_dump.h"
#include "platform/store/data_folder.h"
#include "platform/store/data_folder_lock.h"
#include "platform/window/window_runner.h"

using namespace platform;

namespace {
// The error message shows the first three characters of this number's text, "0.1" out of
// "0.100000", so a bound with more digits needs a longer cut there.
constexpr double kMaxFrameTime = 0.1;
constexpr double kMaxSeconds = 1e6;
}  // namespace

int runCommand(int argc, char** argv) {
    Options options(argc, argv, 2, {"mobile", "render", "help"},
                    {"scene", "seconds", "seed", "data", "input", "dump", "screenshot", "window",
                     "density", "safe-area", "frame-time", "content"});
    if (options.has("help")) {
        std::fputs(kRunHelp, stdout);
        return 0;
    }
    std::string error = options.error();
    auto seconds = options.number("seconds", 10, error);
    auto seed = options.seed(error);
    auto data = options.folder("data", error);
    auto frameTime = options.number("frame-time", 1.0 / 60.0, error);
    auto scene = options.get("scene");
    auto density = densityOption(options, error);
    auto safeArea = safeAreaOption(options, error);
    if (error.empty() && !scene)
        error =
            "run needs --scene NAME (a scene of content/scenes; realm run --help lists the "
            "options)";
    if (error.empty() && (*frameTime <= 0 || *seconds < 0))
        error = "--seconds and --frame-time must be positive";
    // Longer frames than a phone's slowest would fire timers out of their order.
    if (error.empty() && *seconds > kMaxSeconds)
        error = "--seconds is at most 1000000";
    if (error.empty() && *frameTime > kMaxFrameTime)
        error = "--frame-time is at most " + std::to_string(kMaxFrameTime).substr(0, 3) +
                " s (a longer frame runs the game's timers out of order)";
    if (!error.empty()) {
        std::fprintf(stderr, "realm run: %s\n", error.c_str());
        return 2;
    }

    EngineConfig config;
    if (auto content = options.get("content"))
        config.contentFolder = *content;
    if (data) {
        config.dataFolder = *data;
    } else {
        config.dataFolder = makeScratchDataFolder(error);
        if (!error.empty()) {
            std::fprintf(stderr, "realm run: %s\n", error.c_str());
            return 1;
        }
        std::printf(
            "realm run: no --data, so the stored values and saves go to the scratch "
            "folder %s; the player's own are untouched\n",
            config.dataFolder.c_str());
    }
    auto folderLock = lockDataFolderFor("run", config.dataFolder);
    if (!folderLock)
        return 1;
    config.seed = *seed;
    config.mobileLayout = options.has("mobile");
    if (density)
        config.screenDensity = *density;
    if (safeArea)
        config.safeArea = *safeArea;
    config.renders = options.has("render");
    if (options.has("screenshot") && !config.renders) {
        std::fprintf(stderr, "realm run: --screenshot needs --render\n");
        return 2;
    }
    // Offscreen rendering needs no display: the run stays headless in every other way.
    std::unique_ptr<WindowRunner> runner;
    WindowSize screen{1920, 1080};
    if (config.renders) {
        WindowRunOptions offscreen;
        offscreen.offscreen = true;
        // The size input scripts assume unless they say otherwise.
        offscreen.width = 1920;
        offscreen.height = 1080;
        if (auto window = options.get("window")) {
            auto size = parseWindowSize(*window, error);
            if (!size) {
                std::fprintf(stderr, "realm run: %s\n", error.c_str());
                return 2;
            }
            offscreen.width = size->width;
            offscreen.height = size->height;
            screen = *size;
        }
        runner = WindowRunner::open(offscreen, error);
        if (!runner) {
            std::fprintf(stderr, "realm run: %s\n", error.c_str());
            return 1;
        }
    }
    Engine engine(config);
    if (runner)
        runner->attach(engine, false);

    log::setPrinter([&engine](const LogEntry& entry) {
        std::printf("[%8.3f s] %s: %s\n", engine.clock().time(), logLevelName(entry.level),
                    entry.text.c_str());
        std::fflush(stdout);
    });

    std::unique_ptr<ScriptedInput> script;
    std::vector<InputStep> steps;
    std::string inputName = "--window";
    if (auto inputFile = options.get("input")) {
        std::string scriptError;
        auto loaded = ScriptedInput::load(*inputFile, scriptError);
        if (!loaded) {
            std::fprintf(stderr, "realm run: %s\n", scriptError.c_str());
            return 2;
        }
        steps = std::move(*loaded);
        inputName = *inputFile;
    }
    // The interface lays out for the rendered size; a script's own "screen" steps come later.
    if (runner && options.has("window"))
        steps.insert(
            steps.begin(),
            InputStep{
                0, "screen", {std::to_string(screen.width), std::to_string(screen.height)}, 0});
    if (!steps.empty()) {
        script = std::make_unique<ScriptedInput>(engine, std::move(steps), inputName);
        engine.setInputSource(script.get());
    }

    engine.loadScene(*scene);
    float dt = static_cast<float>(*frameTime);
    long frames = std::lround(*seconds / dt);
    auto stepOnce = [&](bool last) {
        if (runner) {
            runner->frame(engine, dt, last);
        } else {
            engine.step(dt);
        }
    };
    stepOnce(frames <= 1);
    if (engine.activeSceneName() != *scene) {
        std::fprintf(stderr,
                     "realm run: the scene '%s' could not be loaded (see the errors above). The "
                     "scenes are:\n%s",
                     scene->c_str(), sceneNameList(config.contentFolder.string()).c_str());
        return 1;
    }
    for (long i = 1; i < frames && !engine.quitRequested(); ++i)
        stepOnce(i == frames - 1);
    engine.quit();
    log::info("run over: " + std::to_string(engine.clock().frameCount()) + " frames, scene '" +
              engine.activeSceneName() + "', " + std::to_string(engine.objectCount()) + " objects");

    if (auto dumpFile = options.get("dump")) {
        std::ofstream out(*dumpFile);
        out << dumpScene(engine).dump(2) << "\n";
        if (!out) {
            std::fprintf(stderr, "realm run: the scene dump could not be written to %s\n",
                         dumpFile->c_str());
            return 1;
        }
        log::info("scene dump written to " + *dumpFile);
    }
    if (auto screenshot = options.get("screenshot")) {
        std::string shotError;
        if (!runner->saveScreenshot(*screenshot, shotError)) {
            std::fprintf(stderr, "realm run: %s\n", shotError.c_str());
            return 1;
        }
        log::info("screenshot written to " + *screenshot);
    }
    if (runner)
        runner->detach(engine);
    log::setPrinter(nullptr);
    return 0;
}
