#include <gtest/gtest.h>

#include "platform/core/content_checks.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_builder.h"
#include "support/not_a_file.h"
#include "support/temp_content.h"

using namespace platform;
using nlohmann::json;

namespace {
std::string joined(const std::vector<std::string>& errors) {
    std::string all;
    for (const auto& e : errors)
        all += e + "\n";
    return all;
}
}  // namespace

// Each kind of content file, with a folder or a FIFO in its place: the check names the file
// and what stands there, and neither aborts nor blocks.
TEST(ContentLimits, WhatIsNotAFileWhereContentIsExpectedIsNamed) {
    log::silencePrinter();
    const char* files[] = {"build.json", "scenes/Title.json", "templates/Archer.json",
                           "resources/Level data.json", "sprites/Flag.png"};
    for (const char* file : files) {
        for (const char* kind : {"folder", "FIFO"}) {
            SCOPED_TRACE(std::string(file) + " as a " + kind);
            testing_support::TestContent content;
            std::filesystem::remove(content.path() / file);
            ASSERT_TRUE(testing_support::makeNotAFile(kind, content.path() / file));
            auto engine = content.engine();
            std::string errors = joined(validateContent(*engine));
            const std::string named = content.path().filename().string() + "/" + file;
            EXPECT_NE(errors.find(named), std::string::npos) << errors;
            EXPECT_NE(errors.find(std::string(kind) == "folder" ? "it is a folder, not a file"
                                                                : "it is a named pipe"),
                      std::string::npos)
                << errors;
        }
    }
}

// Eight small templates, each holding ten of the next, would make eleven million objects.
TEST(ContentLimits, TemplatesThatFanOutPastTheCapAreRefusedQuickly) {
    log::silencePrinter();
    testing_support::TestContent content;
    for (int level = 0; level < 8; ++level) {
        json children = json::array();
        for (int i = 0; level < 7 && i < 10; ++i)
            children.push_back(
                {{"name", "c" + std::to_string(i)}, {"template", "T" + std::to_string(level + 1)}});
        content.templ("T" + std::to_string(level), {{"name", "t"}, {"children", children}});
    }
    content.setScenes({"Fan"});
    content.scene("Fan", json::array({{{"name", "Root"}, {"template", "T0"}}}));
    auto engine = content.engine();
    std::string errors = joined(engine->checkScene("Fan"));
    EXPECT_NE(errors.find("scenes/Fan.json"), std::string::npos) << errors;
    EXPECT_NE(errors.find("more than " + std::to_string(SceneBuilder::kMaxTemplateUses) +
                          " template uses"),
              std::string::npos)
        << errors;
    errors = joined(validateContent(*engine));
    EXPECT_NE(errors.find("templates/T0.json"), std::string::npos) << errors;

    LogCapture log;
    engine->loadScene("Fan");
    engine->step(1.0f / 60);
    EXPECT_TRUE(log.contains(LogLevel::Error, "was not loaded")) << log.text();
    EXPECT_LT(engine->allObjects().size(), 10u);
}

// A scene of many plain objects, without templates, meets the object cap.
TEST(ContentLimits, ASceneOfMoreObjectsThanTheCapIsRefused) {
    log::silencePrinter();
    testing_support::TestContent content;
    json children = json::array();
    for (int i = 0; i < SceneBuilder::kMaxObjects; ++i)
        children.push_back({{"name", "o"}});
    content.scene("Many", json::array({{{"name", "Root"}, {"children", children}}}));
    auto engine = content.engine();
    std::string errors = joined(engine->checkScene("Many"));
    EXPECT_NE(errors.find("more than " + std::to_string(SceneBuilder::kMaxObjects) + " objects"),
              std::string::npos)
        << errors;
}
