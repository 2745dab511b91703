#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/character_placement.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "state/stored_keys.h"
#include "support/scene_player.h"
#include "support/temp_content.h"

namespace keys = state::keys;

namespace {

// A new player's first loop, the long way round, on the real content: the map, an attack from
// Brookford, the armory, placement, a victory, "Next battle", a second victory, "Back to the
// map", and the village founded on the point the first victory won.
class FirstMinutes : public ::testing::Test {
protected:
    void SetUp() override {
        platform::log::silencePrinter();
        platform::EngineConfig config;
        config.dataFolder = data.path();
        engine = std::make_unique<platform::Engine>(config);
        player = std::make_unique<testing_support::ScenePlayer>(*engine);
        engine->loadScene("Campaing");
        engine->step(1.0f / 60);
    }
    void play(const std::string& line) {
        player->play(line);
        engine->step(1.0f / 60);
    }
    void press(const std::string& path) { play("press " + path); }
    template <class F>
    bool runUntil(F condition, double seconds) {
        return player->runUntil(condition, seconds);
    }
    bool shown(const std::string& path) { return player->shown(path); }
    std::string text(const std::string& path) {
        platform::Object* o = engine->find(path);
        auto* label = o ? o->getComponentInChildren<platform::Label>(true) : nullptr;
        return label ? label->text : "<no label at " + path + ">";
    }
    bool interactable(const std::string& path) {
        platform::Object* o = engine->find(path);
        auto* button = o ? o->getComponent<platform::Button>() : nullptr;
        return button && button->interactable;
    }
    battle::CharacterPlacement* placement() {
        return engine->findFirst<battle::CharacterPlacement>();
    }
    int stored(const std::string& key) { return engine->store().readInt(key, -1); }

    // Past the opening curtain, with the troop buttons made.
    void enterField() {
        engine->run(0.2);
        press("CanvasStart/Curtain/Skip");
        engine->run(1.0);
    }
    // Footmen first, then spearmen, until the start control shows and nothing more fits.
    void fillGrid() {
        press("Canvas/Left panel/Troops/1");
        int cell = 0;
        for (; cell < 16; ++cell)
            press("Canvas/Grid panel/Cells/" + std::to_string(cell));
        press("Canvas/Left panel/Troops/0");
        for (; cell < 64 && placement()->coins >= 40; ++cell)
            press("Canvas/Grid panel/Cells/" + std::to_string(cell));
    }
    void winBattle() {
        fillGrid();
        ASSERT_TRUE(shown("Canvas/Start")) << placement()->coins << " coins left";
        EXPECT_EQ(text("Canvas/Start hint"), "") << "the hint goes once the battle can start";
        press("Canvas/Start");
        ASSERT_TRUE(runUntil([&] { return shown("Canvas/End panel/victory"); }, 90.0))
            << "the battle is won";
        engine->run(0.5);
    }

    testing_support::TempFolder data;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<testing_support::ScenePlayer> player;
};

}  // namespace

TEST_F(FirstMinutes, AWonPointIsFoundedOnTheWayBackToTheMapWithoutAFalseNotice) {
    engine->run(4.0);
    ASSERT_TRUE(shown("Canvas/Start info"));
    press("Canvas/Start info");  // one tap anywhere on the notice closes it
    EXPECT_FALSE(shown("Canvas/Start info"));
    EXPECT_TRUE(shown("First ride/Marker")) << "the first battle's point glows";

    play("touch-ground 18 0 -12");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Attack"); }, 8.0));
    // The panel names the point and describes the first level's formation of 26.
    EXPECT_EQ(text("Canvas/Point panel/Enemy/Title"), "Brookford");
    EXPECT_EQ(text("Canvas/Point panel/Enemy/Army size"), "26 ");
    // The first battle cannot get easier: spying would only make the attack refused.
    EXPECT_FALSE(interactable("Canvas/Point panel/Spy"));
    EXPECT_FALSE(interactable("Canvas/Point panel/Sabotage"));
    EXPECT_NE(text("Canvas/Point panel/Action reason").find("lowest level"), std::string::npos)
        << text("Canvas/Point panel/Action reason");

    press("Canvas/Point panel/Attack");
    ASSERT_TRUE(runUntil([&] { return engine->activeSceneName() == "Green valley"; }, 3.0));
    enterField();
    // Nothing is unlocked yet: the two free troops come from the armory.
    EXPECT_EQ(text("Canvas/Left panel/Troops/0/Lock"), "Unlock in the armory: free");
    press("Canvas/Left panel/Troops/0");  // a locked troop opens the armory at itself
    ASSERT_TRUE(shown("Canvas/Armory/Unlock"));
    EXPECT_EQ(text("Canvas/Armory/Unit name"), "Spearman");
    press("Canvas/Armory/Unlock/Buy");
    press("Canvas/Armory/Troop 1");
    press("Canvas/Armory/Unlock/Buy");
    EXPECT_FALSE(shown("Canvas/Armory/Not enough money"));
    press("Canvas/Armory/To arms");
    enterField();
    EXPECT_NE(text("Canvas/Start hint").find("or less is left, then start"), std::string::npos)
        << text("Canvas/Start hint");

    winBattle();
    EXPECT_EQ(stored(keys::pointWon(1)), 1) << "the point is won when its battle is won";
    // A battle of the campaign leads only back to the map.
    EXPECT_FALSE(shown("Canvas/End panel/victory/Next"));
    press("Canvas/End panel/victory/Return");
    ASSERT_TRUE(runUntil([&] { return engine->activeSceneName() == "Campaing"; }, 3.0));
    ASSERT_TRUE(runUntil([&] { return stored(keys::Money) >= 200; }, 60.0))
        << "the taxes fill the treasury for a village";
    engine->run(4.0);
    press("Canvas/Start info");

    play("touch-ground 18 0 -12");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Found village"); }, 8.0))
        << "the first victory still opens Brookford for founding";
    press("Canvas/Point panel/Found village");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Own"); }, 3.0))
        << "the founded village turns the panel into the own-point panel at once";
    EXPECT_FALSE(shown("Canvas/No money")) << "a purchase that succeeded tells of no shortage";
    EXPECT_FALSE(shown("Canvas/Point panel/Found village"));
    EXPECT_FALSE(shown("Canvas/Point panel/Spy"));
    EXPECT_FALSE(shown("Canvas/Point panel/Sabotage"));
    EXPECT_EQ(text("Canvas/Point panel/Own/Title"), "Brookford, your village");
    EXPECT_TRUE(runUntil([&] { return !shown("First ride/Marker"); }, 3.0))
        << "the glow goes once the village stands";
}
