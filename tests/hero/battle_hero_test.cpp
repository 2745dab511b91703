#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "battle/unit.h"
#include "hero/battle_hero.h"
#include "hero/magic.h"
#include "hero/magick_back.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/slider.h"
#include "state/stored_keys.h"
#include "support/temp_content.h"

using nlohmann::json;
namespace keys = state::keys;

namespace {

// A unit that stands still: the hero only changes its figures.
json unit(const std::string& name, const std::string& tag, float lives = 100) {
    // The four damage figures differ, so a bonus that went to the wrong field or was copied from
    // another would show.
    return {{"name", name},
            {"tag", tag},
            {"components",
             {{{"type", "Unit"},
               {"enabled", false},
               {"lives", lives},
               {"damageSpearMan", 10},
               {"damageFootMan", 11},
               {"damageRange", 12},
               {"damageCavalery", 13}}}}};
}

// Each load() makes a new engine and scene, so the hero pointer and units from an earlier load
// must not be used afterwards.
class BattleHeroTest : public ::testing::Test {
protected:
    // Slot A's stored values by key, the mana, and the units of the scene.
    void load(json slotA, int mana, json units = json::array()) {
        // `load({one})` makes an object of the one under some compilers' brace rules.
        if (units.is_object())
            units = json::array({units});
        engine = content.engine();
        // The store is filled before the scene is loaded, so the hero already finds its slot
        // values and mana when it starts.
        for (auto& [key, value] : slotA.items())
            engine->store().writeInt(key, value.get<int>());
        engine->store().writeInt(keys::Mana, mana);
        // The hero carries the Knight tag like the player's troops but has no Unit, and it has a
        // collider of its own. Tests below depend on both.
        json objects = {
            {{"name", "Bar"},
             {"components", {{{"type", "Slider"}, {"minValue", 0}, {"maxValue", 100}}}}},
            {{"name", "Hero"},
             {"tag", "Knight"},
             {"components",
              {{{"type", "BattleHero"},
                {"ManaBar", "Bar"},
                {"FistButtonOff", "Cover 1"},
                {"SecondButtonOff", "Cover 2"},
                {"ThirdButtonOff", "Cover 3"},
                {"FireSpellEffekt", "Fire"},
                {"DarkSpellEffekt", "Dark"},
                {"BoltSpellEffekt", "Bolt"}},
               {{"type", "BoxCollider"}}}}},
            {{"name", "Fence"}, {"tag", "Base"}, {"components", {{{"type", "BoxCollider"}}}}},
            {{"name", "Settler"}, {"tag", "Builder"}, {"components", {{{"type", "BoxCollider"}}}}},
        };
        for (const char* o : {"Cover 1", "Cover 2", "Cover 3", "Fire", "Dark", "Bolt"})
            objects.push_back({{"name", o}});
        for (auto& u : units)
            objects.push_back(u);
        // Folders that do not exist are skipped. Overwriting is needed because a test may call
        // load() several times on the same content folder, and the copy would otherwise fail on
        // the files already there.
        for (const char* folder : {"templates", "animations", "sounds", "sprites", "resources"})
            if (std::filesystem::exists(shipped / folder))
                std::filesystem::copy(shipped / folder, content.path() / folder,
                                      std::filesystem::copy_options::recursive |
                                          std::filesystem::copy_options::overwrite_existing);
        content.setScenes({"Battle"});
        content.scene("Battle", objects);
        engine->loadScene("Battle");
        engine->step(1.0f / 60);
        hero = engine->findFirst<BattleHero>();
        ASSERT_NE(hero, nullptr);
    }
    // The unit must exist: neither the object nor its component is checked before use.
    battle::Unit& unitOf(const std::string& name) {
        return *engine->find(name)->getComponent<battle::Unit>();
    }
    bool shown(const std::string& path) { return engine->find(path)->activeSelf(); }

