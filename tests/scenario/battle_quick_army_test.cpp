#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/character_placement.h"
#include "battle/same_army.h"
#include "platform/core/engine.h"
#include "platform/store/save_files.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/label.h"
#include "platform/widgets/widget_system.h"
#include "state/stored_keys.h"
#include "support/scene_player.h"
#include "support/temp_content.h"

namespace keys = state::keys;

namespace {

constexpr int kSpearman = 0, kFootman = 1, kArcher = 2;

// "Green valley" on a phone standing up (390 x 844 points at density 2), with the spearman and
// the footman unlocked and an army budget of 900 - 100 = 800 coins.
class BattleQuickArmy : public ::testing::Test {
protected:
    void SetUp() override {
        platform::log::silencePrinter();
        platform::EngineConfig config;
        config.dataFolder = data.path();
        config.mobileLayout = true;
        config.screenDensity = 2;
        config.safeArea = {0, 47, 0, 34};
        engine = std::make_unique<platform::Engine>(config);
        engine->store().writeInt(keys::Kingdom, 900);
        engine->store().writeInt(keys::troopUnlocked(kSpearman), 1);
        engine->store().writeInt(keys::troopUnlocked(kFootman), 1);
        player = std::make_unique<testing_support::ScenePlayer>(*engine);
        player->play("screen 780 1688");
    }
    // The battle scene, past its curtain: one tap.
    void enterField() {
        engine->loadScene("Green valley");
        engine->run(0.5);
        placement = engine->findFirst<battle::CharacterPlacement>();
        ASSERT_NE(placement, nullptr);
        tap("CanvasStart/Curtain/Skip");
        engine->run(1.5);
        ASSERT_EQ(placement->coins, 800);
    }
    void tap(const std::string& path) {
        ++taps;
        ASSERT_TRUE(player->shown(path)) << path << " is not shown";
        player->play("tap " + path);
        engine->run(0.4);
    }
    std::string text(const std::string& path) {
        platform::Object* o = engine->find(path);
        auto* label = o ? o->getComponentInChildren<platform::Label>(true) : nullptr;
        return label ? label->text : "<no label at " + path + ">";
    }
    // The placed army as cell -> troop.
    std::map<int, int> army() const {
        std::map<int, int> cells;
        for (const auto& ref : placement->placedUnits)
            if (const platform::Object* unit = ref.get())
                cells[placement->positionToGridIndex(unit->transform().position())] =
                    placement->unitIndex(unit);
        return cells;
    }
    void keep(const std::map<std::string, int, std::less<>>& ints) {
        ASSERT_TRUE(
            engine->saveFiles().replaceAll(battle::SameArmy::fileFor("Green valley"), ints, {}));
    }
    platform::Vec2 centre(const std::string& path) {
        std::optional<platform::Vec2> at =
            engine->system<platform::WidgetSystem>()->controlCentre(path);
        EXPECT_TRUE(at) << path;
        return at.value_or(platform::Vec2{});
    }
    std::string cell(int index) { return "Canvas/Grid panel/Cells/" + std::to_string(index); }
    // One finger pressed on `from`, moved over the points of `over` a frame or more apart, and
    // lifted where it last was.
    void drag(const std::string& from, const std::vector<std::string>& over) {
        platform::Vec2 p = centre(from);
        player->play("touch-down 1 " + std::to_string(p.x) + " " + std::to_string(p.y));
        engine->run(0.1);
        for (const std::string& path : over) {
            p = centre(path);
            player->play("touch-move 1 " + std::to_string(p.x) + " " + std::to_string(p.y));
            engine->run(0.1);
        }
        player->play("touch-up 1");
        engine->run(0.2);
    }

    testing_support::TempFolder data;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<testing_support::ScenePlayer> player;
    battle::CharacterPlacement* placement = nullptr;
    int taps = 0;
};

}  // namespace

TEST_F(BattleQuickArmy, AFullArmyInFiveTapsAndTheSameArmyNextTimeInThree) {
    enterField();
    tap("Canvas/Left panel/Troops/0");
    EXPECT_EQ(text("Canvas/Left panel/Same army"), "No last army yet");
    EXPECT_EQ(text("Canvas/Left panel/Fill"), "Front row: Spearman");
    tap("Canvas/Left panel/Fill");
    std::map<int, int> front;
    for (int c = 0; c < 8; ++c)
        front[c] = kSpearman;
    EXPECT_EQ(army(), front) << "the first fill takes the front row";
    EXPECT_EQ(text("Canvas/Left panel/Fill"), "Whole grid: Spearman");
    tap("Canvas/Left panel/Fill");
    // 800 coins buy 20 spearmen: the front row and the next twelve cells.
    EXPECT_EQ(army().size(), 20u);
    EXPECT_EQ(army().rbegin()->first, 19);
    EXPECT_EQ(placement->coins, 0);
    EXPECT_EQ(text("Canvas/Left panel/Fill"), "Too few coins for a Spearman");
    EXPECT_TRUE(player->shown("Canvas/Start"));
    EXPECT_EQ(taps, 4)
        << "a full army in four taps, the curtain's included; the start is the fifth";
    // A footman in place of two spearmen: the same army is troop for troop what started.
    tap(cell(18));
    tap(cell(19));
    tap("Canvas/Left panel/Troops/1");
    tap(cell(63));
    const std::map<int, int> fought = army();
    ASSERT_EQ(fought.at(63), kFootman);
    tap("Canvas/Start");
    EXPECT_TRUE(placement->battleStarted);

    taps = 0;
    enterField();
    EXPECT_EQ(text("Canvas/Left panel/Same army"), "Same army as last time");
    tap("Canvas/Left panel/Same army");
    EXPECT_EQ(army(), fought);
    EXPECT_EQ(placement->coins, 800 - 18 * 40 - 55);
    tap("Canvas/Start");
    EXPECT_TRUE(placement->battleStarted);
    EXPECT_EQ(taps, 3);
}

