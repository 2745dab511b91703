#include <cstdio>

#include "commands.h"
#include "data_folder_guard.h"
#include "frontend/autoplay.h"
#include "newcomer_help.h"
#include "options.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/data_folder.h"
#include "platform/store/data_folder_lock.h"

using namespace platform;

int autoplayCommand(int argc, char** argv) {
    Options options(argc, argv, 2, {"help"}, {"data", "seed", "until", "content"});
    if (options.has("help")) {
        std::fputs(kAutoplayHelp, stdout);
        return 0;
    }
    std::string error = options.error();
    auto seed = options.seed(error);
    auto data = options.folder("data", error);
    Autoplay::Options play;
    if (auto until = options.get("until")) {
        if (until->size() == 5 && until->rfind("seat", 0) == 0 && (*until)[4] >= '1' &&
            (*until)[4] <= '4')
            play.untilSeats = (*until)[4] - '0';
        else if (error.empty())
            error = "--until takes seat1, seat2, seat3 or seat4, not '" + *until + "'";
    }
    if (error.empty() && !options.words().empty())
        error = "unexpected '" + options.words().front() +
                "' (realm autoplay --help lists the "
                "options)";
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
    auto folderLock = lockDataFolderFor("autoplay", config.dataFolder);
    if (!folderLock)
        return 1;
    Engine engine(config);
    log::setPrinter([&engine](const LogEntry& entry) {
        std::printf("[%8.3f s] %s: %s\n", engine.clock().time(), logLevelName(entry.level),
                    entry.text.c_str());
        std::fflush(stdout);
    });
    int code = Autoplay(engine, play).run();
    engine.quit();
    log::setPrinter(nullptr);
    return code;
}
