#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/label.h"
#include "state/number_text.h"
#include "state/stored_keys.h"
#include "stats/info_tab_s.h"
#include "support/campaign_session.h"

namespace keys = state::keys;

namespace {

// The war record and the small markers of the map, on the shipped content.
class WarRecord : public testing_support::CampaignSession {
protected:
    // The path must name an object with a Label, as neither lookup is tested before use.
    std::string text(const std::string& path) {
        return engine->find(path)->getComponent<platform::Label>()->text;
    }
    // A counter that was never written reads as 0, which suits the check that no battle was lost.
    int stored(const char* key) { return engine->store().readInt(key, 0); }
};

}  // namespace

TEST_F(WarRecord, ABattleFromTheMapIsCountedAndTheNextLoadShowsItsScoreAndRank) {
    engine->run(1.0);
    play("touch-ground 18 0 -12");  // Brookford
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Attack"); }, 6.0));
    play("press Canvas/Point panel/Attack");
    ASSERT_TRUE(runUntil([&] { return inScene("Green valley"); }, 2.0));
    engine->run(0.2);
    play("press CanvasStart/Curtain/Skip");
    engine->run(0.8);
    play("press Canvas/Left panel/Troops/1");
    for (int cell = 0; cell < 16; ++cell)
        play("press Canvas/Grid panel/Cells/" + std::to_string(cell));
    play("press Canvas/Left panel/Troops/0");
    for (int cell = 16; cell < 26; ++cell)
        play("press Canvas/Grid panel/Cells/" + std::to_string(cell));
    play("press Canvas/Start");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/End panel/victory"); }, 70.0));
    engine->run(0.5);

    // The battle's own stats tab counted along.
    const std::string record = "Canvas/Left panel/War record/";
    EXPECT_EQ(stored(keys::UnitDeployed), 26);
    EXPECT_EQ(text(record + "Deployed/This battle"), "26");
    int killed = stored(keys::EnemiesKilled);
    int lost = stored(keys::UnitLost);
    EXPECT_GT(killed, 0);
    EXPECT_EQ(text(record + "Killed/All time"), std::to_string(killed));
    EXPECT_EQ(stored(keys::BattleWin), 1);
    EXPECT_EQ(stored(keys::BattleLost), 0);

    // The victory panel tells the same figures of this battle, and that Brookford opens.
    std::string figures = text("Canvas/End panel/victory/Figures");
    for (const std::string& part : {"War record: 26 placed, " + std::to_string(killed) +
                                        " killed, " + std::to_string(lost) + " lost",
                                    std::string("found a village here")})
        EXPECT_NE(figures.find(part), std::string::npos) << part << " in: " << figures;

    play("press Canvas/End panel/victory/Return");
    ASSERT_TRUE(runUntil([&] { return inScene("Campaing"); }, 10.0));
    play("press Canvas/Top bar/Record");
    const std::string panel = "Canvas/Realm panel/War record/";
    ASSERT_TRUE(shown("Canvas/Realm panel"));
    EXPECT_EQ(text(panel + "Deployed/All time"), "26 ");
    EXPECT_EQ(text(panel + "Killed/All time"), std::to_string(killed) + " ");
    EXPECT_EQ(text(panel + "Lost/All time"), std::to_string(lost) + " ");
    EXPECT_EQ(text(panel + "Won/All time"), "1 ");
    EXPECT_EQ(text(panel + "Deployed/This scene"), "0");

    // The chain's figures about 5.2 s after the load: the castle alone gives the scene's power.
    engine->run(5.5);
    float ratio = InfoTabS::killRatio(killed, lost);
    float power = engine->findFirst<InfoTabS>()->PlayerPower;
    float score = ratio * power + 10.0f;
    int rank = InfoTabS::thresholdsMet(InfoTabS::rankQuotient(score, power / 500));
    EXPECT_EQ(text(panel + "Kill ratio/Value"), state::numberText(ratio, true));
    EXPECT_EQ(text(panel + "Score/Value"), state::numberText(score, true));
    EXPECT_EQ(text(panel + "Rank/Value"), state::numberText(static_cast<float>(rank), true));
    if (rank >= 1 && rank <= 10) {
        EXPECT_TRUE(shown(panel + "Badge/Rank" + std::to_string(rank)));
    }
}

