#include <gtest/gtest.h>

#include <memory>

#include "campaign/kingdoom_point.h"
#include "enemies/damage_manager_enemy.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/label.h"
#include "state/kingdoom.h"
#include "state/stored_keys.h"
#include "support/campaign_session.h"

namespace keys = state::keys;
using platform::Vec3;

namespace {

// The enemies of the shipped campaign map, played through the game's own controls.
class EnemiesOnTheMap : public testing_support::CampaignSession {
protected:
    std::string text(const std::string& path) {
        return engine->find(path)->getComponent<platform::Label>()->text;
    }
    int money() { return engine->store().readInt(keys::Money, 0); }
};

}  // namespace

TEST_F(EnemiesOnTheMap, AnArmyMarchesIntoTheHeroAndItsBattleIsWonBackToTheMap) {
    platform::Object* army = engine->find("Enemy armies/Army of the Rebels");
    ASSERT_NE(army, nullptr);
    // The first battle, which the troops bought can win.
    army->getComponent<DamageManagerEnemy>()->Level = 0;
    Vec3 start = army->transform().position();
    engine->run(2.0);
    Vec3 marched = army->transform().position();
    EXPECT_GT(platform::distance(start, marched), 0.5f) << "the army marches on the castle";

    // The hero waits on its road, a few steps ahead.
    Vec3 base = engine->findWithTag("Base")->transform().position();
    Vec3 ahead = marched + (base - marched) * (4.0f / platform::distance(base, marched));
    engine->findWithTag("Player")->transform().setPosition({ahead.x, 0.05f, ahead.z});
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Enemy army"); }, 30.0));
    EXPECT_EQ(engine->clock().speedFactor(), 0) << "the game pauses";
    EXPECT_EQ(engine->find("Enemy armies/Army of the Rebels"), nullptr);
    EXPECT_EQ(text("Canvas/Point panel/Enemy army/Kind"), "Rebel army, battle level 1");
    EXPECT_EQ(text("Canvas/Point panel/Enemy/Battle"), "1 ");
    EXPECT_TRUE(shown("Canvas/Point panel/Attack"));

    play("press Canvas/Point panel/Attack");
    ASSERT_TRUE(runUntil([&] { return inScene("Green valley"); }, 2.0))
        << engine->activeSceneName();
    placeTheArmyAndStart();
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/End panel/victory"); }, 70.0));
    EXPECT_EQ(engine->store().readInt(keys::Level, -1), 1);
    engine->run(0.5);
    // An army met on the road is a campaign battle too: its way out is back to the map.
    EXPECT_FALSE(shown("Canvas/End panel/victory/Next"));
    play("press Canvas/End panel/victory/Return");
    ASSERT_TRUE(runUntil([&] { return inScene("Campaing"); }, 10.0));
    // The army's battle conquers no point: Brookford still asks for its own battle.
    EXPECT_EQ(engine->store().readInt(keys::AttackPoint, 0), -1);
}

TEST_F(EnemiesOnTheMap, ACampRunsItsStrikeCycleWhileTheMapRuns) {
    const std::string camp = "Enemy camps/Camp Orcs/";
    // The Rebels march on the castle past the hero's start: they would stop the clock.
    engine->remove(engine->find("Enemy armies"));
    EXPECT_TRUE(shown(camp + "Battle standard"));
    engine->run(30.1);
    EXPECT_FALSE(shown("Canvas/Camps")) << "no camp prepares a strike yet";
    engine->run(10.0);  // 40.1 s
    EXPECT_TRUE(shown(camp + "Strike prepared"));
    // Every camp standing prepares: a row each, with the time until the riders go out.
    for (const char* kingdom : {"Rebels", "North", "Elves", "Orcs"})
        EXPECT_TRUE(shown(std::string("Canvas/Camps/Rows/") + kingdom)) << kingdom;
    EXPECT_EQ(text("Canvas/Camps/Rows/Orcs/Value"), "strike in 20 s");
    engine->run(12.0);  // 52.1 s
    EXPECT_EQ(text("Canvas/Camps/Rows/Orcs/Value"), "strike in 8 s");
    engine->run(9.6);  // 61.7 s
    EXPECT_FALSE(shown("Canvas/Camps")) << "the strike is out: nothing is prepared any more";
    EXPECT_TRUE(shown(camp + "Strike"));
    EXPECT_TRUE(shown(camp + "Strike force"));
    EXPECT_FALSE(shown(camp + "Battle standard"));
    engine->run(28.5);  // 90.2 s
    EXPECT_FALSE(shown(camp + "Strike force"));
    EXPECT_TRUE(shown(camp + "Battle standard"));
    EXPECT_FLOAT_EQ(engine->store().readFloat(keys::CampPercent, -1), 0);
}

