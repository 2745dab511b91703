#include <gtest/gtest.h>

#include <limits>

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "enemies/enemy_kingdooms_diplomancy.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/stored_keys.h"
#include "support/temp_content.h"

namespace keys = state::keys;
using nlohmann::json;
using Realms = EnemyKingdoomsDiplomancy;

namespace {

// The tables below share one index, 0 to 3 for Rebels, North, Elves and Orcs, which percent() also
// casts to Realm. A change of order has to be made in all of them together.
const char* kPrefixes[] = {"R", "N", "E", "O"};
// Ordered by level: a level of n shows the first n of these.
const char* kMarkers[] = {"Neutral", "Poor", "Alert", "Invasion", "War"};
const char* kLevelKeys[] = {keys::RebelsK, keys::NortK, keys::ElfK, keys::OrcK};
const char* kPercentKeys[] = {keys::Percent, keys::NPercent, keys::EPercent, keys::OPercent};
const char* kTicks[] = {"AddPointRebel", "AddPointNort", "AddPointElf", "AddPointOrc"};
const char* kCamps[] = {"SpawnEnemyRebelsCamp", "SpawnEnemyNortonCamp", "SpawnEnemyElfCamp",
                        "SpawnEnemyOrcCamp"};
const char* kInvasions[] = {"SpawnEnemyRebels", "SpawnEnemyNort", "SpawnEnemyElf", "SpawnEnemyOrc"};
const char* kSliders[] = {"RebelsKBar", "NortKBar", "ElfKBar", "OrcKBar"};

// The relations with every object they switch, each a plain object named after its field.
json relationsScene() {
    json objects = json::array();
    json fields = {{"type", "EnemyKingdoomsDiplomancy"}};
    // The same string becomes the object's name and the value of the component's field, so a test
    // can look a switched object up by its field name.
    auto add = [&](const std::string& field, json components = json::array()) {
        objects.push_back({{"name", field}, {"components", components}});
        fields[field] = field;
    };
    for (int k = 0; k < 4; ++k) {
        std::string p = kPrefixes[k];
        for (const char* m : kMarkers)
            add(p + m);
        add(p + "Bar");
        add(p + "Dip");
        add(p + "DipButt");
        add(kCamps[k]);
        add(kInvasions[k]);
        add(kSliders[k], json::array({{{"type", "Slider"}, {"maxValue", 100}}}));
    }
    for (const char* notice :
         {"EnemySupplyCamp", "AlertEnemyInvasion", "EnemyInvasion", "InfoInvasionButOff"})
        add(notice);
    add("PercentText", json::array({{{"type", "Label"}}}));
    // Goes last because the fields are complete only after every add. The explicit json::array
    // keeps the single component wrapped in a list.
    objects.push_back({{"name", "Relations"}, {"components", json::array({fields})}});
    return objects;
}

class RelationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.setScenes({"Campaing"});
        content.scene("Campaing", relationsScene());
        engine = content.engine();
    }
    // Loads the map with the stored levels and percents (Rebels, North, Elves, Orcs).
    void load(std::array<int, 4> levels, std::array<int, 4> percents = {0, 0, 0, 0}) {
        for (int k = 0; k < 4; ++k) {
            // Levels and percents must be in the store before the scene loads, since the component
            // takes its starting state from there.
            store().writeInt(kLevelKeys[k], levels[static_cast<size_t>(k)]);
            store().writeInt(kPercentKeys[k], percents[static_cast<size_t>(k)]);
        }
        // Taken before the load so that the 2.5 s wait is counted from its beginning; the engine's
        // clock is not reset between loads.
        loadedAt = engine->clock().time();
        engine->loadScene("Campaing");
        engine->step(1.0f / 60);
        // Looked up again every time, as the component of the previous scene is gone with that
        // scene.
        relations = engine->findFirst<EnemyKingdoomsDiplomancy>();
        // A fatal failure in a helper leaves only the helper; the test that called it goes on.
        ASSERT_NE(relations, nullptr);
    }
    // The name must exist in the scene, as the result of find is used unchecked; a misspelt name
    // does not read as off.
    bool on(const std::string& name) { return engine->find(name)->activeSelf(); }
    int percent(int k) { return relations->percent(static_cast<Realms::Realm>(k)); }
    std::string percentText() {
        return engine->find("PercentText")->getComponent<platform::Label>()->text;
    }
    double sinceLoad() { return engine->clock().time() - loadedAt; }
    // Runs until `seconds` after the load.
    void runTo(double seconds) { engine->run(seconds - sinceLoad()); }
    platform::StoredValues& store() { return engine->store(); }

    testing_support::TestContent content;
    std::unique_ptr<platform::Engine> engine;
    EnemyKingdoomsDiplomancy* relations = nullptr;
    double loadedAt = 0;
};

