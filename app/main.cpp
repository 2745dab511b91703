/*
 * Picks the subcommand by the first argument and hands it the whole argc and argv, so the commands
 * read their own words from index 2 on. What the command returns becomes the exit status of the
 * process.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "commands.h"

namespace {
// The text goes to stderr, which keeps it out of output that is piped or saved.
void usage() {
    std::fputs(
        "usage: realm COMMAND [options]\n"
        "  play [--scene NAME] [--mobile] [--screenshot FILE --frames N]   the game in a window\n"
        "  run --scene NAME [--seconds S] [--seed N] [--data DIR] [--input FILE] [--dump FILE]\n"
        "      [--frame-time F] [--content DIR] [--mobile]                  a scene headless\n"
        "  autoplay [--data DIR] [--seed N]                                  the campaign loop "
        "played headless\n"
        "  validate-content [DIR]                                            check every content "
        "file\n"
        "  store dump [--data DIR]                                           print the stored "
        "values\n"
        "  bench [FILTER]                                                    run the benchmarks\n",
        stderr);
}
}  // namespace

int main(int argc, char** argv) {
    // Status 2 stands for wrong use, the same value the commands return for bad options.
    if (argc < 2) {
        usage();
        return 2;
    }
    std::string command = argv[1];
    if (command == "run")
        return runCommand(argc, argv);
    if (command == "validate-content")
        return validateContentCommand(argc, argv);
    if (command == "store")
        return storeCommand(argc, argv);
    if (command == "bench")
        return benchCommand(argc, argv);
    if (command == "play")
        return playCommand(argc, argv);
    if (command == "autoplay")
        return autoplayCommand(argc, argv);
    // Help that was asked for ends with 0, while a missing or unknown command prints the same text
    // and ends with 2.
    if (command == "help" || command == "--help" || command == "-h") {
        usage();
        return 0;
    }
    std::fprintf(stderr, "realm: unknown command '%s'\n", command.c_str());
    usage();
    return 2;
}
