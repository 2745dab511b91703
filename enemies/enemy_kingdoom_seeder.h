#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/widgets/label.h"

// An enemy camp on the campaign map and its strike cycle: every 10 s its strike percent rises
// by 10; at 40 it shows that a strike is being prepared, from 60 the strike is under way (its
// force comes out 1.5 s after 60, the battle button hides), and at 90 the strike ends and the
// percent falls back by 90. A "Builder" that walks into the camp destroys it.
class EnemyKingdoomSeeder : public platform::Behaviour {
    REALM_BEHAVIOUR(EnemyKingdoomSeeder)
public:
    static constexpr double kTickPeriod = 10.0;
    static constexpr float kStep = 10;
    static constexpr float kPrepare = 40;
    static constexpr float kStrike = 60;
    static constexpr float kEnd = 90;
    static constexpr double kForceDelay = 1.5;
    static constexpr double kStopDelay = 0.1;
    static constexpr double kBreakDelay = 1.0;

    platform::ObjectRef NorthStrikePrepare;
    platform::ObjectRef NorthStrike;
    platform::ObjectRef SpawnEnemy;  // the strike force, an object of the scene
    platform::ObjectRef BattleButton;
    float Percent = 0;
    platform::Ref<platform::Label> PercentText;
    platform::Vec3 thisTransform;
    // The map's strike counters: this camp's row shows while it prepares a strike, with the
    // time left in StrikeText; the board shows while any of its rows does.
    platform::ObjectRef StrikeRow, StrikeBoard;
    platform::Ref<platform::Label> StrikeText;

    // From 40 until the strike goes out at 60.
    bool preparing() const { return Percent >= kPrepare && Percent < kStrike; }
    // Seconds of game time until the strike goes out, while it is being prepared.
    double secondsToStrike() const;

    void AddPoint();
    void PercentToZero();
    platform::Routine EnemySpawn();
    platform::Routine Stop();
    platform::Routine Broken();

    void onCreated() override;
    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(const platform::Collision& other) override;

private:
    void storePercent();
    void showPercent(bool trailingBlank);
    void showStrikeRow(bool shown);

    double lastTick_ = 0;
    int shownSeconds_ = -1;
};