TEST_F(BattleQuickArmy, TheSameArmySaysWhyItCannotAndPlacesWhatItCan) {
    struct Case {
        const char* name;
        std::map<std::string, int, std::less<>> kept;  // the save file; empty: none
        std::string words;
        std::map<int, int> placed;
        bool setAside;  // the file did not fit this battle and was moved aside, kept
    };
    std::map<int, int> fourteenFootmen;
    std::map<std::string, int, std::less<>> fullGridOfFootmen{{"gridSize", 8}};
    for (int c = 0; c < 64; ++c) {
        fullGridOfFootmen[std::to_string(c)] = kFootman;
        if (c < 14)
            fourteenFootmen[c] = kFootman;  // 14 x 55 = 770 of the 800 coins, front first
    }
    const Case cases[] = {
        {"nothing kept yet", {}, "No last army yet", {}, false},
        {"a troop now locked",
         {{"gridSize", 8}, {"0", kArcher}, {"1", kFootman}, {"9", kSpearman}},
         "Archer is locked",
         {{1, kFootman}, {9, kSpearman}},
         false},
        {"too few coins", fullGridOfFootmen, "Too few coins: 3520 needed", fourteenFootmen, false},
        {"kept for another grid", {{"gridSize", 5}, {"0", kFootman}}, "No last army yet", {}, true},
        {"a troop this battle has not", {{"gridSize", 8}, {"3", 7}}, "No last army yet", {}, true},
    };
    const std::string file = battle::SameArmy::fileFor("Green valley");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->saveFiles().remove(file);
        for (const auto& entry : std::filesystem::directory_iterator(data.path()))
            if (entry.path().filename().string().starts_with(file + ".damaged"))
                std::filesystem::remove(entry.path());
        if (!c.kept.empty())
            keep(c.kept);
        enterField();
        EXPECT_EQ(text("Canvas/Left panel/Same army"), c.words);
        player->play("press Canvas/Left panel/Same army");
        engine->run(0.2);
        EXPECT_EQ(army(), c.placed);
        EXPECT_EQ(std::filesystem::exists(data.path() / (file + ".damaged-1")), c.setAside);
    }
}

TEST_F(BattleQuickArmy, AFingerDraggedOverTheGridPaintsTheCellsItCrosses) {
    enterField();
    tap("Canvas/Left panel/Troops/1");
    tap(cell(10));  // a footman already there stays as it is

    // Along the second row and back to where it began: the lift there erases nothing.
    drag(cell(8), {cell(9), cell(10), cell(11), cell(19), cell(11), cell(8)});
    std::map<int, int> painted{
        {8, kFootman}, {9, kFootman}, {10, kFootman}, {11, kFootman}, {19, kFootman}};
    EXPECT_EQ(army(), painted);
    EXPECT_EQ(placement->coins, 800 - 5 * 55);

    // A press that lands on another control is that control's until it lifts: it paints nothing.
    drag("Canvas/Left panel/Troops/0", {cell(24), cell(25), cell(26)});
    EXPECT_EQ(army(), painted);

    // A finger that stays on its cell is still a tap: it erases the troop there.
    tap(cell(19));
    painted.erase(19);
    EXPECT_EQ(army(), painted);
}

TEST_F(BattleQuickArmy, TheArmoryShowsTheTreasuryAndMarksWhatIsUnlockedInAPlayersWords) {
    engine->store().writeInt(keys::Money, 300);
    enterField();
    tap("Canvas/Left panel/Armory button");
    EXPECT_EQ(text("Canvas/Armory/Treasury"), "Treasury: 300 gold");
    EXPECT_EQ(text("Canvas/Armory/Troop 0"), "Spearman: Unlocked");
    EXPECT_EQ(text("Canvas/Armory/Troop 2"), "Archer: 250 gold");
    EXPECT_EQ(text("Canvas/Armory/Title").find('('), std::string::npos)
        << text("Canvas/Armory/Title");

    tap("Canvas/Armory/Troop 2");
    tap("Canvas/Armory/Unlock/Buy");
    EXPECT_EQ(text("Canvas/Armory/Treasury"), "Treasury: 50 gold");
    EXPECT_EQ(text("Canvas/Armory/Troop 2"), "Archer: Unlocked");
    EXPECT_EQ(text("Canvas/Armory/Troop 3"), "Cavalry: 600 gold");
}
