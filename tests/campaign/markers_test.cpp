/*
 * Checks the other markers of the campaign map in one shared scene: a battle offer, an ambush, a
 * battle point, a mana well, a teleport gate and a place flag, with a follower tested in a scene
 * of its own. A marker is entered with touch, its controls are pressed by method or by operation
 * name, and time is run up to and past each delay. An offer or battle point stops the clock when
 * it opens, and a requested level waits on that clock, so closing the panel decides when the level
 * starts.
 */
#include <gtest/gtest.h>

#include "campaign/map_fixture.h"
#include "campaign/mission_point.h"
#include "campaign/place_occupiter.h"
#include "campaign/teleport_move.h"
#include "platform/core/log.h"
#include "state/stored_keys.h"

using namespace map_fixture;
namespace keys = state::keys;

namespace {

// The map with a battle offer, an ambush, a battle point, a mana point, a teleport gate and a
// place flag, and a level list of five battles in scenes of their own.
class MarkerTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        // Five battles give the valid indexes 0 to 4. The refusal test uses -1 and 5, so its
        // numbers have to change with this list.
        json levels = json::array();
        std::vector<std::string> scenes = {"Campaing"};
        for (int i = 0; i < 5; ++i) {
            std::string name = "Battle " + std::to_string(i);
            levels.push_back({{"scene", name}});
            content.scene(name, json::array({object("Field")}));
            scenes.push_back(name);
        }
        content.write("resources/Level data.json", json{{"levels", levels}}.dump());
        content.setScenes(scenes);
        content.templ("Band", object("Band"));
        content.templ("Portal", object("Portal"));
        // The collider is listed first in each marker, so touch picks it as the receiving side and
        // the marker's behaviour sits at components()[1], where the tests call its operations.
        json trigger = {{"type", "BoxCollider"}, {"isTrigger", true}};
        json refusal = {{"LevelRefused", "Refused"}, {"LevelRefusedText", "Refused/Why"}};
        json offer = {{"type", "MissionPoint"},
                      {"LvL", 0},
                      {"EnemyObj", "Offer/Enemy"},
                      {"PointGUI", "Offer panel"}};
        offer.update(refusal);
        json ambush = {{"type", "MissionPoint"},
                       {"LvL", 1},
                       {"EnemyObj", "Ambush/Enemy"},
                       {"SpawnEnemy", "Band"}};
        json battle = {
            {"type", "BattlePoint"}, {"EnemyObj", "Battle/Enemy"}, {"PointGUI", "Battle panel"}};
        battle.update(refusal);
        json gate = {{"type", "TeleportActivator"},
                     {"GuiTeleport", "Gate panel"},
                     {"TeleportSeeder", "Portal"}};
        json refused = object("Refused", json::array(), false);
        refused["children"] = json::array({label("Why")});
        // Several parts begin in the state opposite to the one expected after the start: the
        // panels and the water are on, the enemies of the offer and the battle point are off. That
        // way the first test sees the markers' own switching.
        load(json::array({
            withChild(object("Offer", {trigger, offer}), object("Enemy", json::array(), false)),
            withChild(object("Ambush", {trigger, ambush}), object("Enemy")),
            withChild(object("Battle", {trigger, battle}), object("Enemy", json::array(), false)),
            withChild(
                object("Well", {trigger, {{"type", "PortalSeeder"}, {"ObjPrefab", "Well/Water"}}}),
                object("Water")),
            object("Gate", {trigger, gate, {{"type", "PlaceOccupiter"}}}),
            object("Offer panel"),
            object("Battle panel"),
            object("Gate panel"),
            refused,
            probe("Probe Finish", "Finish"),
        }));
        engine->step(1.0f / 60);
    }
    static json withChild(json parent, json child) {
        parent["children"] = json::array({child});
        return parent;
    }
    float speed() { return engine->clock().speedFactor(); }
    int count(const std::string& name) {
        int n = 0;
        // Removed objects may still be listed, so they are left out of the count.
        for (platform::Object* o : engine->allObjects())
            n += o->name() == name && !o->removed() ? 1 : 0;
        return n;
    }
};

TEST_F(MarkerTest, MarkersStartWithTheirPanelsClosedAndTheirEnemiesShown) {
    EXPECT_FALSE(on("Offer panel"));
    EXPECT_FALSE(on("Battle panel"));
    EXPECT_TRUE(on("Offer/Enemy"));
    EXPECT_TRUE(on("Battle/Enemy"));
    EXPECT_FALSE(on("Well/Water"));
}

