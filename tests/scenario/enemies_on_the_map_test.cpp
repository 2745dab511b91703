#include <gtest/gtest.h>

#include <memory>

#include "campaign/kingdoom_point.h"
#include "campaign/kingdoom_point_seeder.h"
#include "enemies/camp_battle.h"
#include "enemies/damage_manager_enemy.h"
#include "enemies/enemy_kingdoom_seeder.h"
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
    // Units of a side under a skirmish, the war band at its banner included.
    static int tagged(const platform::Object& root, const std::string& tag) {
        int n = 0;
        for (const auto& child : root.children())
            if (const platform::Object* o = child.get())
                n += (o->tag() == tag ? 1 : 0) + tagged(*o, tag);
        return n;
    }
    // The hero taps his way to a world point, 4 m a tap, as a finger rides him.
    void rideTo(Vec3 to, double seconds) {
        for (double spent = 0; spent < seconds; spent += 0.4) {
            Vec3 at = engine->findWithTag("Player")->transform().position();
            float left = platform::distance(Vec3{at.x, 0, at.z}, Vec3{to.x, 0, to.z});
            if (left < 1.0f)
                return;
            Vec3 step = at + (Vec3{to.x, at.y, to.z} - at) * (std::min(left, 4.0f) / left);
            char line[96];
            std::snprintf(line, sizeof line, "touch-ground %.2f 0 %.2f", step.x, step.z);
            play(line);
            engine->run(0.4);
        }
    }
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
    int guards = tagged(*skirmish, "Defender"), raiders = tagged(*skirmish, "Raider");
    auto alive = [&](const char* tag) { return tagged(*skirmish, tag); };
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

// Left alone the raiders and the war band at their banner burn Eastmarch; the hero who rides
// through to the banner and tears it down breaks the band up, and the guards hold the village.
TEST_F(EnemiesOnTheMap, EastmarchFallsOrHoldsByWhetherTheHeroTearsDownTheRaidersBanner) {
    struct Case {
        bool tearDown;
        bool guardsHold;
    };
    for (Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.tearDown ? "the hero tears the banner down" : "the hero watches");
        engine->loadScene("Campaing");
        engine->step(1.0f / 60);
        engine->findFirst<Kingdoom>()->cancelTimers("AddTax");
        engine->store().writeInt(keys::MaxMoney, 100000);
        engine->remove(engine->find("Enemy armies"));
        engine->run(1.0);
        int before = engine->findFirst<Kingdoom>()->Money;
        engine->findWithTag("Player")->transform().setPosition({28, 0.05f, 8});
        ASSERT_TRUE(
            runUntil([&] { return engine->find("Skirmish Eastmarch(Clone)") != nullptr; }, 15.0));
        platform::Object* skirmish = engine->find("Skirmish Eastmarch(Clone)");
        platform::Object* banner = skirmish->findChild("War banner");
        ASSERT_NE(banner, nullptr);
        int guards = tagged(*skirmish, "Defender"), raiders = tagged(*skirmish, "Raider");
        int band = 0;
        if (c.tearDown) {
            // Close by, the band still at the banner is counted; the last tap takes it down.
            Vec3 at = banner->transform().position();
            rideTo(at + Vec3{-4, 0, 0}, 20.0);
            ASSERT_NE(skirmish->findChild("War banner"), nullptr);
            band = tagged(*banner, "Raider");
            EXPECT_GT(band, 0);
            rideTo(at + Vec3{1.5f, 0, 0}, 3.0);
            ASSERT_EQ(skirmish->findChild("War banner"), nullptr) << "the hero reached the banner";
        }
        auto standing = [&] {
            return (engine->find("Border villages/Eastmarch/House 1") ? 1 : 0) +
                   (engine->find("Border villages/Eastmarch/House 2") ? 1 : 0);
        };
        ASSERT_TRUE(runUntil(
            [&] {
                return tagged(*skirmish, "Raider") == 0 ||
                       (tagged(*skirmish, "Defender") == 0 && standing() == 0);
            },
            150.0));
        engine->run(1.0);
        int kills = raiders - band - tagged(*skirmish, "Raider");
        int losses = guards - tagged(*skirmish, "Defender");
        EXPECT_EQ(tagged(*skirmish, "Raider") == 0, c.guardsHold);
        EXPECT_EQ(standing() > 0, c.guardsHold);
        // The band that broke up was not killed: it pays nothing.
        EXPECT_EQ(money() - before, kills * 100 - losses * 80 - (2 - standing()) * 120);
    }
}

