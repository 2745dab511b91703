#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "battle/unit.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/stored_keys.h"
#include "support/scene_player.h"
#include "support/temp_content.h"

namespace keys = state::keys;

namespace {

// The hero's magic on the shipped content: runes unlocked by the kingdom, a spell forged through
// the amulet panel, and that spell cast in the next battle.
class MagicScenario : public ::testing::Test {
protected:
    // The stored values go in before loadScene, so that the map starts from them.
    void SetUp() override {
        platform::EngineConfig config;
        config.dataFolder = data.path();
        engine = std::make_unique<platform::Engine>(config);
        player = std::make_unique<testing_support::ScenePlayer>(*engine);
        // An earlier session: two troop kinds bought, the mana of a new campaign.
        engine->store().writeInt(keys::troopUnlocked(0), 1);
        engine->store().writeInt(keys::troopUnlocked(1), 1);
        engine->store().writeInt(keys::Mana, 35);
        engine->loadScene("Campaing");
        engine->step(1.0f / 60);
    }
    // The frame after each line lets the next check see what the line caused.
    void play(const std::string& line) {
        player->play(line);
        engine->step(1.0f / 60);
    }
    bool shown(const std::string& path) { return player->shown(path); }
    // Looks at the object's own switch, because the locks are checked before the amulet panel is
    // opened. The object must exist, so a mistyped path cannot pass for an opened lock.
    bool hidden(const std::string& path) {
        platform::Object* o = engine->find(path);
        return o && !o->activeSelf();
    }
    // A missing key reads as -1 and so cannot be taken for a stored 0.
    int stored(const std::string& key) { return engine->store().readInt(key, -1); }

    // Members are destroyed in reverse order: the player first, then the engine it works on, then
    // the folder.
    testing_support::TempFolder data;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<testing_support::ScenePlayer> player;
};

const std::string kPanel = "Canvas/Amulet panel/";

}  // namespace

TEST_F(MagicScenario, ARuneSpellForgedOnTheMapIsCastInTheNextBattle) {
    // The castle registers within the first second: one unlock step opens three runes a row.
    engine->run(1.0);
    for (const char* lock : {"Rune book A/Lock A1", "Rune book B/Lock B3", "Rune book C/Lock C2"})
        EXPECT_TRUE(hidden(kPanel + lock)) << lock;
    for (const char* lock : {"Rune book A/Lock A4", "Rune book B/Lock B4", "Rune book C/Lock C9"})
        EXPECT_FALSE(hidden(kPanel + lock)) << lock;

    // Ember, Might I and Focus I into slot A: fire of grade 1.
    play("press Canvas/Top bar/Amulet");
    ASSERT_TRUE(shown("Canvas/Amulet panel"));
    for (const char* step :
         {"Slot A button", "Edit slot A", "Combinator/Position A", "Rune book A/Rune A1",
          "Rune book A/Done", "Combinator/Position B", "Rune book B/Rune B1", "Rune book B/Done",
          "Combinator/Position C", "Rune book C/Rune C1", "Rune book C/Done", "Forge A"})
        play("press " + kPanel + step);
    EXPECT_EQ(stored(keys::slotMagic('A')), -1)
        << "the slot keeps what it had until the forge is done";
    engine->run(1.6);
    EXPECT_EQ(stored(keys::slotMagic('A')), 12);
    EXPECT_EQ(stored(keys::slotMana('A')), 10);
    EXPECT_EQ(stored(keys::slotDmg('A')), 6);
    EXPECT_EQ(stored(keys::slotMagicF('A')), 1);
    EXPECT_TRUE(shown(kPanel + "Spell info"));
    play("press " + kPanel + "Close");

    // The attack on Brookford, as a player rides it.
    play("touch-ground 18 0 -12");
    ASSERT_TRUE(player->runUntil([&] { return shown("Canvas/Point panel/Attack"); }, 6.0));
    play("press Canvas/Point panel/Attack");
    ASSERT_TRUE(player->runUntil([&] { return engine->activeSceneName() == "Green valley"; }, 2.0));
    engine->run(0.2);
    play("press CanvasStart/Curtain/Skip");
    engine->run(0.8);
    play("press Canvas/Left panel/Troops/1");
    for (int cell = 0; cell < 16; ++cell)
        play("press Canvas/Grid panel/Cells/" + std::to_string(cell));
    play("press Canvas/Left panel/Troops/0");
    for (int cell = 16; cell < 24; ++cell)
        play("press Canvas/Grid panel/Cells/" + std::to_string(cell));
    ASSERT_TRUE(shown("Canvas/Start"));
    play("press Canvas/Start");
    engine->run(1.0);

    std::vector<std::pair<platform::Ref<battle::Unit>, float>> before;
    for (battle::Unit* unit : engine->findAll<battle::Unit>())
        if (unit->object().tag() == "Knight")
            before.emplace_back(platform::Ref<battle::Unit>(unit), unit->damageSpearMan);
    ASSERT_FALSE(before.empty());
    const int mana = stored(keys::Mana);
    play("press Canvas/Spells/Spell A");
    EXPECT_EQ(stored(keys::Mana), mana - 10);
    EXPECT_TRUE(shown("Fire effect"));
    EXPECT_TRUE(shown("Canvas/Spells/Cover A"));
    for (auto& [unit, damage] : before)
        EXPECT_FLOAT_EQ(unit.get()->damageSpearMan, damage + 6);

    engine->run(5.6);
    EXPECT_FALSE(shown("Fire effect"));
    EXPECT_FALSE(shown("Canvas/Spells/Cover A"));
    int alive = 0;
    for (auto& [unit, damage] : before) {
        if (!unit.get())
            continue;  // fallen meanwhile
        ++alive;
        EXPECT_FLOAT_EQ(unit.get()->damageSpearMan, damage);
    }
    EXPECT_GT(alive, 0);
}
