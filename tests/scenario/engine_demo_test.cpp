/*
 * Runs the command line program on the engine demo and judges it by its exit code, its log text
 * and the JSON dump of the scene it ended in.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/run_realm.h"
#include "support/temp_content.h"

using testing_support::runRealm;

TEST(EngineDemo, RunsTimersARoutineAndASceneChangeHeadless) {
    testing_support::TempFolder data;
    int code = 0;
    std::string dump = (data.path() / "dump.json").string();
    std::string out = runRealm(
        "run --scene engine_demo --seconds 6 --data " + data.path().string() + " --dump " + dump,
        code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("scene 'engine_demo' loaded"), std::string::npos) << out;
    EXPECT_NE(out.find("'Orbit/Fast rider' tick 8"), std::string::npos) << out;
    EXPECT_NE(out.find("countdown: created 'Banner(Clone)'"), std::string::npos) << out;
    // The scene changes at about 4 s of the 6, so the dump describes the second scene.
    EXPECT_NE(out.find("[   4.033 s] info: scene 'engine_demo_end' loaded"), std::string::npos)
        << out;

    std::ifstream in(dump);
    auto json = nlohmann::json::parse(in);
    EXPECT_EQ(json["scene"], "engine_demo_end");
    // Points into the parsed document, which must stay alive and unchanged while it is used; null
    // means the rider was not found.
    const nlohmann::json* rider = nullptr;
    for (const auto& o : json["objects"]) {
        if (o["path"] == "Lone rider")
            rider = &o;
    }
    ASSERT_NE(rider, nullptr) << "the second scene's rider is in the dump";
    EXPECT_EQ((*rider)["components"][0]["fields"]["ticks"], 1);
}

// Exit code 2 stands for a missing argument, 1 for a scene that cannot be loaded.
TEST(EngineDemo, BadArgumentsAndScenesFailWithAMessage) {
    int code = 0;
    std::string out = runRealm("run --seconds 2", code);
    EXPECT_EQ(code, 2);
    EXPECT_NE(out.find("run needs --scene NAME"), std::string::npos) << out;
    out = runRealm("run --scene no_such_scene --seconds 1 --data /tmp", code);
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find("cannot load the scene 'no_such_scene'"), std::string::npos) << out;
}