TEST_F(MarkerTest, ABattleOfferPausesTheGameAndItsFightStartsTheLevelOnceTheClockRuns) {
    touch("Offer", "Player");
    EXPECT_TRUE(on("Offer panel"));
    EXPECT_EQ(speed(), 0);

    // Pressed alone while the panel holds the clock, the level waits.
    auto* mission = engine->find("Offer")->getComponent<MissionPoint>();
    // The wait for a level counts game time, so two seconds at speed 0 do not advance it. The
    // request is kept all the same: PlayBattle is given no index, yet level 3 opens.
    mission->openLevel(3);
    engine->run(2.0);
    EXPECT_EQ(store().readInt(keys::Level, -1), -1);
    EXPECT_EQ(engine->activeSceneName(), "Campaing");

    // Fight: the clock resumes, and half a second later the level's scene opens.
    mission->PlayBattle();
    EXPECT_FALSE(on("Offer panel"));
    EXPECT_EQ(speed(), 1);
    // The level is stored at half a second, and the scene has changed one frame later.
    engine->run(0.45);
    EXPECT_EQ(store().readInt(keys::Level, -1), -1);
    engine->run(0.1);
    EXPECT_EQ(store().readInt(keys::Level, -1), 3);
    engine->step(1.0f / 60);
    EXPECT_EQ(engine->activeSceneName(), "Battle 3");
}

TEST_F(MarkerTest, RejectAndTimeOnGiveTheClockBack) {
    auto* mission = engine->find("Offer")->getComponent<MissionPoint>();
    touch("Offer", "Player");
    mission->Reject();
    EXPECT_FALSE(on("Offer panel"));
    EXPECT_EQ(speed(), 1);
    // TimeON frees the clock but leaves the panel open, unlike Reject. The builder's contact that
    // follows is therefore judged by the speed, since the panel is on already.
    touch("Offer", "Player");
    mission->TimeON();
    EXPECT_TRUE(on("Offer panel"));
    EXPECT_EQ(speed(), 1);
    touch("Offer", "Builder");
    EXPECT_EQ(speed(), 1) << "only the hero opens the offer";
}

TEST_F(MarkerTest, ALevelOutsideTheListIsRefusedVisiblyAndNothingLoads) {
    platform::LogCapture log;
    for (const char* marker : {"Offer", "Battle"}) {
        for (int index : {-1, 5}) {
            // Hidden by hand before each index, or the notice left by the previous one would
            // satisfy the check.
            engine->find("Refused")->setActive(false);
            platform::callOperation(*engine->find(marker)->components()[1], "openLevel",
                                    platform::Argument::ofInt(index));
            // One second is longer than the half-second wait, so a level that had been accepted
            // would have opened by now.
            engine->run(1.0);
            EXPECT_EQ(store().readInt(keys::Level, -1), -1) << marker << index;
            EXPECT_EQ(engine->activeSceneName(), "Campaing");
            EXPECT_TRUE(on("Refused")) << marker << index;
            // The notice counts levels from 1, so index -1 is named as level 0 and index 5 as
            // level 6.
            EXPECT_NE(text("Refused/Why").find("level " + std::to_string(index + 1)),
                      std::string::npos)
                << text("Refused/Why");
        }
    }
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "battle refused"));
}

TEST_F(MarkerTest, AnAmbushReleasesOneGroupPerEntryAndShowsItsEnemyAgainLater) {
    // With the entries at 0 and 2 s, the checks fall at 4.9, 5.1, 7.1 and 30.1 s. Each entry keeps
    // its own five seconds, so the second neither restarts nor cancels the first.
    touch("Ambush", "Player");
    engine->run(2.0);
    touch("Ambush", "Player");
    engine->run(2.9);
    EXPECT_EQ(count("Band(Clone)"), 0);
    EXPECT_TRUE(on("Ambush/Enemy"));
    engine->run(0.2);  // 5 s after the first entry
    EXPECT_EQ(count("Band(Clone)"), 1);
    EXPECT_FALSE(on("Ambush/Enemy"));
    engine->run(2.0);  // 5 s after the second
    EXPECT_EQ(count("Band(Clone)"), 2);
    EXPECT_EQ(speed(), 1) << "an ambush does not pause";
    engine->run(23.0);  // 25 s after the first release
    // The enemy was hidden at 5 s and is due back at 30 s; the second release at 7 s does not put
    // that off.
    EXPECT_TRUE(on("Ambush/Enemy"));
}

TEST_F(MarkerTest, ABattlePointOpensPausedAndClosesWithTheClockRunning) {
    touch("Battle", "Player");
    EXPECT_TRUE(on("Battle panel"));
    EXPECT_EQ(speed(), 0);
    // The level is asked for while the clock is stopped, so its half second begins to count with
    // CloseGui.
    platform::callOperation(*engine->find("Battle")->components()[1], "openLevel",
                            platform::Argument::ofInt(2));
    platform::callOperation(*engine->find("Battle")->components()[1], "CloseGui",
                            platform::Argument::none());
    EXPECT_FALSE(on("Battle panel"));
    engine->run(0.6);
    EXPECT_EQ(store().readInt(keys::Level, -1), 2);
    engine->step(1.0f / 60);
    EXPECT_EQ(engine->activeSceneName(), "Battle 2");
}

