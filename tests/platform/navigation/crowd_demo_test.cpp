#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "support/run_realm.h"
#include "support/temp_content.h"

// The navigation demo as a player runs it: `realm run --scene crowd_demo`, headless.
TEST(CrowdDemoScene, GroupsCrossTheFieldMeetAndStopInTheirLines) {
    testing_support::TempFolder data;
    std::string dump = (data.path() / "dump.json").string();
    int code = 0;
    std::string out = testing_support::runRealm(
        "run --scene crowd_demo --seconds 25 --data " + data.path().string() + " --dump " + dump,
        code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("navigation: mesh for 'crowd_demo' built in"), std::string::npos) << out;
    EXPECT_EQ(out.find("error:"), std::string::npos) << out;

    std::smatch met, stopped;
    ASSERT_TRUE(std::regex_search(out, met, std::regex("groups met at t = ([0-9.]+) s"))) << out;
    ASSERT_TRUE(std::regex_search(
        out, stopped, std::regex("all 40 agents stopped in their lines at t = ([0-9.]+) s")))
        << out;
    // About 28 units each way round the obstacles at 3.2 to 3.5 units a second.
    double metAt = std::stod(met[1]), stoppedAt = std::stod(stopped[1]);
    EXPECT_GT(metAt, 6.0);
    EXPECT_LT(metAt, 16.0);
    EXPECT_GE(stoppedAt, metAt);

    // Where they stopped: each group on its own side, nobody overlapping anybody.
    std::ifstream in(dump);
    auto scene = nlohmann::json::parse(in);
    std::vector<std::pair<std::string, std::vector<float>>> agents;
    for (const auto& object : scene["objects"]) {
        std::string path = object["path"];
        // The soldiers themselves, not the parts of their figures below them.
        bool soldier = path.find('/') == 4 && path.find('/', 5) == std::string::npos;
        if (soldier && (path.rfind("West/", 0) == 0 || path.rfind("East/", 0) == 0)) {
            agents.push_back({path, object["position"].get<std::vector<float>>()});
        }
    }
    ASSERT_EQ(agents.size(), 40u);
    for (size_t i = 0; i < agents.size(); ++i) {
        const auto& [path, p] = agents[i];
        EXPECT_EQ(p[0] < 0, path[0] == 'W') << path << " at x " << p[0];
        for (size_t j = i + 1; j < agents.size(); ++j) {
            const auto& q = agents[j].second;
            EXPECT_GT(std::hypot(p[0] - q[0], p[2] - q[2]), 0.75f)
                << path << " and " << agents[j].first;
        }
    }
}
