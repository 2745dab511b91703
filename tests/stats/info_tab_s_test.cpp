#include "stats/info_tab_s.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/stored_keys.h"
#include "support/temp_content.h"

namespace keys = state::keys;
using nlohmann::json;

namespace {

// Each entry serves both as a field of InfoTabS and as the name of the label object that field
// points to, so text() can look a label up by its field name.
const char* const kLabels[] = {"KiledEnemisText", "BLossesText",      "DeployedText",
                               "KillRatioText",   "UnitDeployedText", "EnemiesKilledText",
                               "UnitLostText",    "BattleWinText",    "BattleLostText",
                               "RankText",        "ScoreText"};

// A scene with the statistics, a label for each figure and the ten badges, on a store that
// already holds totals.
class StatisticsTest : public ::testing::Test {
protected:
    // The tests fill this by position, so the order matters: {7, 20, 10, 3, 1} means 7 deployed,
    // 20 killed, 10 lost, 3 battles won and 1 lost.
    struct Totals {
        int deployed = 0, killed = 0, lost = 0, won = 0, lostBattles = 0;
    };
    void load(Totals totals, float playerPower, float rank) {
        json stats = {{"type", "InfoTabS"}, {"PlayerPower", playerPower}, {"Rank", rank}};
        json objects = json::array();
        for (const char* l : kLabels) {
            stats[l] = l;
            objects.push_back({{"name", l}, {"components", {{{"type", "Label"}}}}});
        }
        for (int i = 1; i <= 10; ++i) {
            std::string badge = "Rank" + std::to_string(i);
            // Rank1 to Rank10 are the badge fields; plain Rank, set above, is the number itself.
            stats[badge] = badge;
            objects.push_back({{"name", badge}});
        }
        objects.push_back({{"name", "Statistics"}, {"components", {stats}}});
        content.setScenes({"Campaing"});
        content.scene("Campaing", objects);
        // Replaces the engine of an earlier load(), so cases in a loop share no store or clock;
        // stats_ is looked up again below for the same reason.
        engine = content.engine();
        auto& store = engine->store();
        // The totals must be stored before the scene loads, because the component shows them when
        // it starts.
        store.writeInt(keys::UnitDeployed, totals.deployed);
        store.writeInt(keys::EnemiesKilled, totals.killed);
        store.writeInt(keys::UnitLost, totals.lost);
        store.writeInt(keys::BattleWin, totals.won);
        store.writeInt(keys::BattleLost, totals.lostBattles);
        engine->loadScene("Campaing");
        engine->step(1.0f / 60);
        stats_ = engine->findFirst<InfoTabS>();
        ASSERT_NE(stats_, nullptr);
    }
    std::string text(const char* label) {
        return engine->find(label)->getComponent<platform::Label>()->text;
    }
    // The badges shown, as their numbers.
    std::vector<int> badges() {
        std::vector<int> shown;
        for (int i = 1; i <= 10; ++i)
            if (engine->find("Rank" + std::to_string(i))->activeSelf())
                shown.push_back(i);
        return shown;
    }

