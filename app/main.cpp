#include <cstdio>
#include <cstring>
#include <string>

#include "commands.h"
#include "newcomer_help.h"

namespace {
// Errors go to standard error with the list; asked for, the list is the output.
void usage(FILE* to) {
    std::fputs(programHelp().c_str(), to);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        usage(stderr);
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
    if (command == "help" || command == "--help" || command == "-h") {
        usage(stdout);
        return 0;
    }
    std::fprintf(stderr,
                 "realm: unknown command '%s'; the commands are play, run, autoplay, "
                 "validate-content, store and bench (realm --help lists their options)\n",
                 command.c_str());
    return 2;
}