TEST_F(WarRecord, TheHeroOpensAMissionWhosePanelPausesAndStartsItsBattle) {
    engine->run(1.0);
    play("touch-ground -6 0 -6");  // the Burned mill
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Mission Burned mill"); }, 6.0));
    // The offer pauses the game, so Fight has to set the clock running again as well as load the
    // battle.
    EXPECT_EQ(engine->clock().speedFactor(), 0);
    EXPECT_EQ(text("Canvas/Mission Burned mill/Level"), "Battle level 1");
    engine->store().writeInt(keys::Level, 5);  // another battle's, which the offer replaces
    play("press Canvas/Mission Burned mill/Fight");
    EXPECT_EQ(engine->clock().speedFactor(), 1);
    ASSERT_TRUE(runUntil([&] { return inScene("Green valley"); }, 2.0));
    // The label counts battles from 1 and the store from 0, so "Battle level 1" is index 0. The 5
    // written before must be gone.
    EXPECT_EQ(stored(keys::Level), 0);
}

TEST_F(WarRecord, TheHeroRefillsHisManaAtAManaPoint) {
    engine->run(1.0);
    // Set low so that the 100 read at the end can only come from the refill.
    engine->store().writeInt(keys::Mana, 10);
    play("touch-ground -10 0 4");  // the castle's well
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Mana well/Refill"); }, 6.0));
    play("press Canvas/Point panel/Mana well/Refill");
    EXPECT_TRUE(shown("Canvas/Point panel/Mana well/Refilling"));
    engine->run(4.6);
    EXPECT_EQ(stored(keys::Mana), 100);
    EXPECT_FALSE(shown("Canvas/Point panel/Mana well/Refilling"));
}

TEST_F(WarRecord, ABuilderAtTheLastSeatShowsTheWinMarkerWhoseControlOpensTheSummary) {
    engine->run(1.0);
    // The marker must be absent first, or its appearance below would prove nothing.
    EXPECT_FALSE(shown("Canvas/Top bar/Victory"));
    // The castle's builder carried to Gorthak stands in for a village founded there.
    engine->find("Castle/Castle builder")->transform().setPosition({76, 0, -46});
    // Moving the builder is enough by itself; the marker follows from where he stands, after a
    // short while.
    engine->run(0.5);
    EXPECT_TRUE(shown("Last seat/Crown"));
    ASSERT_TRUE(shown("Canvas/Top bar/Victory"));
    play("press Canvas/Top bar/Victory");
    EXPECT_TRUE(shown("Canvas/Realm panel/Win title"));
    EXPECT_TRUE(shown("Canvas/Realm panel/War record"));
    // The summary and the normal view share one panel and differ in the parts switched on. Closing
    // the summary must undo that, or Record would open the wrong view.
    EXPECT_FALSE(shown("Canvas/Realm panel/Army figures"));
    play("press Canvas/Realm panel/Close summary");
    EXPECT_FALSE(shown("Canvas/Realm panel"));
    play("press Canvas/Top bar/Record");
    EXPECT_TRUE(shown("Canvas/Realm panel/Realm title")) << "the normal view again";
}

TEST_F(WarRecord, TheLastSeatWonAndSettledLeadsToTheSummaryAndTheEndScreen) {
    engine->run(1.0);
    // Gorthak's battle has been won: the attack from there raised "level" past its index.
    engine->store().writeInt(keys::AttackPoint, 13);
    engine->store().writeInt(keys::AttackLevel, 55);
    engine->store().writeInt(keys::Level, 56);
    engine->store().writeInt(keys::Money, 250);
    // Puts the hero about 13 units from the seat, 10 along x and 8 along z, to keep the ride
    // short.
    engine->find("Hero")->transform().setPosition({66, 0, -38});
    engine->run(0.2);
    play("touch-ground 76 0 -46");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Found village"); }, 8.0));
    // The won battle is not enough: the marker waits until the village is founded.
    EXPECT_FALSE(shown("Canvas/Top bar/Victory"));
    play("press Canvas/Point panel/Found village");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Top bar/Victory"); }, 2.0));
    play("press Canvas/Top bar/Victory");
    ASSERT_TRUE(shown("Canvas/Realm panel/Close summary/End campaign"));
    play("press Canvas/Realm panel/Close summary/End campaign");
    ASSERT_TRUE(runUntil([&] { return inScene("End screen"); }, 2.0));
}