    testing_support::TestContent content;
    std::unique_ptr<platform::Engine> engine;
    InfoTabS* stats_ = nullptr;
};

TEST_F(StatisticsTest, TheStartShowsTheStoredTotalsAndTheChainFollowsWithItsDelays) {
    load({7, 20, 10, 3, 1}, 500, 0);
    EXPECT_EQ(text("UnitDeployedText"), "7 ");
    EXPECT_EQ(text("EnemiesKilledText"), "20 ");
    EXPECT_EQ(text("UnitLostText"), "10 ");
    EXPECT_EQ(text("BattleWinText"), "3 ");
    EXPECT_EQ(text("BattleLostText"), "1 ");

    // The ratio appears between 2.4 and 2.55 s, the score by 3.65 s, the rank's value by 4.75 s
    // and its label with the badge by 5.25 s. Each check sits between two steps, so a changed
    // delay shows up here.
    engine->run(2.4);
    EXPECT_EQ(text("KillRatioText"), "");
    engine->run(0.15);
    EXPECT_EQ(text("KillRatioText"), "2 ");
    EXPECT_EQ(text("ScoreText"), "");
    engine->run(1.1);
    // Power times ratio, plus 10 for each battle won, minus 100 for each lost: 500 * 2 + 30 - 100
    // = 930. The units deployed play no part.
    EXPECT_EQ(text("ScoreText"), "930 ");
    engine->run(1.1);
    EXPECT_EQ(stats_->Rank, 3);
    EXPECT_EQ(text("RankText"), "") << "the rank shows only in the last step";
    engine->run(0.5);
    EXPECT_EQ(text("RankText"), "3 ");
    EXPECT_EQ(badges(), std::vector<int>{3});
}

// The figures of the whole chain for a table of records.
TEST_F(StatisticsTest, KillRatioScoreAndRankFollowTheTotals) {
    struct Case {
        const char* what;
        Totals totals;
        float power, sceneRank;
        const char* ratio;
        const char* score;
        float rank;
        std::vector<int> badges;
    };
    // The rank is the scene's rank plus the thresholds met: 0 + 3 = 3 in the first case, and 5 +
    // 10 = 15 in the one above 10, which has no badge. A rank of 0 shows none either. The score
    // may go negative: 500 * 0.5 - 20 * 100 = -1750.
    const Case cases[] = {
        {"the worked example", {0, 20, 10, 3, 1}, 500, 0, "2 ", "930 ", 3, {3}},
        {"two thirds", {0, 2, 3, 0, 0}, 500, 0, "0.6666667 ", "333.3333 ", 0, {}},
        {"a negative score", {0, 5, 10, 0, 20}, 500, 2, "0.5 ", "-1750 ", 2, {2}},
        {"below 400, scene rank inside 1 ... 10", {0, 1, 2, 1, 0}, 500, 4, "0.5 ", "260 ", 4, {4}},
        {"below 400, scene rank outside", {0, 1, 2, 1, 0}, 500, 0, "0.5 ", "260 ", 0, {}},
        {"above 10", {0, 40, 10, 0, 0}, 1000, 5, "4 ", "4000 ", 15, {}},
        {"no unit lost: the ratio is the kills",
         {0, 12, 0, 0, 0},
         500,
         0,
         "12 ",
         "6000 ",
         10,
         {10}},
        {"no power: the quotient is 0", {0, 20, 10, 3, 1}, 0, 1, "2 ", "-70 ", 1, {1}},
        {"nothing at all", {0, 0, 0, 0, 0}, 0, 0, "0 ", "0 ", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.totals, c.power, c.sceneRank);
        engine->run(5.3);
        EXPECT_EQ(text("KillRatioText"), c.ratio);
        EXPECT_EQ(text("ScoreText"), c.score);
        EXPECT_EQ(stats_->Rank, c.rank);
        EXPECT_EQ(badges(), c.badges);
        // ScoreRank must stay finite even with no power, where the quotient counts as 0.
        EXPECT_TRUE(std::isfinite(stats_->ScoreRank));
    }
}

// Whatever a damaged store holds, the score is worked out without overflowing.
TEST_F(StatisticsTest, TotalsAtTheIntegerEndsGiveTheirScore) {
    const int most = std::numeric_limits<int>::max();
    load({0, 0, 0, most, most}, 0, 0);
    engine->run(5.3);
    EXPECT_FLOAT_EQ(stats_->Score,
                    10.0f * static_cast<float>(most) - 100.0f * static_cast<float>(most));
}

// A threshold is met at its exact value: 400 counts and 399.9 does not. From 1900 on all ten are
// met, and a negative quotient meets none.
TEST_F(StatisticsTest, EachThresholdAddsOne) {
    const std::pair<float, int> cases[] = {{399.9f, 0}, {400, 1},  {930, 3},   {1000, 4}, {1150, 5},
                                           {1399, 6},   {1899, 9}, {1900, 10}, {-500, 0}};
    for (auto [quotient, met] : cases)
        EXPECT_EQ(InfoTabS::thresholdsMet(quotient), met) << quotient;
}

// Scene counters start at 0 while stored totals go on from the loaded values: two kills show 2 in
// the scene and 5 + 2 = 7 in total. These labels carry no trailing blank, unlike those written at
// the start.
TEST_F(StatisticsTest, CountingMovesTheSceneCounterAndTheStoredTotal) {
    load({4, 5, 6, 7, 8}, 500, 0);
    stats_->Deploy();
    stats_->Kill();
    stats_->Kill();
    stats_->Losst();
    stats_->WinBatle();
    stats_->LostBatle();
    EXPECT_EQ(text("DeployedText"), "1");
    EXPECT_EQ(text("UnitDeployedText"), "5");
    EXPECT_EQ(text("KiledEnemisText"), "2");
    EXPECT_EQ(text("EnemiesKilledText"), "7");
    EXPECT_EQ(text("BLossesText"), "1");
    EXPECT_EQ(text("UnitLostText"), "7");
    EXPECT_EQ(text("BattleWinText"), "8");
    EXPECT_EQ(text("BattleLostText"), "9");
    auto& store = engine->store();
    EXPECT_EQ(store.readInt(keys::UnitDeployed, -1), 5);
    EXPECT_EQ(store.readInt(keys::EnemiesKilled, -1), 7);
    EXPECT_EQ(store.readInt(keys::UnitLost, -1), 7);
    EXPECT_EQ(store.readInt(keys::BattleWin, -1), 8);
    EXPECT_EQ(store.readInt(keys::BattleLost, -1), 9);

    // Power counts only when it comes before the score step.
    stats_->AddPlayerPower();
    EXPECT_EQ(stats_->PlayerPower, 1000);
    // Goes past the score step, so the 500 added next raises the power to 1500 but leaves the
    // score alone.
    engine->run(3.7);
    float score = stats_->Score;
    stats_->AddPlayerPower();
    engine->run(2.0);
    EXPECT_EQ(stats_->Score, score);
    EXPECT_EQ(stats_->PlayerPower, 1500);
}

TEST_F(StatisticsTest, RestartGameClearsTheTotalsAndLeavesTheSceneCounters) {
    load({4, 5, 6, 7, 8}, 500, 0);
    stats_->Deploy();
    stats_->Kill();
    // Lets the chain finish first, so no later step can change the rank and score compared below.
    engine->run(5.3);
    float rank = stats_->Rank, score = stats_->Score;
    stats_->RestartGame();
    for (const char* key : {keys::UnitDeployed, keys::EnemiesKilled, keys::UnitLost,
                            keys::BattleWin, keys::BattleLost})
        EXPECT_EQ(engine->store().readInt(key, -1), 0) << key;
    for (const char* l : {"UnitDeployedText", "EnemiesKilledText", "UnitLostText", "BattleWinText",
                          "BattleLostText"})
        EXPECT_EQ(text(l), "0") << l;
    // The scene's own counters, rank and score keep their values; only the stored totals and their
    // labels go to 0.
    EXPECT_EQ(stats_->Deployed, 1);
    EXPECT_EQ(text("DeployedText"), "1");
    EXPECT_EQ(text("KiledEnemisText"), "1");
    EXPECT_EQ(stats_->Rank, rank);
    EXPECT_EQ(stats_->Score, score);
}

}  // namespace