// Each camp stands beside its kingdom's seat: the village founded there walks into the camp's
// grounds, the camp falls and strikes no more, and it falls again at every load while the
// village stands.
TEST_F(EnemiesOnTheMap, AVillageFoundedAtTheSeatBesideACampBreaksTheCampUp) {
    engine->remove(engine->find("Enemy armies"));
    const std::pair<const char*, const char*> camps[] = {{"Rebels", "Cinderhall"},
                                                         {"North", "Winterhelm"},
                                                         {"Elves", "Silverglade"},
                                                         {"Orcs", "Gorthak"}};
    for (auto [kingdom, seat] : camps) {
        SCOPED_TRACE(seat);
        const std::string camp = std::string("Enemy camps/Camp ") + kingdom;
        platform::Object* standard = engine->find(camp + "/Battle standard");
        ASSERT_NE(standard, nullptr);
        // A strike out hides the standard until it ends; then the next is a minute off.
        ASSERT_TRUE(runUntil([&] { return shown(camp + "/Battle standard"); }, 35.0));
        engine->find(camp)->getComponent<EnemyKingdoomSeeder>()->PercentToZero();
        // At the standard the panel is the camp's, and says how to end it.
        Vec3 front = standard->transform().position();
        engine->findWithTag("Player")->transform().setPosition({front.x, 0.05f, front.z});
        ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Enemy/Camp note"); }, 3.0));
        EXPECT_EQ(text("Canvas/Point panel/Enemy/Title"), "Camp " + std::string(kingdom));
        EXPECT_EQ(text("Canvas/Point panel/Enemy/Camp note"), CampBattle::noteFor(seat));
        EXPECT_FALSE(shown("Canvas/Point panel/Found village"));

        // The seat's battle won, the hero rides in past the camp's tents and founds.
        play("press Canvas/Point panel/Leave");
        platform::Object* point = engine->find(std::string("Territory/") + seat);
        engine->store().writeInt(
            keys::pointWon(point->getComponent<KingdoomPointSeeder>()->PointNumber), 1);
        engine->store().writeInt(keys::Money, 500);
        Vec3 centre = point->transform().position();
        Vec3 toCamp = engine->find(camp)->transform().position() - centre;
        Vec3 beside =
            centre + Vec3{toCamp.x * 0.5f - toCamp.z * 0.6f, 0, toCamp.z * 0.5f + toCamp.x * 0.6f};
        engine->findWithTag("Player")->transform().setPosition({beside.x, 0.05f, beside.z});
        engine->run(0.2);
        rideTo(centre, 20.0);
        ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Found village"); }, 3.0));
        EXPECT_FALSE(shown("Canvas/Point panel/Enemy/Camp note"));
        play("press Canvas/Point panel/Found village");
        ASSERT_TRUE(runUntil([&] { return engine->find(camp) == nullptr; }, 1.5));
        play("press Canvas/Point panel/Back");
    }
    // No camp ticks any more: the shared strike percent stands still.
    float percent = engine->store().readFloat(keys::CampPercent, -1);
    engine->run(21.0);
    EXPECT_FLOAT_EQ(engine->store().readFloat(keys::CampPercent, -1), percent);

    engine->loadScene("Campaing");
    engine->run(0.1);
    ASSERT_NE(engine->find("Enemy camps/Camp Rebels"), nullptr);
    ASSERT_TRUE(runUntil(
        [&] {
            for (const char* kingdom : {"Rebels", "North", "Elves", "Orcs"})
                if (engine->find(std::string("Enemy camps/Camp ") + kingdom))
                    return false;
            return true;
        },
        2.0))
        << "the saved villages break the camps up again";
}

TEST_F(EnemiesOnTheMap, ThePatrolsClashUntilOneSideIsGoneAndMoveNoMoney) {
    // A tax tick during the fight would change the treasury and hide whether the clash itself
    // moved money.
    engine->findFirst<Kingdoom>()->cancelTimers("AddTax");
    engine->run(1.0);
    int before = engine->findFirst<Kingdoom>()->Money;
    engine->findWithTag("Player")->transform().setPosition({-6, 0.05f, -30});
    ASSERT_TRUE(
        runUntil([&] { return engine->find("Skirmish Ridgewatch(Clone)") != nullptr; }, 15.0));
    // The tags are counted over the whole scene, not just among the children of this skirmish.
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