TEST_F(RelationsTest, LevelsShowTheirMarkersBarCampAndTimerTwoAndAHalfSecondsAfterTheLoad) {
    for (int level = 0; level <= 5; ++level) {
        load({level, level, level, level});
        for (int k = 0; k < 4; ++k) {
            EXPECT_TRUE(on(std::string(kPrefixes[k]) + "Neutral")) << "before the update";
            EXPECT_FALSE(on(kCamps[k]));
        }
        // Until the update at 2.5 s the map looks the same at every level, with Neutral shown and
        // no camp.
        runTo(2.6);
        for (int k = 0; k < 4; ++k) {
            std::string p = kPrefixes[k];
            // At level 3, for example, markers 0 to 2 (Neutral, Poor, Alert) are on and Invasion
            // and War are off.
            for (int m = 0; m < 5; ++m) {
                // The Rebels' war marker never shows.
                bool expected = m < level && !(k == 0 && m == 4);
                EXPECT_EQ(on(p + kMarkers[m]), expected) << p << kMarkers[m] << " at " << level;
            }
            EXPECT_EQ(on(p + "Bar"), level > 0) << p << level;
            EXPECT_EQ(on(kCamps[k]), level > 0) << p << level;
            EXPECT_EQ(on(p + "DipButt"), level == 0) << p << level;
            EXPECT_EQ(relations->hasTimer(kTicks[k]), level > 0) << p << level;
        }
    }
}

// Two lower limits are at work: a loss stops at 1 when the level starts above zero, but a level
// already at 0 stays there and is not lifted to 1. Only DiplomaciZero brings a level down to 0.
TEST_F(RelationsTest, LevelsStayBetweenZeroAndFiveAndTributesNeverTakeThemBelowOne) {
    load({4, 0, 2, 1});
    relations->AddRebelPoint();
    relations->AddRebelPoint();
    relations->AddRebelPoint();
    EXPECT_EQ(relations->RebelsK, 5);
    EXPECT_EQ(store().readInt(keys::RebelsK, -1), 5);
    relations->LessNortKPoint(1);
    relations->LessElfKPoint(1);
    relations->LessOrcKPoint(1);
    EXPECT_EQ(store().readInt(keys::NortK, -1), 0);
    EXPECT_EQ(store().readInt(keys::ElfK, -1), 1);
    EXPECT_EQ(store().readInt(keys::OrcK, -1), 1);
    relations->DiplomaciZero();
    for (const char* key : kLevelKeys)
        EXPECT_EQ(store().readInt(key, -1), 0) << key;
}

TEST_F(RelationsTest, TheNorthAtFourTicksEveryHalfSecondAfterALoadAndEveryTwoAfterATribute) {
    load({0, 4, 0, 0});
    // The ticks fall at 3.0, 3.5, 4.0 and 4.5 s, so just after the fourth the percent is 4.
    runTo(2.5 + 4 * 0.5 + 0.05);
    EXPECT_EQ(percent(1), 4);
    // At five a tribute brings it back to four, with the slower period of a tribute.
    relations->AddNortKPoint();
    relations->DiplomaciTributeNort();
    EXPECT_EQ(relations->NortK, 4);
    EXPECT_TRUE(on("NDip"));
    double paid = sinceLoad();
    runTo(paid + 5.6);
    EXPECT_FALSE(on("NDip")) << "the tribute notice goes after 5.5 s";
    // The update comes 2.5 s after the payment and the ticks at 4.5 and 6.5 s after it. Just
    // before 6.5 one tick has been added to the old 4, and just after it two.
    runTo(paid + 2.5 + 2 * 2.0 - 0.05);
    EXPECT_EQ(percent(1), 5);
    runTo(paid + 2.5 + 2 * 2.0 + 0.05);
    EXPECT_EQ(percent(1), 6);
}

