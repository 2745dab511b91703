#include <cstdio>

#include "commands.h"
#include "frontend/autoplay.h"
#include "options.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/data_folder.h"
#include "platform/store/data_folder_lock.h"

using namespace platform;

namespace {

const char* const kAutoplayHelp =
    "realm autoplay [--data DIR] [--seed N] [--until seat1|seat2|seat3|seat4]\n"
    "\n"
    "Plays the campaign headless through the game's own controls, from what the data folder\n"
    "holds, to the win summary and \"End screen\": villages founded and upgraded, troops bought\n"
    "and placed, spells forged and cast, the army healed, tributes paid, the four seats taken.\n"
    "One line per step gives the kingdom's figures and the progress. The game saves as it\n"
    "goes: a run that is stopped or killed goes on from where the campaign stood when it is\n"
    "started again on the same folder.\n"
    "\n"
    "  --data DIR     the data folder (default: the player's, $XDG_DATA_HOME/realm)\n"
    "  --seed N       the seed of the game's random numbers (default 1)\n"
    "  --until seatN  stop once N of the four seats are taken (for tests)\n"
    "  --help         this text\n"
    "\n"
    "Exit status: 0 when played, 1 naming the step that did not come about, 2 for bad options.\n";

}  // namespace

int autoplayCommand(int argc, char** argv) {
    Options options(argc, argv, 2, {"help"});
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
    std::string lockError;
    auto folderLock = DataFolderLock::take(
        config.dataFolder.empty() ? defaultDataFolder() : config.dataFolder, lockError);
    if (!folderLock) {
        std::fprintf(stderr, "realm autoplay: %s\n", lockError.c_str());
        return 1;
    }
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
