#include "battle/unit_freeze.h"

#include <gtest/gtest.h>

#include "battle/unit.h"
#include "battle_fixture.h"
#include "platform/particles/particle_system.h"

using battle_test::Battlefield;

// Thawing brings the unit's own particles back but leaves the spell marks to their counters:
// a unit marked while frozen shows its mark, an unmarked one none.
TEST(UnitFreeze, ThawingLightsTheDustButOnlyTheSpellMarksThatAreRaised) {
    Battlefield field;
    battle::Unit& u = field.unit("Knight", {0, 0, 0});
    platform::Engine& engine = field.engine();
    auto particles = [&](const char* name) -> platform::Object& {
        platform::Object& o = engine.createObject(name, &u.object());
        o.addComponent<platform::ParticleSystem>();
        return o;
    };
    platform::Object& dust = particles("dust");
    platform::Object& struck = particles("Spell mark");
    platform::Object& attack = particles("Attack blessing");
    platform::Object& life = particles("Life blessing");
    u.EffektDmg = struck.ref();
    u.EffektAddDmg = attack.ref();
    u.EffektAddlive = life.ref();
    field.step();

    battle::freezeUnit(u.object(), false);
    u.EfektAddDmg = 1;
    battle::thawUnit(u.object());
    EXPECT_TRUE(dust.activeSelf());
    EXPECT_FALSE(struck.activeSelf());
    EXPECT_FALSE(life.activeSelf());
    field.step();
    EXPECT_TRUE(attack.activeSelf()) << "the raised counter shows its mark";
    EXPECT_FALSE(struck.activeSelf());
    EXPECT_FALSE(life.activeSelf());
}
