// Whole stretches of a battle on the game's own templates, reduced to one number: each troop's
// place, life and the step it fell at. Speed work on the crowd and the physics must leave these
// exactly as they are; a change to a battle rule changes them on purpose, and then the figures
// here are taken again from a build before and after and the change explained in its commit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

#include "battle/unit.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "support/battle_field.h"

namespace {

struct Troop {
    platform::ObjectRef object;
    battle::Unit* unit = nullptr;
    platform::Vec3 position;
    float lives = 0;
    int fellAt = -1;
};

class Digest {
public:
    void add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (value >> (8 * i)) & 0xff;
            hash_ *= 0x100000001b3ull;
        }
    }
    void add(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        add(static_cast<std::uint64_t>(bits));
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

struct Course {
    std::uint64_t digest = 0;
    int fallen = 0;
};

// Plays `steps` physics steps, one a frame, and digests every troop in the order of the scene.
Course play(int perSide, std::uint64_t seed, int steps) {
    platform::log::silencePrinter();
    testing_support::BattleField field(perSide);
    auto engine = field.engine(seed);
    std::vector<Troop> troops;
    for (const char* tag : {"Knight", "Enemy"}) {
        for (platform::Object* o : engine->findAllWithTag(tag)) {
            if (auto* unit = o->getComponent<battle::Unit>())
                troops.push_back({o->ref(), unit, {}, 0, -1});
        }
    }
    EXPECT_EQ(troops.size(), static_cast<size_t>(2 * perSide));
    for (int step = 0; step < steps; ++step) {
        engine->step(0.02f);
        for (Troop& t : troops) {
            if (t.fellAt >= 0)
                continue;
            if (!t.object || t.unit->dead) {
                t.fellAt = step;
                continue;
            }
            t.position = t.unit->transform().position();
            t.lives = t.unit->lives;
        }
    }
    Course course;
    Digest digest;
    for (const Troop& t : troops) {
        digest.add(t.position.x);
        digest.add(t.position.y);
        digest.add(t.position.z);
        digest.add(t.lives);
        digest.add(static_cast<std::uint64_t>(static_cast<std::int64_t>(t.fellAt)));
        course.fallen += t.fellAt >= 0;
    }
    course.digest = digest.value();
    return course;
}

struct Case {
    int perSide;
    std::uint64_t seed;
    int steps;
    // Taken from main at eb38658, before the melee step's speed work.
    std::uint64_t digest;
    int fallen;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.perSide << " a side, seed " << c.seed << ", " << c.steps << " steps";
}

class BattleCourse : public testing::TestWithParam<Case> {};

TEST_P(BattleCourse, PlaysAsBefore) {
    const Case& c = GetParam();
    Course course = play(c.perSide, c.seed, c.steps);
    // Troops must fall in the stretch played, or it would not cover the melee.
    EXPECT_GT(course.fallen, 0);
    EXPECT_EQ(course.fallen, c.fallen);
    EXPECT_EQ(course.digest, c.digest) << "digest 0x" << std::hex << course.digest;
}

INSTANTIATE_TEST_SUITE_P(Fields, BattleCourse,
                         testing::Values(Case{100, 1, 1200, 0x3cddb46d71fd1d0dull, 149},
                                         Case{250, 2, 900, 0xbebb68ad4c0a44d8ull, 144},
                                         Case{500, 3, 700, 0x8118d928fd61e999ull, 151}),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::to_string(info.param.perSide) + "_a_side_seed_" +
                                    std::to_string(info.param.seed);
                         });

}  // namespace