TEST_F(RelationsTest, ATributeHaltsEveryKingdomAndRestartsOnlyThePaidOne) {
    load({1, 3, 3, 3});
    runTo(3);
    relations->DiplomaciTributeRebel();
    EXPECT_EQ(relations->RebelsK, 1) << "level 1 stays";
    for (const char* tick : kTicks)
        EXPECT_FALSE(relations->hasTimer(tick)) << tick;
    // The restart waits for the update 2.5 s after the tribute at 3 s, and that update brings back
    // just the paid kingdom's timer.
    runTo(3 + 2.6);
    EXPECT_TRUE(relations->hasTimer("AddPointRebel"));
    for (int k = 1; k < 4; ++k)
        EXPECT_FALSE(relations->hasTimer(kTicks[k])) << kTicks[k];
    // The Rebels at level 1 tick every 10 s after a tribute.
    int before = percent(0);
    runTo(3 + 2.5 + 10 + 0.05);
    EXPECT_EQ(percent(0), before + 1);
}

TEST_F(RelationsTest, ATributeAtLevelZeroRestartsNoTimerAndTwoQuickTributesLeaveTwo) {
    load({0, 0, 2, 0});
    runTo(3);
    relations->DiplomaciTributeRebel();
    runTo(6);
    EXPECT_EQ(relations->RebelsK, 0);
    // The Elves had a running timer at level 2. The Rebels' tribute halts it as well and, with the
    // Rebels at level 0, nothing starts again.
    for (const char* tick : kTicks)
        EXPECT_FALSE(relations->hasTimer(tick)) << tick;
    EXPECT_FALSE(on("RBar"));

    // Level 2 becomes 1 with the first tribute; both after-tribute updates start a timer.
    relations->DiplomaciTributeElf();
    runTo(7);
    // The second tribute comes before the first one's update, when there is no timer yet to halt.
    // The updates at 8.5 and 9.5 s then start one each, with ticks at 12.5 and 13.5 s, so one
    // period of 4 s adds 2.
    relations->DiplomaciTributeElf();
    runTo(9.6);
    int before = percent(2);
    runTo(9.6 + 4.0);  // one period of the Elves at level 1 after a tribute
    EXPECT_EQ(percent(2), before + 2);
}

TEST_F(RelationsTest, ADestroyedKingdomVanishesUntilTheNextLoad) {
    load({2, 2, 0, 0});
    runTo(2.6);
    relations->RebelDestroy();
    for (const char* m : kMarkers)
        EXPECT_FALSE(on(std::string("R") + m)) << m;
    EXPECT_FALSE(on("RBar"));
    EXPECT_FALSE(on(kCamps[0]));
    EXPECT_TRUE(on("RDipButt"));
    EXPECT_FALSE(relations->hasTimer("AddPointRebel"));
    EXPECT_TRUE(relations->hasTimer("AddPointNort"));
    // Destroying hides the kingdom and stops its timer but leaves the stored level at 2, which is
    // why the next load brings everything back.
    EXPECT_EQ(store().readInt(keys::RebelsK, -1), 2);

    load({2, 2, 0, 0});
    runTo(2.6);
    EXPECT_TRUE(on("RPoor"));
    EXPECT_TRUE(on(kCamps[0]));
    EXPECT_TRUE(relations->hasTimer("AddPointRebel"));
}