    testing_support::TestContent content;
    std::unique_ptr<platform::Engine> engine;
    BattleHero* hero = nullptr;
    // The game's own unit templates, so that scenes can place them.
    const std::filesystem::path shipped = std::filesystem::path(REALM_SOURCE_DIR) / "content";
};

// The shipped templates of units that fight in battle (not the ragdolls they leave).
std::vector<std::pair<std::string, json>> battleUnitTemplates(const std::filesystem::path& dir) {
    // Pairs each template's file name, without the extension, with its parsed content. Only
    // components of the template's root object are searched for a Unit.
    std::vector<std::pair<std::string, json>> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json")
            continue;
        json root = json::parse(std::ifstream(entry.path()));
        for (const json& c : root.value("components", json::array()))
            if (c.value("type", "") == "Unit")
                found.emplace_back(entry.path().stem().string(), root);
    }
    // The order in which a folder is listed is not defined, so sorting by name keeps the units'
    // places in the scene the same on every run.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return found;
}

}  // namespace

TEST_F(BattleHeroTest, ACastCostsItsManaAndNeedsAllOfIt) {
    // Slot B costs one more than the mana there is, slot A exactly as much, so the two casts test
    // both sides of the limit.
    load({{"sAMana", 20}, {"sBMana", 21}}, 20);
    hero->SpellSlotB();
    EXPECT_EQ(hero->Mana, 20) << "too little mana: nothing happens";
    EXPECT_FALSE(shown("Cover 1"));
    hero->SpellSlotA();
    EXPECT_EQ(hero->Mana, 0);
    EXPECT_EQ(engine->store().readInt(keys::Mana, -1), 0);
    // One cast covers all three buttons, not just the one that was used.
    for (const char* cover : {"Cover 1", "Cover 2", "Cover 3"})
        EXPECT_TRUE(shown(cover));
    engine->run(5.6);
    for (const char* cover : {"Cover 1", "Cover 2", "Cover 3"})
        EXPECT_FALSE(shown(cover));
}

TEST_F(BattleHeroTest, TheLastElementFlagOfOneWins) {
    struct Case {
        int fire, dark, bolt;
        const char* shown;  // nullptr: none
    };
    const Case cases[] = {{1, 0, 0, "Fire"}, {0, 1, 0, "Dark"},  {1, 0, 1, "Bolt"},
                          {1, 1, 0, "Dark"}, {2, 0, 0, nullptr}, {0, 0, 0, nullptr}};
    for (const Case& c : cases) {
        // Every case writes all three flags, so none is left over from the case before. No cost is
        // given, and the cast works with 0 mana.
        load({{"sAMagicF", c.fire}, {"sAMagicD", c.dark}, {"sAMagicB", c.bolt}}, 0);
        hero->SpellSlotA();
        // Checks all three effects, so a second one lit by mistake fails too. The null test comes
        // first because a string must not be built from a null pointer.
        for (const char* effect : {"Fire", "Dark", "Bolt"})
            EXPECT_EQ(shown(effect), c.shown && std::string(c.shown) == effect)
                << c.fire << c.dark << c.bolt << " " << effect;
    }
}

