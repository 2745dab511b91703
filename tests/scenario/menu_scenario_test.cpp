#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/cam_controller.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/slider.h"
#include "state/stored_keys.h"
#include "support/run_realm.h"
#include "support/scene_player.h"
#include "support/temp_content.h"

namespace keys = state::keys;

namespace {

const std::string kPages = "Canvas/Level select/Pages/";
const std::string kOptions = "Canvas/Options/";

// The front of the game on the shipped content, in one engine on a data folder of its own.
class MenuScenario : public ::testing::Test {
protected:
    void SetUp() override {
        platform::EngineConfig config;
        config.dataFolder = data.path();
        engine = std::make_unique<platform::Engine>(config);
        player = std::make_unique<testing_support::ScenePlayer>(*engine);
        // A small army raised on the map in an earlier session (200 coins to place), footmen
        // bought.
        engine->store().writeInt(keys::Kingdom, 300);
        // The coins to place are the first value less this one: 300 - 100 = 200.
        engine->store().writeInt(keys::Losses, 100);
        engine->store().writeInt(keys::troopUnlocked(0), 1);
        engine->store().writeInt(keys::troopUnlocked(1), 1);
        engine->loadScene("Title");
        engine->step(1.0f / 60);
    }
    void play(const std::string& line) {
        player->play(line);
        engine->step(1.0f / 60);
    }
    // Gives false when the time runs out, so callers wrap it in ASSERT_TRUE and stop there instead
    // of pressing buttons of the wrong scene.
    bool reach(const std::string& scene, double seconds = 5) {
        return player->runUntil([&] { return engine->activeSceneName() == scene; }, seconds);
    }
    // A level counts as open when its button can be pressed. A missing button gives false, but an
    // object found here must carry a Button, as the component is used untested.
    bool open(const std::string& level) {
        platform::Object* button = engine->find(kPages + "Page 1/" + level);
        return button && button->getComponent<platform::Button>()->interactable;
    }
    // Has to start on the title, whose Battles button it presses first. The ASSERT macros need a
    // void function and leave only this helper when they fail; the calling test goes on.
    void toTheLevelSelect() {
        play("press Canvas/Battles");
        ASSERT_TRUE(reach("Menu"));
        engine->run(0.5);
        play("press Canvas/Start panel/Choose");
        ASSERT_TRUE(player->shown(kPages + "Page 1"));
    }

    // The folder comes first so that it is destroyed last, after the engine that keeps its store
    // there.
    testing_support::TempFolder data;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<testing_support::ScenePlayer> player;
};

}  // namespace

TEST_F(MenuScenario, AWonBattleOpensTheNextLevelWhichLoadsItsScene) {
    toTheLevelSelect();
    EXPECT_TRUE(open("0"));
    EXPECT_FALSE(open("1"));
    EXPECT_TRUE(player->shown(kPages + "Page 1/0/Lock") == false);
    EXPECT_TRUE(player->shown(kPages + "Page 1/1/Lock"));

    // The first battle, placed and started; its enemies fall at once.
    play("press " + kPages + "Page 1/0");
    ASSERT_TRUE(reach("Green valley"));
    play("press CanvasStart/Curtain/Skip");
    engine->run(0.8);
    play("press Canvas/Left panel/Troops/1");
    engine->run(0.2);
    play("press Canvas/Grid panel/Cells/1");
    ASSERT_TRUE(player->runUntil([&] { return player->shown("Canvas/Start"); }, 3));
    play("press Canvas/Start");
    for (platform::Object* enemy : engine->findAllWithTag("Enemy"))
        engine->remove(enemy);
    ASSERT_TRUE(player->runUntil([&] { return player->shown("Canvas/End panel/victory"); }, 5));
    EXPECT_EQ(engine->store().readInt(keys::levelUnlocked(1), 0), 1);

    // A battle of the level menu keeps its own ways on: the next level and the title.
    engine->run(1.0);
    EXPECT_TRUE(player->shown("Canvas/End panel/victory/Next"));
    EXPECT_FALSE(player->shown("Canvas/End panel/victory/Return"));
    play("press Canvas/End panel/victory/Menu");
    ASSERT_TRUE(reach("Title"));
    toTheLevelSelect();
    EXPECT_TRUE(open("0"));
    EXPECT_TRUE(open("1"));
    EXPECT_FALSE(player->shown(kPages + "Page 1/1/Lock"));
    play("press " + kPages + "Page 1/1");
    ASSERT_TRUE(reach("Green valley"));
    EXPECT_EQ(engine->store().readInt(keys::Level, -1), 1);
}

TEST_F(MenuScenario, TheOptionsChangeVolumeAndCameraAndANewProcessStartsWithThem) {
    play("press Canvas/Battles");
    ASSERT_TRUE(reach("Menu"));
    engine->run(0.5);
    play("press Canvas/Start panel/Options");
    ASSERT_TRUE(player->runUntil([&] { return player->shown("Canvas/Options"); }, 2));
    // The open panel stops the game clock, and Close has to set it running again.
    EXPECT_EQ(engine->clock().speedFactor(), 0);
    // The sliders are set in code, not dragged. The volume is checked without a step in between,
    // so setValue itself must pass the change on.
    engine->find(kOptions + "Sound and battle camera/volume/Control")
        ->getComponent<platform::Slider>()
        ->setValue(0.4f);
    engine->find(kOptions + "Sound and battle camera/camMoveSpeed/Control")
        ->getComponent<platform::Slider>()
        ->setValue(20);
    EXPECT_FLOAT_EQ(engine->system<platform::AudioSystem>()->globalVolume(), 0.4f);
    play("press Canvas/Options/Close");
    EXPECT_EQ(engine->clock().speedFactor(), 1);
    EXPECT_FALSE(player->shown("Canvas/Options"));
    engine->run(0.5);
    EXPECT_TRUE(player->shown("Canvas/Start panel/Choose"));
    // The engine is shut down before another process opens the same folder. The player was built
    // on it and must not be used from here on.
    engine.reset();

    int code = 0;
    std::string out = testing_support::runRealm(
        "run --scene \"Green valley\" --seconds 0.2 --data " + data.path().string(), code);
    EXPECT_EQ(code, 0) << out;
    // The program reports the settings it starts with: the stored volume 0.4 is printed as 40 %.
    EXPECT_NE(out.find("volume 40 %, camera slide 20,"), std::string::npos) << out;
}

