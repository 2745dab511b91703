/*
 * Covers a unit's damage, dying and choice of target, mostly on a Battlefield whose step lets a
 * unit pick a target and strike at once. Units act in the order they were made, which several
 * expected numbers rely on. Some target tests compare findCurrentTarget with referenceChoice, with
 * the units switched off so that they do not act by themselves.
 */
#include "battle/unit.h"

#include <gtest/gtest.h>

#include "battle/army_losses.h"
#include "battle/target_index.h"
#include "battle/walk_area.h"
#include "battle_fixture.h"
#include "platform/core/log.h"
#include "platform/store/stored_values.h"
#include "reference_targets.h"
#include "state/stored_keys.h"

using battle::Unit;
using battle_test::Battlefield;
using platform::Vec3;

TEST(UnitDamage, ClassPartScalesWithTimeRacePartComesWholeEachStep) {
    Unit attacker;
    attacker.damageSpearMan = 10;
    attacker.damageFootMan = 20;
    attacker.damageRange = 30;
    attacker.damageCavalery = 40;
    attacker.damageHuman = 0.1f;
    attacker.damageSkeleton = 0.2f;
    attacker.damageElf = 0.3f;
    attacker.damageOrc = 0.4f;
    struct Case {
        int targetClass;
        float race;
        float dt;
        float expected;
    };
    // Class damage is per second, so class 0 gives 10 * 0.02 = 0.2, and the race part of 0.1 is
    // added whole: 0.3. Doubling the step to 0.04 gives class 3 40 * 0.04 = 1.6 but leaves the
    // race part at 0.1.
    const Case cases[] = {
        {0, 0, 0.02f, 0.2f + 0.1f}, {1, 1, 0.02f, 0.4f + 0.2f},
        {2, 2, 0.02f, 0.6f + 0.3f}, {3, 3, 0.02f, 0.8f + 0.4f},
        {3, 0, 0.04f, 1.6f + 0.1f}, {4, 0, 0.02f, 0},  // a class outside 0..3 takes nothing at all
        {-1, 0, 0.02f, 0},                             //
        {0, 4, 0.02f, 0},                              // nor does a race outside 0..3
        {0, 0.5f, 0.02f, 0},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(attacker.damageAgainst(c.targetClass, c.race, c.dt), c.expected)
            << "class " << c.targetClass << " race " << c.race << " dt " << c.dt;

    // Only the race part when the class damage is 0: the same each step whatever its length.
    Unit bonusOnly;
    bonusOnly.damageHuman = 0.1f;
    EXPECT_FLOAT_EQ(bonusOnly.damageAgainst(1, 0, 0.02f), 0.1f);
    EXPECT_FLOAT_EQ(bonusOnly.damageAgainst(1, 0, 0.5f), 0.1f);
}

TEST(UnitCombat, ARaceBonusDrainsItsTargetEveryPhysicsStep) {
    Battlefield field;
    Unit& knight = field.unit("Knight", {0, 0, 0});
    // No class damage is set, so 0.1 is the whole blow, and it lands in the very step that finds
    // the target.
    knight.damageHuman = 0.1f;
    Unit& enemy = field.unit("Enemy", {1, 0, 0});
    field.step();
    EXPECT_EQ(knight.currentTarget.get(), &enemy.object());
    EXPECT_FLOAT_EQ(enemy.lives, 100 - 0.1f);
    EXPECT_TRUE(knight.attacking());
    field.step();
    EXPECT_FLOAT_EQ(enemy.lives, 100 - 0.2f);
}

TEST(UnitCombat, ExactlyOneLifeFightsOnAndBelowOneDiesAfterItsLastBlow) {
    Battlefield field;
    auto& engine = field.engine();
    engine.createObject("Army").addComponent<battle::ArmyLosses>();
    Unit& knight = field.unit("Knight", {0, 0, 0}, 1);
    knight.damageFootMan = 50;  // 1 a step
    knight.Score = 140;
    Unit& enemy = field.unit("Enemy", {1, 0, 0});
    enemy.UnitClass = 1;
    enemy.damageHuman = 0.5f;
    // The unit is removed during the test, so from then on this reference is asked, not knight
    // itself.
    platform::ObjectRef knightRef = knight.object().ref();

    field.step();  // the knight hits at exactly 1 life, then takes 0.5
    EXPECT_FLOAT_EQ(enemy.lives, 99);
    EXPECT_FALSE(knight.dead);
    EXPECT_FLOAT_EQ(knight.lives, 0.5f);

    field.step();  // below 1: the death starts, and the blow of this step still lands
    EXPECT_FLOAT_EQ(enemy.lives, 98);
    EXPECT_FALSE(knightRef.get()) << "removed at the end of the frame its death began";
    // The default of -1 tells a loss that was never written from one of 0; 140 is the dead
    // knight's Score.
    EXPECT_EQ(engine.store().readInt(state::keys::Losses, -1), 140);

    field.step();  // the enemy has nothing left and keeps no target
    EXPECT_FALSE(enemy.currentTarget.get());
    EXPECT_FLOAT_EQ(enemy.lives, 98);
}

TEST(UnitCombat, AKillerTakesTheNextTargetInTheNextStepWithoutWandering) {
    Battlefield field;
    auto& area = field.engine().createObject("Walk area").addComponent<battle::WalkArea>();
    // An area to wander in, so that a randomTarget left at zero below means the knight did not
    // wander, not that it had nowhere to go.
    area.area = {40, 10, 40};
    Unit& knight = field.unit("Knight", {0, 0, 0});
    knight.damageHuman = 5;
    Unit& first = field.unit("Enemy", {1, 0, 0}, 4);
    Unit& second = field.unit("Enemy", {6, 0, 0});
    platform::ObjectRef firstRef = first.object().ref();
    field.step();  // 4 - 5 < 1: the first starts dying in its own step and is gone at the end of
                   // the frame
    EXPECT_FALSE(firstRef.get());
    EXPECT_FALSE(knight.currentTarget.get());
    field.step();
    EXPECT_EQ(knight.currentTarget.get(), &second.object());
    EXPECT_EQ(knight.randomTarget, (Vec3{}));
    auto* agent = knight.object().getComponent<battle_test::StandingAgent>();
    EXPECT_EQ(agent->destination, (Vec3{6, 0, 0}));
}

TEST(UnitTargets, FourSpreadingKnightsSplitTwoByTwoOverTwoEnemies) {
    Battlefield field;
    std::vector<Unit*> knights;
    for (int i = 0; i < 4; ++i) {
        // Traced in order: knight 0 takes the near enemy, and knight 1, finding it full at limit
        // 1, the far one. Knight 2 finds both full, raises its limit to 2 and takes the near one.
        // Knight 3 also goes to 2, but the near one now has two allies, so it takes the far one.
        knights.push_back(&field.unit("Knight", {0, 0, static_cast<float>(i)}, 100, false, 0));
        knights.back()->spread = true;
    }
    Unit& near = field.unit("Enemy", {5, 0, 0}, 100, false, 0);
    Unit& far = field.unit("Enemy", {9, 0, 0}, 100, false, 0);
    field.step();
    int onNear = 0, onFar = 0;
    for (Unit* k : knights) {
        onNear += k->currentTarget.get() == &near.object();
        onFar += k->currentTarget.get() == &far.object();
    }
    EXPECT_EQ(onNear, 2);
    EXPECT_EQ(onFar, 2);
    EXPECT_EQ(knights[0]->currentTarget.get(), &near.object());
    EXPECT_EQ(knights[1]->currentTarget.get(), &far.object());
    EXPECT_EQ(knights[0]->maxAlliesPerEnemy, 1);
    EXPECT_EQ(knights[3]->maxAlliesPerEnemy, 2) << "the limit grows when every enemy is taken";
}

TEST(UnitTargets, ArchersAndEnemiesNeverSpreadAndArchersCountForNobody) {
    Battlefield field;
    Unit& archer = field.unit("Knight", {0, 0, 0}, 100, true, 0);
    // Set here to see it taken back: after the step, spread is off for the archer and for the unit
    // on the Enemy side.
    archer.spread = true;
    Unit& enemy = field.unit("Enemy", {0, 0, 1}, 100, false, 0);
    enemy.spread = true;
    Unit& spearman = field.unit("Knight", {0, 0, 0.5f}, 100, false, 0);
    spearman.spread = true;
    // A free enemy far away: had the archer counted as an ally, the spearman would have chosen
    // this one at limit 1.
    Unit& other = field.unit("Enemy", {0, 0, 30}, 100, false, 0);
    field.step();
    EXPECT_FALSE(archer.spread);
    EXPECT_FALSE(enemy.spread);
    EXPECT_TRUE(spearman.spread);
    // The archer took the near enemy; it does not count, so the spearman takes it too.
    EXPECT_EQ(archer.currentTarget.get(), &enemy.object());
    EXPECT_EQ(spearman.currentTarget.get(), &enemy.object());
    EXPECT_EQ(spearman.maxAlliesPerEnemy, 1);
    (void)other;
}

TEST(UnitTargets, GivingUpAfterThreeHundredPassesLogsInfiniteLoop) {
    Battlefield field;
    Unit& enemy = field.unit("Enemy", {10, 0, 0});
    enemy.setEnabled(false);
    // One more knight than the highest limit tried needs: the last pass asks 301 < 300 and fails,
    // and the limit ends at 301.
    for (int i = 0; i < 301; ++i) {
        Unit& k = field.unit("Knight", {0, 0, static_cast<float>(i)});
        k.setEnabled(false);
        k.setCurrentTarget(&enemy.object());
    }
    Unit& late = field.unit("Knight", {0, 0, -1});
    late.setEnabled(false);
    late.spread = true;
    // Asked before the unit's own search, which raises the limit that the reference also starts
    // from.
    auto expected = battle_test::referenceChoice(field.engine(), late);
    platform::LogCapture log;
    EXPECT_EQ(late.findCurrentTarget(), nullptr);
    EXPECT_TRUE(expected.gaveUp);
    EXPECT_EQ(late.maxAlliesPerEnemy, expected.maxAlliesPerEnemy);
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "Infinite loop"));

    // With 299 allies on it the last pass, at a limit of 300, succeeds.
    field.engine().remove(field.engine().findAllWithTag("Knight")[0]);
    // Index 1 names another knight whether or not the one removed before is still listed.
    field.engine().remove(field.engine().findAllWithTag("Knight")[1]);
    field.step();
    // The failed search left the limit at 301; without this reset the first pass would succeed
    // with 299 < 301 and never show the limit of 300.
    late.maxAlliesPerEnemy = 1;
    expected = battle_test::referenceChoice(field.engine(), late);
    EXPECT_EQ(late.findCurrentTarget(), &enemy.object());
    EXPECT_EQ(expected.target, &enemy.object());
    EXPECT_EQ(late.maxAlliesPerEnemy, 300);
    EXPECT_EQ(expected.maxAlliesPerEnemy, 300);
}