TEST_F(BattleHeroTest, ASpellRaisesTheUnitsForItsTimeAndTakesBackOnlyWhatItGave) {
    load({{"sADmg", 5},
          {"sALive", 20},
          {"sASpec", 2},
          {"AeffektAddDmg", 3},
          {"AeffektAddLive", 4},
          {"AeffektDmg", 1}},
         0, {unit("Knight 1", "Knight"), unit("Knight 2", "Knight", 8), unit("Foe", "Enemy")});
    // The damage bonus of 5 goes to all four figures, 10 to 15 up to 13 to 18, and the 20 lives
    // raise 100 to 120.
    hero->SpellSlotA();
    battle::Unit& k = unitOf("Knight 1");
    EXPECT_EQ(k.damageSpearMan, 15);
    EXPECT_EQ(k.damageFootMan, 16);
    EXPECT_EQ(k.damageRange, 17);
    EXPECT_EQ(k.damageCavalery, 18);
    EXPECT_EQ(k.lives, 120);
    EXPECT_FLOAT_EQ(k.damageSkeleton, 0.1f);
    EXPECT_EQ(k.EfektAddDmg, 1) << "marker value 3 adds one";
    EXPECT_EQ(k.EfektAddlive, 0) << "marker value 4 adds none";
    EXPECT_EQ(unitOf("Foe").EfektDmg, 1);
    EXPECT_EQ(unitOf("Foe").damageSpearMan, 10) << "enemies are only marked";
    // The hero is tagged Knight as well; the cast must cope with a tagged object that has no Unit
    // and must not give it one.
    EXPECT_EQ(hero->object().getComponent<battle::Unit>(), nullptr);

    // A unit placed after the cast, and one that falls before its end.
    platform::Object& late = engine->createObject("Late");
    late.setTag("Knight");
    battle::Unit* lateUnit = &late.addComponent<battle::Unit>();
    lateUnit->damageSpearMan = 10;
    lateUnit->lives = 50;
    // Removed while it still carries the bonus, so the end of the spell has to deal with a unit
    // that no longer exists.
    engine->remove(engine->find("Knight 2"));
    engine->run(5.4);
    EXPECT_EQ(k.damageCavalery, 18) << "still working";
    // 5.4 + 0.2 = 5.6 s after the cast, when the spell has ended.
    engine->run(0.2);
    EXPECT_EQ(k.damageSpearMan, 10);
    EXPECT_EQ(k.damageCavalery, 13);
    EXPECT_EQ(k.lives, 100);
    EXPECT_FLOAT_EQ(k.damageSkeleton, 0);
    EXPECT_EQ(k.EfektAddDmg, 0);
    EXPECT_EQ(unitOf("Foe").EfektDmg, 0);
    EXPECT_EQ(lateUnit->damageSpearMan, 10) << "never given, nothing taken";
    EXPECT_EQ(lateUnit->lives, 50);
}

TEST_F(BattleHeroTest, TwoOverlappingCastsEachTakeBackTheirOwn) {
    load({{"sADmg", 5}, {"sBDmg", 2}}, 0, {unit("Knight 1", "Knight")});
    hero->SpellSlotA();
    engine->run(2.0);
    hero->SpellSlotB();
    // Both bonuses count together: 10 + 5 + 2 = 17.
    EXPECT_EQ(unitOf("Knight 1").damageSpearMan, 17);
    // 5.6 s after the first cast and 3.6 s after the second. Only the 5 is taken back, leaving 12;
    // putting back the figure from before the first cast would give 10 and lose the second bonus
    // early.
    engine->run(3.6);
    EXPECT_EQ(unitOf("Knight 1").damageSpearMan, 12);
    engine->run(2.0);
    EXPECT_EQ(unitOf("Knight 1").damageSpearMan, 10);
}

TEST_F(BattleHeroTest, TheBarApproachesTheManaGraduallyAndCollidersGoOff) {
    load({}, 60);
    platform::Slider* bar = engine->find("Bar")->getComponent<platform::Slider>();
    // load() has already run one frame, so this is the bar's value after a single step from 0
    // towards 60.
    const float first = bar->value;
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 10) << "one frame closes only a small share of the gap";
    engine->run(0.5);
    EXPECT_GT(bar->value, first);
    EXPECT_LT(bar->value, 60);
    engine->run(5.0);
    EXPECT_NEAR(bar->value, 60, 0.1);
    // The hero switches off the colliders of objects tagged Base and Builder.
    EXPECT_FALSE(engine->find("Fence")->getComponent("BoxCollider")->enabled());
    EXPECT_FALSE(engine->find("Settler")->getComponent("BoxCollider")->enabled());
    EXPECT_TRUE(hero->object().getComponent("BoxCollider")->enabled()) << "its own stays on";
    // The two calls together add 11 to the stored mana: 60 + 11 = 71.
    hero->AddMana10();
    hero->AddMana();
    EXPECT_EQ(engine->store().readInt(keys::Mana, -1), 71);
}

