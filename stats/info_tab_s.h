#pragma once

#include "platform/core/behaviour.h"
#include "platform/widgets/label.h"

// The player's war record: units deployed, enemies killed and units lost in this scene and in
// total, battles won and lost, and from the totals a kill ratio, a score and a rank shown as one
// of ten badges. The totals live in the stored values; the derived figures are worked out once
// per load by a chain of timed steps.
class InfoTabS : public platform::Behaviour {
    REALM_BEHAVIOUR(InfoTabS)
public:
    platform::Ref<platform::Label> KiledEnemisText;
    float KiledEnemis = 0;
    platform::Ref<platform::Label> BLossesText;
    float BLosses = 0;
    platform::Ref<platform::Label> DeployedText;
    float Deployed = 0;
    int UnitDeployed = 0;
    int EnemiesKilled = 0;
    int UnitLost = 0;
    float KillRatio = 0;
    platform::Ref<platform::Label> KillRatioText;
    int BattleWin = 0;
    int BattleLost = 0;
    platform::Ref<platform::Label> UnitDeployedText, EnemiesKilledText, UnitLostText, BattleWinText,
        BattleLostText;
    float Score = 0;
    float ScoreUpdater = 0;
    float ScoreRank = 0;
    float Rank = 0;
    platform::Ref<platform::Label> RankText;
    platform::Ref<platform::Label> ScoreText;
    float PlayerPower = 0;
    platform::ObjectRef Rank1, Rank2, Rank3, Rank4, Rank5, Rank6, Rank7, Rank8, Rank9, Rank10;

    // Rank quotients that each raise the rank by one once reached.
    static constexpr float kRankThresholds[] = {400,  600,  800,  1000, 1100,
                                                1200, 1400, 1600, 1800, 1900};
    static constexpr float kPowerStep = 500;
    static constexpr double kStatsDelay = 2.5;
    static constexpr double kScoreDelay = 1.1;
    static constexpr double kRankDelay = 1.1;
    static constexpr double kFinishDelay = 0.5;

    void Deploy();
    void Kill();
    void Losst();
    void WinBatle();
    void LostBatle();
    void AddPlayerPower();
    void RestartGame();

    platform::Routine UpdateStats();
    platform::Routine UpdateScore();
    platform::Routine UpdateRank();
    platform::Routine FinishRank();

    // The figures of the chain, guarded: with no unit lost the ratio is the number of enemies
    // killed, and with no power the rank quotient is 0.
    static float killRatio(int enemiesKilled, int unitLost);
    static float rankQuotient(float score, float scoreUpdater);
    static int thresholdsMet(float scoreRank);

    void onStart() override;

private:
    platform::ObjectRef* badge(int rank);
};