TEST_F(RelationsTest, TheElvesAtThreeShowSupplyAlertAndInvasionOnTheirTimes) {
    load({0, 0, 3, 0});
    const double start = 2.5;  // the timer starts with the update; a tick every 1.5 s
    // After 19 ticks the percent is 19, one short of the supply notice.
    runTo(start + 19 * 1.5 + 0.05);
    EXPECT_FALSE(on("EnemySupplyCamp"));
    runTo(start + 30 + 0.05);
    EXPECT_EQ(percent(2), 20);
    EXPECT_TRUE(on("EnemySupplyCamp"));
    EXPECT_EQ(percentText(), "20");
    runTo(start + 30 + 3.55);
    EXPECT_FALSE(on("EnemySupplyCamp"));
    // 120 s are 80 ticks of 1.5 s, the percent of the alert; 150 s are 100 ticks, where the
    // invasion starts and the percent returns to 0 at once.
    runTo(start + 120 + 0.05);
    EXPECT_TRUE(on("AlertEnemyInvasion"));
    runTo(start + 150 + 0.05);
    EXPECT_EQ(percent(2), 0);
    EXPECT_EQ(store().readInt(keys::EPercent, -1), 0);
    EXPECT_TRUE(on("EnemyInvasion"));
    EXPECT_FALSE(on("SpawnEnemyElf"));
    // The army appears 1.5 s after the invasion notice, and both go 3.5 s after that notice began.
    runTo(start + 150 + 1.55);
    EXPECT_TRUE(on("SpawnEnemyElf"));
    EXPECT_TRUE(on("InfoInvasionButOff"));
    runTo(start + 150 + 3.55);
    EXPECT_FALSE(on("SpawnEnemyElf"));
    EXPECT_FALSE(on("EnemyInvasion"));
    EXPECT_TRUE(on("InfoInvasionButOff")) << "stays until the hero meets the army";
}

TEST_F(RelationsTest, RestoredPercentsGoOnFromTheStore) {
    // 100 invades on the first tick; 81 reaches 100 without the alert.
    load({0, 0, 0, 5}, {0, 0, 0, 100});
    runTo(2.5 + 0.3 + 0.05);
    EXPECT_TRUE(on("EnemyInvasion"));
    EXPECT_EQ(percent(3), 0);

    load({0, 0, 0, 5}, {0, 0, 0, 81});
    bool alert = false;
    while (percent(3) != 0 && sinceLoad() < 20) {
        engine->step(1.0f / 60);
        alert = alert || on("AlertEnemyInvasion");
    }
    EXPECT_EQ(percent(3), 0);
    EXPECT_FALSE(alert);

    // A damaged store's percent at the integer's end invades on the first tick too.
    load({0, 0, 0, 5}, {0, 0, 0, std::numeric_limits<int>::max()});
    runTo(2.5 + 0.3 + 0.05);
    EXPECT_TRUE(on("EnemyInvasion"));
    EXPECT_EQ(percent(3), 0);
}

TEST_F(RelationsTest, TimeBackAndTheRebelPenaltyMoveThePercentsByBand) {
    load({0, 0, 0, 0}, {10, 45, 75, 100});
    relations->PercentTimeBack(30);
    // High percents lose the 30 exactly, 75 to 45 and 100 to 70. In the low band the result is 0
    // even where the difference is positive: 45 does not become 15.
    const std::array<int, 4> back = {0, 0, 45, 70};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(percent(k), back[static_cast<size_t>(k)]) << k;
        EXPECT_EQ(store().readInt(kPercentKeys[k], -1), back[static_cast<size_t>(k)]) << k;
    }
    EXPECT_EQ(percentText(), "10 ") << "time bought leaves the label as it was";

    // The added amount depends on the starting percent and does not fall evenly: 30 at 0, 50 at
    // 40, 40 at 45 and 50, nothing at 55, 20 at 65, 10 at 75 and nothing at 90.
    const std::pair<int, int> penalties[] = {{0, 30},  {40, 90}, {45, 85}, {50, 90},
                                             {55, 55}, {65, 85}, {75, 85}, {90, 90}};
    for (auto [from, to] : penalties) {
        // Field and store are set together so that the outcome does not depend on which of them
        // the penalty reads.
        relations->Percent = from;
        store().writeInt(keys::Percent, from);
        relations->AddRebelPercentPenalty();
        EXPECT_EQ(relations->Percent, to) << from;
        EXPECT_EQ(store().readInt(keys::Percent, -1), to) << from;
    }
    EXPECT_FALSE(on("EnemyInvasion")) << "a penalty never invades by itself";

    relations->PercentToZero();
    for (const char* key : kPercentKeys)
        EXPECT_EQ(store().readInt(key, -1), 0) << key;
}

TEST_F(RelationsTest, BarsFollowThePercents) {
    load({0, 0, 0, 0}, {0, 0, 60, 0});
    // The bar glides to its value, so it gets 2 s and a tolerance. At level 0 no timer runs and
    // the percent stays at 60 meanwhile.
    engine->run(2);
    auto* bar = engine->find("ElfKBar")->getComponent<platform::Slider>();
    EXPECT_NEAR(bar->value, 60, 0.5);
}

}  // namespace
