#include "stats/info_tab_s.h"

#include <cstdint>

#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/number_text.h"
#include "state/stored_keys.h"

namespace keys = state::keys;

REALM_DESCRIBE(InfoTabS) {
    type.field("KiledEnemisText", &InfoTabS::KiledEnemisText)
        .field("KiledEnemis", &InfoTabS::KiledEnemis)
        .field("BLossesText", &InfoTabS::BLossesText)
        .field("BLosses", &InfoTabS::BLosses)
        .field("DeployedText", &InfoTabS::DeployedText)
        .field("Deployed", &InfoTabS::Deployed)
        .field("UnitDeployed", &InfoTabS::UnitDeployed)
        .field("EnemiesKilled", &InfoTabS::EnemiesKilled)
        .field("UnitLost", &InfoTabS::UnitLost)
        .field("KillRatio", &InfoTabS::KillRatio)
        .field("KillRatioText", &InfoTabS::KillRatioText)
        .field("BattleWin", &InfoTabS::BattleWin)
        .field("BattleLost", &InfoTabS::BattleLost)
        .field("UnitDeployedText", &InfoTabS::UnitDeployedText)
        .field("EnemiesKilledText", &InfoTabS::EnemiesKilledText)
        .field("UnitLostText", &InfoTabS::UnitLostText)
        .field("BattleWinText", &InfoTabS::BattleWinText)
        .field("BattleLostText", &InfoTabS::BattleLostText)
        .field("Score", &InfoTabS::Score)
        .field("ScoreUpdater", &InfoTabS::ScoreUpdater)
        .field("ScoreRank", &InfoTabS::ScoreRank)
        .field("Rank", &InfoTabS::Rank)
        .field("RankText", &InfoTabS::RankText)
        .field("ScoreText", &InfoTabS::ScoreText)
        .field("PlayerPower", &InfoTabS::PlayerPower)
        .field("Rank1", &InfoTabS::Rank1)
        .field("Rank2", &InfoTabS::Rank2)
        .field("Rank3", &InfoTabS::Rank3)
        .field("Rank4", &InfoTabS::Rank4)
        .field("Rank5", &InfoTabS::Rank5)
        .field("Rank6", &InfoTabS::Rank6)
        .field("Rank7", &InfoTabS::Rank7)
        .field("Rank8", &InfoTabS::Rank8)
        .field("Rank9", &InfoTabS::Rank9)
        .field("Rank10", &InfoTabS::Rank10);
    type.operation("Deploy", &InfoTabS::Deploy)
        .operation("Kill", &InfoTabS::Kill)
        .operation("Losst", &InfoTabS::Losst)
        .operation("WinBatle", &InfoTabS::WinBatle)
        .operation("LostBatle", &InfoTabS::LostBatle)
        .operation("AddPlayerPower", &InfoTabS::AddPlayerPower)
        .operation("RestartGame", &InfoTabS::RestartGame);
    type.routine("UpdateStats", &InfoTabS::UpdateStats)
        .routine("UpdateScore", &InfoTabS::UpdateScore)
        .routine("UpdateRank", &InfoTabS::UpdateRank)
        .routine("FinishRank", &InfoTabS::FinishRank);
}

namespace {

// Picks the int or float form of numberText by the field's type, so a float count of 3 still shows
// as "3". A label that is not set is skipped, and the counting goes on without it.
template <class T>
void show(platform::Ref<platform::Label>& label, T value, bool trailingBlank) {
    if (platform::Label* l = label.get())
        l->text = state::numberText(value, trailingBlank);
}

}  // namespace

float InfoTabS::killRatio(int enemiesKilled, int unitLost) {
    if (unitLost == 0)
        return static_cast<float>(enemiesKilled);
    // Both sides become float first: 5 killed and 2 lost give 2.5, where integer division would
    // give 2.
    return static_cast<float>(enemiesKilled) / static_cast<float>(unitLost);
}

float InfoTabS::rankQuotient(float score, float scoreUpdater) {
    if (scoreUpdater == 0)
        return 0;
    return score / scoreUpdater;
}

// A quotient of 1215 reaches 400, 600, 800, 1000, 1100 and 1200 and gives 6; a negative one gives
// 0.
int InfoTabS::thresholdsMet(float scoreRank) {
    int met = 0;
    for (float threshold : kRankThresholds)
        met += scoreRank >= threshold ? 1 : 0;
    return met;
}

// Maps ranks 1 to 10 onto the badge fields and gives nullptr outside that range; the loops below
// stay within it, which is why they dereference the result unchecked.
platform::ObjectRef* InfoTabS::badge(int rank) {
    platform::ObjectRef* badges[] = {&Rank1, &Rank2, &Rank3, &Rank4, &Rank5,
                                     &Rank6, &Rank7, &Rank8, &Rank9, &Rank10};
    return rank >= 1 && rank <= 10 ? badges[rank - 1] : nullptr;
}

