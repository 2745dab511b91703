#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "campaign/kingdoom_point.h"
#include "hero/mobile_arpg_player_move.h"
#include "platform/core/engine.h"
#include "platform/core/input_script.h"
#include "platform/store/save_files.h"
#include "platform/store/stored_values.h"
#include "state/kingdoom.h"
#include "state/stored_keys.h"
#include "support/run_realm.h"
#include "support/scene_player.h"
#include "support/temp_content.h"

namespace keys = state::keys;

namespace {

// The real campaign map, played headless on a fresh data folder through input script steps.
class CampaignMap : public ::testing::Test {
protected:
    void SetUp() override { start(); }
    void start() {
        platform::EngineConfig config;
        config.dataFolder = data.path();
        engine = std::make_unique<platform::Engine>(config);
        player = std::make_unique<testing_support::ScenePlayer>(*engine);
        engine->loadScene("Campaing");
        engine->step(1.0f / 60);
        ASSERT_EQ(engine->activeSceneName(), "Campaing");
    }
    void play(const std::string& line) { player->play(line); }
    template <class F>
    bool runUntil(F condition, double seconds) {
        return player->runUntil(condition, seconds);
    }
    Kingdoom& kingdom() { return *engine->findFirst<Kingdoom>(); }
    MobileARPGPlayerMove& hero() { return *engine->findFirst<MobileARPGPlayerMove>(); }
    KingdoomPoint& panel() { return *engine->findFirst<KingdoomPoint>(); }
    bool shown(const std::string& path) { return player->shown(path); }
    std::string text(const std::string& path) {
        return engine->find(path)->getComponent<platform::Label>()->text;
    }
    int villages() {
        int n = 0;
        for (platform::Object* o : engine->allObjects())
            n += o->name() == "Founded village(Clone)";
        return n;
    }

    testing_support::TempFolder data;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<testing_support::ScenePlayer> player;
};

TEST_F(CampaignMap, RideOutHaltAtAPointLeaveFoundAVillageAndFindItAgain) {
    // The castle registers through its builder: strength 1300, ceiling 250.
    engine->run(1.0);
    EXPECT_EQ(kingdom().Kingdom, 1300);
    EXPECT_EQ(kingdom().MaxMoney, 250);
    EXPECT_EQ(engine->store().readInt(keys::Kingdom, 0), 1300);

    // Ride to Brookford, a Rebel village: the hero halts at its edge and the panel opens.
    play("touch-ground 18 0 -12");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Enemy"); }, 6.0));
    EXPECT_EQ(hero().moveSpeed, 0);
    platform::Vec3 halted = engine->find("Hero")->transform().position();
    engine->run(0.5);
    EXPECT_LT(platform::distance(halted, engine->find("Hero")->transform().position()), 0.05f);
    EXPECT_EQ(text("Canvas/Point panel/Enemy/Battle"), "1 ");
    // The first level's formation: fourteen swordsmen, ten peasants and two crossbowmen.
    EXPECT_EQ(text("Canvas/Point panel/Enemy/Army size"), "26 ");
    EXPECT_TRUE(shown("Canvas/Point panel/Attack"));
    EXPECT_FALSE(shown("Canvas/Point panel/Found village")) << "its battle has not been won";

    // Leave: the panel closes and the hero is free again.
    play("press Canvas/Point panel/Leave");
    engine->run(0.1);
    EXPECT_FALSE(shown("Canvas/Point panel"));
    EXPECT_EQ(hero().moveSpeed, 14);
    engine->run(1.5);

    // Tuskridge's battle was won (the battle raised "level" past the attack's index).
    engine->store().writeInt(keys::AttackPoint, 9);
    engine->store().writeInt(keys::AttackLevel, 53);
    engine->store().writeInt(keys::Level, 54);
    play("touch-ground 33 0 -15");
    engine->run(1.5);
    play("touch-ground 48 0 -18");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Found village"); }, 8.0));
    EXPECT_EQ(text("Canvas/Point panel/Enemy/Battle"), "54 ");
    int money = engine->store().readInt(keys::Money, kingdom().Money);
    play("press Canvas/Point panel/Found village");
    ASSERT_TRUE(runUntil([&] { return villages() == 1; }, 0.2));
    EXPECT_EQ(engine->store().readInt(keys::Money, 0), money - 200);
    engine->run(0.3);
    EXPECT_EQ(kingdom().Kingdom, 1300) << "the class reaches the kingdom half a second later";
    ASSERT_TRUE(runUntil([&] { return kingdom().Kingdom == 1400; }, 0.5));
    EXPECT_EQ(kingdom().MaxMoney, 400);
    platform::SaveFiles files(data.path());
    EXPECT_EQ(files.readInt("SavedPrefabs.txt", "prefabCount", 0), 1);

    // The scene is loaded again: the village comes back and registers the point anew.
    play("key-press R");
    engine->run(2.0);
    EXPECT_EQ(villages(), 1);
    EXPECT_EQ(kingdom().Kingdom, 1400);
    EXPECT_EQ(engine->store().readInt(keys::Kingdom, 0), 1400);
    engine.reset();

    // A second process on the same data folder.
    int code = 0;
    std::string dump = (data.path() / "dump.json").string();
    std::string out = testing_support::runRealm(
        "run --scene Campaing --seconds 2 --data " + data.path().string() + " --dump " + dump,
        code);
    ASSERT_EQ(code, 0) << out;
    std::ifstream in(dump);
    auto scene = nlohmann::json::parse(in);
    int restored = 0, strength = -1;
    for (const auto& o : scene["objects"]) {
        restored += o["path"] == "Founded village(Clone)";
        for (const auto& c : o["components"])
            if (c["type"] == "Kingdoom")
                strength = c["fields"]["Kingdom"];
    }
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(strength, 1400);
}

TEST_F(CampaignMap, TouchesOnTheTopBarDoNotMoveTheHero) {
    engine->run(1.0);
    play("tap 900 1060");
    engine->run(1.0);
    EXPECT_FALSE(hero().hasTargetPosition);
}

// The point panel opens on the right of a desktop: there a tap rides while it is closed, and
// belongs to the panel while it is open.
TEST_F(CampaignMap, OnADesktopTheGroundAtTheRightIsRiddenToAndAnOpenPanelIsNot) {
    engine->run(1.0);
    play("tap 1700 300");
    engine->run(0.2);
    EXPECT_TRUE(hero().hasTargetPosition) << "open ground where the point panel opens";
    play("touch-ground 18 0 -12");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Enemy"); }, 6.0));
    engine->run(0.5);
    platform::Vec3 goal = hero().currentMoveToPos;
    play("tap 1635 447");  // the open panel's empty middle
    engine->run(0.2);
    EXPECT_LT(platform::distance(hero().currentMoveToPos, goal), 1e-4f) << "no new goal";
    EXPECT_TRUE(shown("Canvas/Point panel/Enemy"));
}

// The hero's interface areas are the desktop layout's; on a phone the panels move, so a tap on
// open ground at the right (where the desktop point panel stands) must still ride there.
TEST_F(CampaignMap, OnAPhoneTheGroundAtTheRightIsRiddenToAndTheTopBarIsNot) {
    play("screen 844 390");
    engine->run(1.0);
    play("tap 190 365");  // the ceiling figure in the phone's top bar
    engine->run(0.2);
    EXPECT_FALSE(hero().hasTargetPosition);
    play("tap 700 150");  // open ground at the right, below the hint
    engine->run(0.2);
    EXPECT_TRUE(hero().hasTargetPosition);
}

}  // namespace
