#include <gtest/gtest.h>

#include "platform/core/content_checks.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

using namespace platform;

// The game's own content folder must always be free of errors.
TEST(GameContent, EveryFileIsValid) {
    log::silencePrinter();
    EngineConfig config;
    config.storeInMemory = true;
    Engine engine(config);
    int files = 0;
    auto errors = validateContent(engine, &files);
    std::string all;
    for (const auto& e : errors) all += e + "\n";
    EXPECT_TRUE(errors.empty()) << all;
    EXPECT_GT(files, 1);
}
