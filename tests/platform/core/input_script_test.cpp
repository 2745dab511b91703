#include <gtest/gtest.h>

#include "platform/core/input_script.h"
#include "platform/core/safe_file.h"
#include "support/not_a_file.h"
#include "support/temp_content.h"

using namespace platform;

namespace {
// A parse failure is recorded with its message but does not stop the test: the caller goes on with
// an empty list of steps.
std::vector<InputStep> parseOk(const std::string& text) {
    std::string error;
    auto steps = ScriptedInput::parse(text, "s.txt", error);
    EXPECT_TRUE(steps) << error;
    return steps.value_or(std::vector<InputStep>{});
}
}  // namespace

// A script path that is not a plain file, or one too large to be a script, is refused with
// the path named instead of blocking in the open or filling memory.
TEST(InputScript, OnlyAPlainFileOfBoundedSizeIsLoaded) {
    for (const auto& kind : testing_support::notAFileKinds()) {
        SCOPED_TRACE(kind.kind);
        testing_support::TempFolder folder;
        const auto path = folder.path() / "script.txt";
        ASSERT_TRUE(testing_support::makeNotAFile(kind.kind, path));
        std::string error;
        EXPECT_FALSE(ScriptedInput::load(path, error));
        EXPECT_NE(error.find(path.string() + ": the input script cannot be read"),
                  std::string::npos)
            << error;
        EXPECT_NE(error.find(kind.says), std::string::npos) << error;
    }
    testing_support::TempFolder folder;
    folder.write("big.txt", std::string(kMaxInputScriptBytes + 1, '#'));
    std::string error;
    EXPECT_FALSE(ScriptedInput::load(folder.path() / "big.txt", error));
    EXPECT_NE(error.find("more than the 16 MiB"), std::string::npos) << error;
    folder.write("ok.txt", "0.5 tap 1 2\n");
    EXPECT_TRUE(ScriptedInput::load(folder.path() / "ok.txt", error)) << error;
}

TEST(InputScript, BadLinesNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"# fine\n0.5 tap 1 2\nsoon tap 1 2\n", "s.txt:3: a step starts with its time"},
        {"1 jump\n", "s.txt:1: unknown command 'jump'"},
        {"1 tap 10\n", "s.txt:1: usage: TIME tap X Y"},
        {"1 touch-down 0 left 5\n", "s.txt:1: 'left' is not a number"},
        {"1 press\n", "s.txt:1: usage: TIME press OBJECT/PATH"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ScriptedInput::parse(c.text, "s.txt", error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(InputScript, TouchesKeysAndAxesFollowTheirTimes) {
    testing_support::TestContent content;
    content.scene("S", nlohmann::json::array());
    auto engine = content.engine();
    ScriptedInput script(
        *engine,
        parseOk("0.05 tap 100 200\n0.05 key-press R\n0.1 axis Horizontal -1\n"
                "0.1 touch-down 1 10 10\n0.15 touch-move 1 30 10\n0.2 touch-up 1\n"),
        "s.txt");
    engine->setInputSource(&script);
    auto& input = engine->input();
    std::vector<std::string> seen;
    for (int frame = 1; frame <= 16; ++frame) {
        engine->step(1 / 60.0f);
        std::string line = std::to_string(frame) + ":";
        for (int i = 0; i < input.touchCount(); ++i) {
            const Touch& t = input.touch(i);
            line += " f" + std::to_string(t.fingerId) + "=" +
                    std::to_string(static_cast<int>(t.phase)) + "@" +
                    std::to_string(static_cast<int>(t.position.x));
        }
        if (input.keyDown("R"))
            line += " R-down";
        if (input.keyUp("R"))
            line += " R-up";
        if (input.axis("Horizontal") != 0)
            line += " h=" + std::to_string(static_cast<int>(input.axis("Horizontal")));
        seen.push_back(line);
    }
    // Phases: 0 Began, 1 Moved, 2 Stationary, 3 Ended.
    EXPECT_EQ(seen[2], "3: f0=0@100 R-down");
    EXPECT_EQ(seen[3], "4: f0=3@100 R-up");
    EXPECT_EQ(seen[4], "5:");
    EXPECT_EQ(seen[5], "6: f1=0@10 h=-1");
    EXPECT_EQ(seen[6], "7: f1=2@10 h=-1");
    EXPECT_EQ(seen[8], "9: f1=1@30 h=-1");
    EXPECT_EQ(seen[11], "12: f1=3@30 h=-1");
    EXPECT_EQ(seen[12], "13: h=-1");
    EXPECT_TRUE(script.finished());
}

TEST(InputScript, HigherLevelStepsUseTheEngineHooks) {
    testing_support::TestContent content;
    content.scene("S", nlohmann::json::array());
    auto engine = content.engine();
    std::vector<std::string> pressed;
    engine->pressControl = [&](std::string_view path) {
        pressed.emplace_back(path);
        return path != "Canvas/Missing";
    };
    engine->worldToScreen = [](Vec3 w) { return std::optional<Vec2>(Vec2{w.x * 10, w.z * 10}); };
    ScriptedInput script(
        *engine,
        parseOk("0 press Canvas/Top Bar/Play\n0 press Canvas/Missing\n0 touch-ground 3 0 4\n"),
        "s.txt");
    engine->setInputSource(&script);
    LogCapture capture;
    log::silencePrinter();
    engine->step(1 / 60.0f);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Canvas/Top Bar/Play", "Canvas/Missing"}));
    EXPECT_TRUE(capture.contains(LogLevel::Error,
                                 "s.txt:2: the control 'Canvas/Missing' could not be pressed"));
    ASSERT_EQ(engine->input().touchCount(), 1);
    EXPECT_EQ(engine->input().touch(0).position, (Vec2{30, 40}));
}
