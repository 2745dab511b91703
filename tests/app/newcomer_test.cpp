/*
 * Runs the program with command lines a newcomer might type and checks the exit code and the
 * printed text. The checks carry the output along, so a failure shows what the program said.
 */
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