TEST_F(BattleHeroTest, MagicChangesTheStoredManaNotATotalOfItsOwn) {
    content.templ("magickback", {{"name", "magickback"}});
    load({}, 30,
         {{{"name", "Shrine"},
           {"position", {4, 0, 2}},
           {"components",
            {{{"type", "Magic"}}, {{"type", "MagickBack"}, {"magickback", "magickback"}}}}}});
    platform::Object* shrine = engine->find("Shrine");
    Magic* magic = shrine->getComponent<Magic>();
    MagickBack* visual = shrine->getComponent<MagickBack>();
    engine->store().writeInt(keys::ManaMax, 200);
    magic->AddMana();
    EXPECT_EQ(engine->store().readInt(keys::Mana, -1), 130);
    magic->AddMana();
    EXPECT_EQ(engine->store().readInt(keys::Mana, -1), 200) << "a gift stops at the ceiling";
    engine->store().writeInt(keys::ManaMax, 100);
    engine->store().writeInt(keys::Mana, 150);  // above the ceiling by other means
    magic->AddMana();
    EXPECT_EQ(engine->store().readInt(keys::Mana, -1), 150) << "and never lowers the mana";
    engine->store().writeInt(keys::Mana, 10);  // a cast elsewhere
    magic->LostMana();
    EXPECT_EQ(engine->store().readInt(keys::Mana, -1), -90);

    shrine->transform().setPosition({9, 0, 9});
    visual->Magic();
    platform::Object* spawned = engine->find("magickback(Clone)");
    ASSERT_NE(spawned, nullptr);
    EXPECT_FLOAT_EQ(spawned->transform().position().x, 4) << "where the shrine was created";
}

TEST_F(BattleHeroTest, EveryShippedUnitShowsTheMarksOfACastWhileItWorks) {
    const auto templates = battleUnitTemplates(shipped / "templates");
    // With an empty list the loops below would check nothing and still pass, so a minimum number
    // of templates is required.
    ASSERT_GE(templates.size(), 20u);
    // The player's troops far to one side, the enemies far to the other: nobody meets in time.
    json units = json::array();
    int i = 0;
    for (const auto& [name, root] : templates) {
        const bool ally = root.value("tag", "") == "Knight";
        units.push_back({{"name", name},
                         {"template", name},
                         {"position", {ally ? 150 : -150, 0, -90 + 8 * i++}}});
    }
    // Sets just the three marks, with the values 1, 2 and 3, each of which has to light its
    // effect.
    load({{"AeffektDmg", 1}, {"AeffektAddDmg", 2}, {"AeffektAddLive", 3}}, 0, units);

    struct Mark {
        const char* field;
        // A pointer to the member, so one loop can check all three effect fields of a unit.
        platform::ObjectRef battle::Unit::*effect;
        bool onAllies;
    };
    const Mark marks[] = {{"EffektDmg", &battle::Unit::EffektDmg, false},
                          {"EffektAddDmg", &battle::Unit::EffektAddDmg, true},
                          {"EffektAddlive", &battle::Unit::EffektAddlive, true}};
    // Each unit's effect object as its template names it, and whether a cast lights it.
    auto check = [&](bool casting, const char* when) {
        for (const auto& [name, root] : templates) {
            const bool ally = root.value("tag", "") == "Knight";
            battle::Unit& u = unitOf(name);
            for (const Mark& m : marks) {
                // Resolves the reference to the object it names; null means the template does not
                // name one, or names one that is not there.
                platform::Object* effect = (u.*m.effect).get();
                ASSERT_NE(effect, nullptr) << name << " has no " << m.field;
                // An effect may be lit only during a cast and only on its own side: EffektDmg on
                // enemies, the other two on allies. A mark on the wrong side fails as well.
                EXPECT_EQ(effect->activeSelf(), casting && m.onAllies == ally)
                    << name << " " << m.field << " " << when;
            }
        }
    };
    check(false, "before the cast");
    hero->SpellSlotA();
    // One frame passes before the check, giving the units an update in which to show their marks.
    engine->step(1.0f / 60);
    check(true, "while the spell works");
    // Past the 5.6 s by which a spell has ended, so every mark must be off again.
    engine->run(5.6);
    check(false, "after the spell");
}