TEST_F(MarkerTest, AManaPointShowsItsWellNearAndOffersTheRefillToTheHero) {
    touch("Well", "BuildPlace");
    EXPECT_TRUE(on("Well/Water"));
    touch("Well", "Player");
    EXPECT_TRUE(on("Panel/FireMagicButt"));
    EXPECT_TRUE(on("Panel/Canvas"));
    EXPECT_FALSE(on("Panel/CanvasEnemy"));
    touch("Well", "Player", platform::Engine::TriggerPhase::Leave);
    EXPECT_FALSE(on("Panel/FireMagicButt"));
    EXPECT_FALSE(on("Panel/Canvas")) << "walking away closes the panel";
    touch("Well", "BuildPlace", platform::Engine::TriggerPhase::Leave);
    EXPECT_FALSE(on("Well/Water"));

    // The refill control: the mana is full 4.5 s later.
    store().writeInt(keys::Mana, 12);
    engine->step(1.0f / 60);
    kingdom->ManaReg();
    // The mana still reads 12 at 4.4 s and 100 at 4.6 s, so it is filled in one go and does not
    // climb during the wait.
    engine->run(4.4);
    EXPECT_EQ(store().readInt(keys::Mana, -1), 12);
    engine->run(0.2);
    EXPECT_EQ(store().readInt(keys::Mana, -1), 100);
}

TEST_F(MarkerTest, EveryRepairOfTheGatePutsOnePortalInPlaceThreeSecondsLater) {
    touch("Gate", "Player");
    EXPECT_TRUE(on("Gate panel"));
    platform::callOperation(*engine->find("Gate")->components()[1], "Teleport",
                            platform::Argument::none());
    engine->run(1.0);
    platform::callOperation(*engine->find("Gate")->components()[1], "Teleport",
                            platform::Argument::none());
    // Presses at 0 and 1 s are due at 3 and 4 s. The checks at 2.9, 3.1 and 4.1 s find 0, 1 and 2
    // portals, so the second press does not restart the first wait.
    engine->run(1.9);
    EXPECT_EQ(count("Portal(Clone)"), 0);
    engine->run(0.2);
    EXPECT_EQ(count("Portal(Clone)"), 1);
    EXPECT_FALSE(on("Gate panel"));
    engine->run(1.0);
    EXPECT_EQ(count("Portal(Clone)"), 2);
}

TEST_F(MarkerTest, ThePlaceFlagIsTakenByItsControlAndFreedByAFinish) {
    auto* flag = engine->find("Gate")->getComponent<PlaceOccupiter>();
    EXPECT_EQ(flag->Team, 1);
    // Reading -1 means nothing is stored, which has to stay distinct from 0, the value a Finish
    // contact writes.
    EXPECT_EQ(store().readInt(keys::Team, -1), -1) << "the start writes nothing";
    touch("Gate", "Finish");
    EXPECT_EQ(flag->Team, 0);
    EXPECT_EQ(store().readInt(keys::Team, -1), 0);
    flag->OccupPlace();
    EXPECT_EQ(store().readInt(keys::Team, -1), 1);
}

// A follower on its own: with the hero's seed 10 units away, and with no seed at all.
TEST(Follower, TravelsAtItsSpeedStopsOnTheSeedAndWaitsWithoutOne) {
    for (bool withSeed : {true, false}) {
        testing_support::TestContent content;
        json objects =
            json::array({object("Follower", {{{"type", "TeleportMove"}, {"Speed", 2}}})});
        if (withSeed) {
            json seed = object("Seed");
            seed["tag"] = "PlayerSeeder";
            seed["position"] = {10, 0, 0};
            objects.push_back(seed);
        }
        content.setScenes({"Map"});
        content.scene("Map", objects);
        auto engine = content.engine();
        engine->loadScene("Map");
        platform::LogCapture log;
        engine->step(1.0f / 60);
        platform::Object* follower = engine->find("Follower");
        engine->run(1.0);
        float x = follower->transform().position().x;
        if (withSeed) {
            // At speed 2 one second gives 2 units. The tolerance leaves room for the extra frame
            // stepped before it, 2 / 60 = 0.033.
            EXPECT_NEAR(x, 2.0f, 0.05f);
            // Ten more seconds at this speed would carry it to about 22, so a reading of 10 shows
            // that it stops at the seed.
            engine->run(10.0);
            EXPECT_FLOAT_EQ(follower->transform().position().x, 10.0f) << "never past the seed";
        } else {
            EXPECT_EQ(x, 0.0f);
            EXPECT_TRUE(
                log.contains(platform::LogLevel::Error,
                             "Could not find the main player. Ensure it has the player tag set."));
            EXPECT_GE(log.count("Could not find the main player"), 60) << "once a frame";
        }
    }
}

}  // namespace