TEST_F(MenuScenario, ABattleOfTheMenuGoesBackToTheMenuBeforeItStarts) {
    toTheLevelSelect();
    play("press " + kPages + "Page 1/0");
    ASSERT_TRUE(reach("Green valley"));
    engine->run(0.2);
    play("tap CanvasStart/Curtain/Back");
    ASSERT_TRUE(reach("Menu"));
    EXPECT_EQ(engine->store().readInt(keys::Money, 0), 0) << "nothing was charged";

    // From the placement too, with troops on the grid.
    engine->run(0.5);
    play("press Canvas/Start panel/Choose");
    play("press " + kPages + "Page 1/0");
    ASSERT_TRUE(reach("Green valley"));
    play("press CanvasStart/Curtain/Skip");
    engine->run(0.8);
    play("press Canvas/Left panel/Troops/1");
    play("press Canvas/Grid panel/Cells/1");
    play("tap Canvas/Top bar/Back");
    ASSERT_TRUE(reach("Menu"));
}

// A level won stays open whatever starts over, and the menu opens at the first page with a level
// still to win; every level shows its number, locked or not.
TEST_F(MenuScenario, WonLevelsStayOpenThroughANewCampaignAndPickThePage) {
    auto& store = engine->store();
    // Every level of the first page won.
    toTheLevelSelect();
    platform::Object* firstPage = engine->find(kPages + "Page 1");
    ASSERT_NE(firstPage, nullptr);
    const int onFirstPage = static_cast<int>(firstPage->children().size());
    ASSERT_GT(onFirstPage, 1);
    for (int n = 1; n <= onFirstPage; ++n)
        store.writeInt(keys::levelUnlocked(n), 1);

    engine->loadScene("Title");
    engine->step(1.0f / 60);
    play("press Canvas/New campaign");
    play("press Canvas/Start over/Yes");
    ASSERT_TRUE(reach("Campaing", 10));
    engine->loadScene("Title");
    engine->step(1.0f / 60);
    play("press Canvas/Battles");
    ASSERT_TRUE(reach("Menu"));
    engine->run(0.5);
    play("press Canvas/Start panel/Choose");
    EXPECT_TRUE(player->shown(kPages + "Page 2"));
    EXPECT_FALSE(player->shown(kPages + "Page 1"));
    const std::string pages =
        std::to_string(engine->find("Canvas/Level select/Pages")->children().size());
    EXPECT_EQ(
        engine->find("Canvas/Level select/Page counter")->getComponent<platform::Label>()->text,
        "Page 2 of " + pages);
    play("press Canvas/Level select/Left");
    for (int i = 0; i < onFirstPage; ++i)
        EXPECT_TRUE(open(std::to_string(i))) << "level " << i + 1;
    EXPECT_EQ(
        engine->find("Canvas/Level select/Page counter")->getComponent<platform::Label>()->text,
        "Page 1 of " + pages);

    // A locked level's number is shown beside its padlock, not under it: the first locked one,
    // turned to through the arrows.
    const std::string lockedName = std::to_string(onFirstPage + 1);
    platform::Object* locked = nullptr;
    for (int turns = 0; !locked && turns < 4; ++turns) {
        for (const auto& page : engine->find("Canvas/Level select/Pages")->children())
            if (page.get()->activeSelf())
                locked = page.get()->findChild(lockedName);
        if (!locked)
            play("press Canvas/Level select/Right");
    }
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(player->shown(locked->path() + "/Lock"));
    EXPECT_TRUE(player->shown(locked->path() + "/Number"));
    EXPECT_EQ(locked->findChild("Number")->getComponent<platform::Label>()->text,
              std::to_string(onFirstPage + 2));
    engine->step(1.0f / 60);
    auto rectOf = [&](const std::string& path) {
        return engine->find(locked->path() + "/" + path)
            ->getComponent<platform::RectTransform>()
            ->screenRect();
    };
    const platform::ScreenRect number = rectOf("Number");
    EXPECT_GT(number.width, 0);
    for (const char* part : {"Lock/Shackle", "Lock/Body", "Lock/Text"}) {
        const platform::ScreenRect r = rectOf(part);
        bool apart = r.y + r.height <= number.y + 0.5f || number.y + number.height <= r.y + 0.5f;
        EXPECT_TRUE(apart) << part << " lies over the number";
    }
}

// A phone's back key in the battles menu closes the open page, then goes back to the title; it
// never quits the game from there.
TEST_F(MenuScenario, TheBackKeyClosesThePageThenGoesBackToTheTitle) {
    toTheLevelSelect();
    play("key-press Escape");
    engine->run(0.5);
    EXPECT_FALSE(player->shown(kPages + "Page 1"));
    EXPECT_TRUE(player->shown("Canvas/Start panel"));
    EXPECT_FALSE(engine->quitRequested());
    play("key-press Escape");
    EXPECT_TRUE(reach("Title")) << engine->activeSceneName();
    EXPECT_FALSE(engine->quitRequested());
}