void InfoTabS::onStart() {
    auto& store = engine().store();
    UnitDeployed = store.readInt(keys::UnitDeployed, UnitDeployed);
    EnemiesKilled = store.readInt(keys::EnemiesKilled, EnemiesKilled);
    UnitLost = store.readInt(keys::UnitLost, UnitLost);
    show(UnitDeployedText, UnitDeployed, true);
    show(EnemiesKilledText, EnemiesKilled, true);
    show(UnitLostText, UnitLost, true);
    BattleWin = store.readInt(keys::BattleWin, BattleWin);
    BattleLost = store.readInt(keys::BattleLost, BattleLost);
    show(BattleWinText, BattleWin, true);
    show(BattleLostText, BattleLost, true);
    startRoutine(UpdateStats(), "UpdateStats");
}

// The scene's count and the running total rise together, but only the total is written to the
// store. Kill and Losst work the same way.
void InfoTabS::Deploy() {
    Deployed += 1;
    show(DeployedText, Deployed, false);
    UnitDeployed += 1;
    show(UnitDeployedText, UnitDeployed, false);
    engine().store().writeInt(keys::UnitDeployed, UnitDeployed);
}

void InfoTabS::Kill() {
    KiledEnemis += 1;
    show(KiledEnemisText, KiledEnemis, false);
    EnemiesKilled += 1;
    show(EnemiesKilledText, EnemiesKilled, false);
    engine().store().writeInt(keys::EnemiesKilled, EnemiesKilled);
}

void InfoTabS::Losst() {
    BLosses += 1;
    show(BLossesText, BLosses, false);
    UnitLost += 1;
    show(UnitLostText, UnitLost, false);
    engine().store().writeInt(keys::UnitLost, UnitLost);
}

void InfoTabS::WinBatle() {
    BattleWin += 1;
    show(BattleWinText, BattleWin, false);
    engine().store().writeInt(keys::BattleWin, BattleWin);
}

void InfoTabS::LostBatle() {
    BattleLost += 1;
    show(BattleLostText, BattleLost, false);
    engine().store().writeInt(keys::BattleLost, BattleLost);
}

// Counts towards the score only if it comes before UpdateScore has worked it out, and is not
// written to the store here.
void InfoTabS::AddPlayerPower() {
    PlayerPower += kPowerStep;
}

void InfoTabS::RestartGame() {
    auto& store = engine().store();
    struct Total {
        int& value;
        platform::Ref<platform::Label>& label;
        const char* key;
    };
    // The references let the loop reach the members themselves, so field, label and stored value
    // become 0 together. The scene's counts and the chain's figures keep their values.
    for (Total total : {Total{UnitDeployed, UnitDeployedText, keys::UnitDeployed},
                        Total{EnemiesKilled, EnemiesKilledText, keys::EnemiesKilled},
                        Total{UnitLost, UnitLostText, keys::UnitLost},
                        Total{BattleWin, BattleWinText, keys::BattleWin},
                        Total{BattleLost, BattleLostText, keys::BattleLost}}) {
        total.value = 0;
        show(total.label, 0, false);
        store.writeInt(total.key, 0);
    }
}

platform::Routine InfoTabS::UpdateStats() {
    co_await platform::wait(kStatsDelay);
    KillRatio = killRatio(EnemiesKilled, UnitLost);
    show(KillRatioText, KillRatio, true);
    startRoutine(UpdateScore(), "UpdateScore");
}

platform::Routine InfoTabS::UpdateScore() {
    co_await platform::wait(kScoreDelay);
    // In 64 bits: the stored counts may be anything a damaged store holds.
    Score = KillRatio * PlayerPower + static_cast<float>(std::int64_t{10} * BattleWin) -
            static_cast<float>(std::int64_t{100} * BattleLost);
    show(ScoreText, Score, true);
    ScoreUpdater = PlayerPower / kPowerStep;
    startRoutine(UpdateRank(), "UpdateRank");
}

platform::Routine InfoTabS::UpdateRank() {
    co_await platform::wait(kRankDelay);
    // Power 1000 makes the divisor 2, so 2430 becomes 1215. The ratio's share does not depend on
    // the power: it is 500 times the ratio, here 1250, while wins and losses weigh less as power
    // grows.
    ScoreRank = rankQuotient(Score, ScoreUpdater);
    // Adds to the field rather than replacing it, so a Rank set beforehand shifts the result.
    Rank += static_cast<float>(thresholdsMet(ScoreRank));
    startRoutine(FinishRank(), "FinishRank");
    // FinishRank waits before it shows a badge, so this loop has hidden all ten by then.
    for (int rank = 1; rank <= 10; ++rank)
        platform::setActive(*badge(rank), false);
}

platform::Routine InfoTabS::FinishRank() {
    co_await platform::wait(kFinishDelay);
    // At rank 0 or above 10 no badge matches and none is shown; the label still gets the figure.
    for (int rank = 1; rank <= 10; ++rank)
        if (Rank == static_cast<float>(rank))
            platform::setActive(*badge(rank), true);
    show(RankText, Rank, true);
}