TEST_F(EnemiesOnTheMap, ASkirmishMovesTheTreasuryByExactlyItsKillsAndLosses) {
    // Taxes stay out of the count, and the ceiling out of the way of the rewards.
    engine->findFirst<Kingdoom>()->cancelTimers("AddTax");
    engine->store().writeInt(keys::MaxMoney, 100000);
    // The kingdom settles its treasury in its first frames; nothing is stored before a change.
    engine->run(1.0);
    int before = engine->findFirst<Kingdoom>()->Money;
    // The hero rides up within sight of Eastmarch.
    engine->findWithTag("Player")->transform().setPosition({28, 0.05f, 8});
    ASSERT_TRUE(
        runUntil([&] { return engine->find("Skirmish Eastmarch(Clone)") != nullptr; }, 15.0));
    platform::Object* skirmish = engine->find("Skirmish Eastmarch(Clone)");
    int guards = 0, raiders = 0;
    for (const auto& child : skirmish->children())
        (child.get()->tag() == "Defender" ? guards : raiders)++;
    auto alive = [&](const char* tag) {
        int n = 0;
        for (const auto& child : skirmish->children())
            if (child.get() && child.get()->tag() == tag)
                ++n;
        return n;
    };
    int houses = 2;
    auto standing = [&] {
        return (engine->find("Border villages/Eastmarch/House 1") ? 1 : 0) +
               (engine->find("Border villages/Eastmarch/House 2") ? 1 : 0);
    };
    ASSERT_TRUE(runUntil(
        [&] { return alive("Raider") == 0 || (alive("Defender") == 0 && standing() == 0); },
        150.0));
    engine->run(0.1);
    int kills = raiders - alive("Raider"), losses = guards - alive("Defender");
    EXPECT_GT(kills + losses, 0);
    EXPECT_EQ(money() - before, kills * 100 - losses * 80 - (houses - standing()) * 120)
        << kills << " raiders and " << losses << " guards fell";
}

TEST_F(EnemiesOnTheMap, ThePatrolsClashUntilOneSideIsGoneAndMoveNoMoney) {
    engine->findFirst<Kingdoom>()->cancelTimers("AddTax");
    engine->run(1.0);
    int before = engine->findFirst<Kingdoom>()->Money;
    engine->findWithTag("Player")->transform().setPosition({-6, 0.05f, -30});
    ASSERT_TRUE(
        runUntil([&] { return engine->find("Skirmish Ridgewatch(Clone)") != nullptr; }, 15.0));
    ASSERT_TRUE(runUntil(
        [&] { return engine->countWithTag("Scout") == 0 || engine->countWithTag("Outlaw") == 0; },
        120.0));
    engine->run(0.1);
    EXPECT_EQ(engine->findFirst<Kingdoom>()->Money, before);
}

TEST_F(EnemiesOnTheMap, TheAmbushArcherDrawsHisBowThroughWhenTheHeroComesBy) {
    auto* archer = engine->find("Ambush/Ambush archer")->getComponent<platform::Animator>();
    ASSERT_NE(archer, nullptr);
    EXPECT_EQ(archer->currentState(), "Idle");
    engine->findWithTag("Player")->transform().setPosition({19, 0.05f, -31});
    ASSERT_TRUE(runUntil([&] { return archer->currentState() == "Attack"; }, 1.0));
    engine->run(1.0);
    EXPECT_EQ(archer->currentState(), "Attack") << "the strike is seen, not a frame of it";
    ASSERT_TRUE(runUntil([&] { return archer->currentState() == "Idle"; }, 1.0));
}

TEST_F(EnemiesOnTheMap, AHeroWhoStaysAtHisStartIsNotCaughtByAnArmy) {
    // A new player reads the first notices, the hero standing where the map put him; the armies
    // march on the castle, and the gate is where they stop.
    Vec3 start = engine->findWithTag("Player")->transform().position();
    EXPECT_FALSE(runUntil([&] { return shown("Canvas/Point panel/Enemy army"); }, 240.0));
    EXPECT_LT(platform::distance(start, engine->findWithTag("Player")->transform().position()),
              0.5f);
    EXPECT_NE(engine->find("Enemy armies/Army of the Rebels"), nullptr);
}
