#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_realm.h"

using testing_support::runRealm;

namespace {

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// Someone trying the program for the first time: a headless run keeps off the player's saves,
// a wrong scene name lists the right ones, and both commands explain their options.
TEST(Newcomer, ARunWithoutDataUsesAScratchFolderAndSaysSo) {
    int code = -1;
    std::string out = runRealm("run --scene engine_demo --seconds 0.1", code);
    EXPECT_EQ(code, 0) << out;
    // Has to stop the test when it fails: the path below is cut out from after this phrase, and
    // remove_all later deletes whatever that path names.
    ASSERT_TRUE(has(out, "scratch folder")) << out;
    // Takes the text from the first slash up to the semicolon: "scratch folder /tmp/a;" gives
    // "/tmp/a".
    size_t from = out.find("/", out.find("scratch folder"));
    std::string folder = out.substr(from, out.find(';', from) - from);
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
    std::filesystem::remove_all(folder);
}

TEST(Newcomer, AnUnknownSceneListsTheScenes) {
    int code = -1;
    std::string out = runRealm("run --scene Campaign --seconds 0.1", code);
    EXPECT_NE(code, 0);
    EXPECT_TRUE(has(out, "The scenes are:")) << out;
    // The scene's name is spelled this way; the line break rules out a longer name.
    EXPECT_TRUE(has(out, "  Campaing\n")) << out;
}

TEST(Newcomer, HelpAndWindowSizes) {
    // The three sizes fail for a missing height, a zero width and a wrong separator.
    struct Case {
        const char* arguments;
        int code;
        const char* says;
    } cases[] = {
        {"run --help", 0, "--window WxH"},
        {"play --help", 0, "xvfb-run"},
        {"run --scene Title --render --window 844 --seconds 0.1", 2, "WIDTHxHEIGHT"},
        {"run --scene Title --render --window 0x390 --seconds 0.1", 2, "WIDTHxHEIGHT"},
        {"play --window 844by390", 2, "WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        int code = -1;
        std::string out = runRealm(c.arguments, code);
        EXPECT_EQ(code, c.code) << c.arguments << "\n" << out;
        EXPECT_TRUE(has(out, c.says)) << c.arguments << "\n" << out;
    }
}

TEST(Newcomer, AMistypedOptionIsAnErrorThatNamesIt) {
    struct Case {
        const char* arguments;
        const char* says;
    } cases[] = {
        {"run --scene engine_demo --secnds 1", "unknown option --secnds (did you mean --seconds?)"},
        {"play --mobil --frames 2", "unknown option --mobil (did you mean --mobile?)"},
        {"run --scene --seconds 1", "the option --scene needs a value"},
        {"autoplay --untill seat1", "unknown option --untill (did you mean --until?)"},
        {"validate-content --strict", "unknown option --strict; this command takes no options"},
    };
    for (const Case& c : cases) {
        int code = -1;
        std::string out = runRealm(c.arguments, code);
        EXPECT_EQ(code, 2) << c.arguments << "\n" << out;
        EXPECT_TRUE(has(out, c.says)) << c.arguments << "\n" << out;
        EXPECT_FALSE(has(out, "run over")) << "nothing runs on a mistyped option";
    }
}

TEST(Newcomer, PlayingAnUnknownSceneListsTheScenesBeforeAnyWindow) {
    int code = -1;
    std::string out = runRealm("play --scene Campaign --frames 2", code);
    EXPECT_EQ(code, 2) << out;
    EXPECT_TRUE(has(out, "there is no scene 'Campaign'. The scenes are:")) << out;
    EXPECT_TRUE(has(out, "  Campaing\n")) << out;
}

TEST(Newcomer, TheProgramsHelpGoesToStandardOutputWithEveryCommandsOptions) {
    std::string command = std::string(REALM_BINARY_PATH) + " --help 2>/dev/null";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 0);
    for (const char* part : {"realm play", "realm run", "realm autoplay", "realm validate-content",
                             "realm store dump", "realm bench", "--frame-time F", "--no-vsync",
                             "--until seatN", "--safe-area", "a camera joystick moves"})
        EXPECT_TRUE(has(out, part)) << part << "\n" << out;
}