// The index must choose what the plain rules choose, ties and ally limits included, as units
// come, go, move and pick targets one after another.
TEST(UnitTargets, TheIndexChoosesWhatThePlainRulesChooseInRandomBattles) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Battlefield field(seed);
        auto& engine = field.engine();
        auto& random = engine.random();
        int perSide = 20 + static_cast<int>(seed) * 15;
        // Whole-number positions on a small square make many exact ties.
        float span = seed % 2 ? 12.0f : 80.0f;
        auto point = [&] {
            return Vec3{std::round(random.range(-span, span)), 0,
                        std::round(random.range(-span, span))};
        };
        // References, since units are removed along the way; a removed one reads as null and is
        // skipped.
        std::vector<platform::Ref<Unit>> units;
        for (int i = 0; i < perSide * 2; ++i) {
            const char* tag = i % 2 ? "Enemy" : "Knight";
            Unit& u = field.unit(tag, point(), 100, random.value() < 0.2f);
            // Switched off, so that targets change through this test alone and both choosers see
            // the same state.
            u.setEnabled(false);
            u.spread = random.value() < 0.7f;
            u.maxAlliesPerEnemy = random.range(1, 3);
            units.emplace_back(&u);
        }
        int compared = 0;
        for (int round = 0; round < 6; ++round) {
            for (auto& ref : units) {
                Unit* u = ref.get();
                // A spreading unit with nobody to attack would run through all 300 passes of the
                // reference and come out with a raised limit, so it is left out.
                if (!u || u->currentTarget.get() || engine.countWithTag(u->attackTag) == 0)
                    continue;
                auto expected = battle_test::referenceChoice(engine, *u);
                platform::Object* chosen = u->findCurrentTarget();
                ASSERT_EQ(chosen, expected.target) << "round " << round << " unit " << u->name();
                ASSERT_EQ(u->maxAlliesPerEnemy, expected.maxAlliesPerEnemy);
                // Recorded at once, so the next unit in the same round must already count this
                // ally.
                u->setCurrentTarget(chosen);
                ++compared;
            }
            // Some fall, some move, some lose their target, and a few new ones arrive.
            for (auto& ref : units) {
                Unit* u = ref.get();
                if (!u)
                    continue;
                // About 15% fall, 25% move, 10% lose their target and half stay as they are.
                float roll = random.value();
                if (roll < 0.15f)
                    engine.remove(&u->object());
                else if (roll < 0.4f)
                    u->transform().setPosition(point());
                else if (roll < 0.5f)
                    u->setCurrentTarget(nullptr);
            }
            for (int i = 0; i < 5; ++i) {
                Unit& u = field.unit(i % 2 ? "Enemy" : "Knight", point());
                u.setEnabled(false);
                u.spread = true;
                units.emplace_back(&u);
            }
            field.step();
        }
        // The first round gives at most one comparison per starting unit, so passing this needs
        // later rounds to compare too: more than 70 for seed 1, which starts with 35 a side.
        EXPECT_GT(compared, perSide * 2);
    }
}
