#include <cstdio>

#include "commands.h"
#include "frontend/autoplay.h"
#include "options.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

using namespace platform;

int autoplayCommand(int argc, char** argv) {
    Options options(argc, argv, 2, {});
    std::string error = options.error();
    auto seed = options.seed(error);
    auto data = options.folder("data", error);
    if (!error.empty()) {
        std::fprintf(stderr, "realm autoplay: %s\n", error.c_str());
        return 2;
    }
    EngineConfig config;
    config.seed = *seed;
    if (data)
        config.dataFolder = *data;
    if (auto content = options.get("content"))
        config.contentFolder = *content;
    Engine engine(config);
    log::setPrinter([&engine](const LogEntry& entry) {
        std::printf("[%8.3f s] %s: %s\n", engine.clock().time(), logLevelName(entry.level),
                    entry.text.c_str());
        std::fflush(stdout);
    });
    int code = Autoplay(engine).run();
    engine.quit();
    log::setPrinter(nullptr);
    return code;
}
