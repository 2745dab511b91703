#include <cstdio>

#include "commands.h"
#include "options.h"
#include "platform/core/content_checks.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

using namespace platform;

int validateContentCommand(int argc, char** argv) {
    Options options(argc, argv, 2, {}, {});
    if (!options.error().empty()) {
        std::fprintf(stderr, "realm validate-content: %s\n", options.error().c_str());
        return 2;
    }
    EngineConfig config;
    if (!options.words().empty())
        config.contentFolder = options.words().front();
    config.storeInMemory = true;
    if (!std::filesystem::is_directory(config.contentFolder)) {
        std::fprintf(stderr, "realm validate-content: %s is not a folder\n",
                     config.contentFolder.c_str());
        return 2;
    }
    log::silencePrinter();
    Engine engine(config);
    int files = 0;
    auto errors = validateContent(engine, &files);
    for (const auto& e : errors)
        std::printf("error: %s\n", e.c_str());
    if (!errors.empty()) {
        std::printf("%zu content error(s) in %s; fix them and run `realm validate-content` again\n",
                    errors.size(), config.contentFolder.c_str());
        return 1;
    }
    std::printf("content ok: %d files checked in %s\n", files, config.contentFolder.c_str());
    return 0;
}
