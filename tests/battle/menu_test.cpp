#include "battle/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/back_to_menu.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/services/settings.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/shadow.h"
#include "support/temp_content.h"

using nlohmann::json;
using testing_support::TestContent;

namespace {

// These must equal `activeButtonColor` and `disabledButtonColor` in the menu scene below, since
// the tests compare button images with them.
const platform::Color kOpen{0, 1, 0, 1};
const platform::Color kLocked{1, 0, 0, 1};

// The caller names the bools or triggers that the panel's animator should know. The tests read
// them back, such as the bool `enabled` on the start panel or the state `effect` on the level
// screen.
json panelStates(json extra) {
    extra["type"] = "PanelStates";
    return extra;
}

// A menu scene over a level list of the given scenes; the scenes exist and load.
struct MenuContent : TestContent {
    explicit MenuContent(const std::vector<std::string>& levelScenes, int perPage = 8) {
        json levels = json::array();
        std::vector<std::string> build = {"Front", "Menu"};
        for (const auto& s : levelScenes) {
            levels.push_back({{"gridSize", 0}, {"units", json::array()}, {"scene", s}});
            if (std::find(build.begin(), build.end(), s) == build.end()) {
                build.push_back(s);
                scene(s, json::array());
            }
        }
        write("resources/Level data.json", json{{"levels", levels}}.dump());
        setScenes(build);
        scene("Front", json::array());
        templ("Page", {{"name", "Page"}});
        templ("Button",
              {{"name", "Button"},
               {"components", {{{"type", "Image"}}, {{"type", "Shadow"}}, {{"type", "Button"}}}},
               {"children",
                {{{"name", "Text"}, {"components", {{{"type", "Label"}}}}},
                 {{"name", "Lock"}, {"components", {{{"type", "Label"}, {"text", "Locked"}}}}}}}});
        scene(
            "Menu",
            json::array({
                {{"name", "Start"},
                 {"components", {{{"type", "Animator"}}, panelStates({{"bools", {"enabled"}}})}}},
                {{"name", "Screen"},
                 {"components", {{{"type", "Animator"}}, panelStates({{"triggers", {"effect"}}})}},
                 {"children", {{{"name", "Pages"}}}}},
                {{"name", "Title"}, {"components", {{{"type", "Label"}}}}},
                {{"name", "Counter"}, {"components", {{{"type", "Label"}}}}},
                {{"name", "Left"}},
                {{"name", "Right"}},
                {{"name", "How"}},
                {{"name", "Credits"}},
                {{"name", "Options"}, {"active", false}},
                {{"name", "Fade"},
                 {"components", {{{"type", "Animator"}}, panelStates({{"triggers", {"fade"}}})}},
                 {"children", {{{"name", "fade"}, {"active", false}}}}},
                {{"name", "Menu"},
                 {"components",
                  {{{"type", "Menu"},
                    {"startPanel", "Start"},
                    {"activeButtonColor", {0, 1, 0, 1}},
                    {"disabledButtonColor", {1, 0, 0, 1}},
                    {"levelPanelParent", "Screen/Pages"},
                    {"levelPanel", "Page"},
                    {"levelButton", "Button"},
                    {"title", "Title"},
                    {"pageCounter", "Counter"},
                    {"maxLevelsPerPage", perPage},
                    {"leftButton", "Left"},
                    {"rightButton", "Right"},
                    {"howToPlay", "How"},
                    {"credits", "Credits"},
                    {"transition", "Fade"}},
                   {{"type", "Settings"}, {"menu", "Options"}},
                   {{"type", "BackToMenu"}, {"transition", "Fade"}}}}},
            }));
    }
};

struct MenuRun {
    std::unique_ptr<platform::Engine> engine;
    explicit MenuRun(const MenuContent& content,
                     const std::vector<std::pair<std::string, int>>& keys = {}) {
        engine = content.engine();
        for (const auto& [key, value] : keys)
            engine->store().writeInt(key, value);
        engine->loadScene("Menu");
        engine->step(1.0f / 60);
    }
    battle::Menu& menu() { return *engine->findFirst<battle::Menu>(true); }
    // Per page: the level numbers on it, locked ones in brackets.
    std::vector<std::string> pages() {
        std::vector<std::string> out;
        for (const auto& p : menu().levelPanels) {
            std::string text;
            for (const auto& child : p.get()->children()) {
                platform::Object* b = child.get();
                bool locked = !b->getComponent<platform::Button>()->interactable;
                std::string n = b->findChild("Text")->getComponent<platform::Label>()->text;
                text += (text.empty() ? "" : " ") + (locked ? "[" + n + "]" : n);
            }
            out.push_back(text);
        }
        return out;
    }
    int shownPage() {
        int shown = -1, count = 0;
        for (size_t i = 0; i < menu().levelPanels.size(); ++i) {
            if (menu().levelPanels[i].get()->activeSelf()) {
                shown = static_cast<int>(i);
                ++count;
            }
        }
        return count == 1 ? shown : -100 - count;
    }
    std::string title() { return engine->find("Title")->getComponent<platform::Label>()->text; }
    std::string counter() { return engine->find("Counter")->getComponent<platform::Label>()->text; }
    bool shown(const char* path) { return engine->find(path)->activeSelf(); }
    bool startPanelShown() {
        return engine->find("Start")->getComponent<platform::Animator>()->getBool("enabled");
    }
};

}  // namespace

TEST(Menu, AFirstRunOpensOnlyLevelOneAndShowsItsPage) {
    MenuContent content({"Green valley", "Green valley", "Stone ford"});
    MenuRun run(content);
    // With nothing stored, only the first level is open. The third stands on a page of its own
    // because its scene differs, although a page could hold eight.
    EXPECT_EQ(run.pages(), (std::vector<std::string>{"1 [2]", "[3]"}));
    EXPECT_EQ(run.shownPage(), 0);
    EXPECT_EQ(run.title(), "Green valley");
    EXPECT_FALSE(run.shown("Screen")) << "the level-select screen waits for openCampaign";
    EXPECT_TRUE(run.startPanelShown());

    platform::Object* first = run.menu().levelPanels[0].get()->children()[0].get();
    platform::Object* second = run.menu().levelPanels[0].get()->children()[1].get();
    // The button is named after the level's index from 0, while its label shows 1. Paths passed to
    // `pressControl` use this name.
    EXPECT_EQ(first->name(), "0");
    EXPECT_FALSE(first->findChild("Lock")->activeSelf());
    EXPECT_TRUE(second->findChild("Lock")->activeSelf());
    EXPECT_EQ(first->getComponent<platform::Image>()->color, kOpen);
    EXPECT_EQ(second->getComponent<platform::Image>()->color, kLocked);
    // The lock state shows in the shadow too: an open button gets a deeper one than a locked
    // button.
    EXPECT_EQ(first->getComponent<platform::Shadow>()->effectDistance, (platform::Vec2{3, -3}));
    EXPECT_EQ(second->getComponent<platform::Shadow>()->effectDistance, (platform::Vec2{1, -1}));
}

TEST(Menu, PagesHoldConsecutiveLevelsOfOneSceneUpToTheLimit) {
    struct Case {
        const char* what;
        std::vector<std::string> scenes;
        int perPage;
        std::vector<std::string> pages;
        std::vector<std::string> titles;
    };
    // A page ends when the limit is reached or the next level has another scene. A, B, B, A gives
    // three pages, as the last A does not join the first. Two levels at a limit of 2 fill one page
    // and leave no empty one behind.
    const std::vector<Case> cases = {
        {"five of one scene, three a page",
         {"A", "A", "A", "A", "A"},
         3,
         {"1 [2] [3]", "[4] [5]"},
         {"A", "A"}},
        {"a change of scene starts a page",
         {"A", "B", "B", "A"},
         8,
         {"1", "[2] [3]", "[4]"},
         {"A", "B", "A"}},
        {"exactly full", {"A", "A"}, 2, {"1 [2]"}, {"A"}},
    };
    for (const Case& c : cases) {
        MenuContent content(c.scenes, c.perPage);
        MenuRun run(content);
        EXPECT_EQ(run.pages(), c.pages) << c.what;
        std::vector<std::string> titles;
        // `getSceneName` takes a page index, not a level index, so the loop runs over the panels.
        for (int i = 0; i < static_cast<int>(run.menu().levelPanels.size()); ++i)
            titles.push_back(run.menu().getSceneName(i));
        EXPECT_EQ(titles, c.titles) << c.what;
    }
}

TEST(Menu, OpensAtTheFirstPageWithALevelNotWonAndKeepsWonLevelsOpen) {
    MenuContent content({"A", "A", "B", "B", "C"}, 8);
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> keys;
        std::vector<std::string> pages;
        int page;
    };
    // "level" + N is 1 once level N - 1 is won; "level" alone no longer picks the page.
    const std::vector<Case> cases = {
        {"nothing won", {{"level", 3}}, {"1 [2]", "[3] [4]", "[5]"}, 0},
        {"the first page won",
         {{"level", 2}, {"level1", 1}, {"level2", 1}},
         {"1 2", "3 [4]", "[5]"},
         1},
        {"the first two pages won",
         {{"level", 4}, {"level1", 1}, {"level2", 1}, {"level3", 1}, {"level4", 1}},
         {"1 2", "3 4", "5"},
         2},
        {"every level won: the first page",
         {{"level", 5}, {"level1", 1}, {"level2", 1}, {"level3", 1}, {"level4", 1}, {"level5", 1}},
         {"1 2", "3 4", "5"},
         0},
        // From the map a battle is fought by its point, whether or not the menu had it open.
        {"level 4 won from the map stays open without its own key",
         {{"level", 4}, {"level1", 1}, {"level2", 1}, {"level4", 1}},
         {"1 2", "3 4", "5"},
         1},
        {"a key other than 1 keeps it locked",
         {{"level", 4}, {"level4", 2}},
         {"1 [2]", "[3] [4]", "[5]"},
         0},
    };
    for (const Case& c : cases) {
        MenuRun run(content, c.keys);
        EXPECT_EQ(run.pages(), c.pages) << c.what;
        EXPECT_EQ(run.shownPage(), c.page) << c.what;
        EXPECT_EQ(run.title(), run.menu().getSceneName(c.page)) << c.what;
        EXPECT_EQ(run.counter(), "Page " + std::to_string(c.page + 1) + " of 3") << c.what;
    }
}

TEST(Menu, ArrowsTurnPagesAndHideAtTheEnds) {
    MenuContent content({"A", "B", "C"});
    MenuRun run(content);
    run.menu().openCampaign();
    EXPECT_TRUE(run.shown("Screen"));
    EXPECT_FALSE(run.startPanelShown());
    EXPECT_FALSE(run.shown("Left"));
    EXPECT_TRUE(run.shown("Right"));

    EXPECT_EQ(run.counter(), "Page 1 of 3");
    run.menu().changePage(1);
    EXPECT_EQ(run.shownPage(), 1);
    EXPECT_EQ(run.title(), "B");
    EXPECT_EQ(run.counter(), "Page 2 of 3");
    EXPECT_TRUE(run.shown("Left"));
    EXPECT_TRUE(run.shown("Right"));
    run.engine->step(1.0f / 60);
    EXPECT_EQ(run.engine->find("Screen")->getComponent<platform::Animator>()->currentState(),
              "effect");

    run.menu().changePage(1);
    EXPECT_EQ(run.title(), "C");
    EXPECT_TRUE(run.shown("Left"));
    EXPECT_FALSE(run.shown("Right"));
    run.menu().changePage(1);
    EXPECT_EQ(run.shownPage(), 2) << "past the last page it stays";
    EXPECT_EQ(run.counter(), "Page 3 of 3");

    run.menu().back();
    EXPECT_FALSE(run.shown("Screen"));
    EXPECT_TRUE(run.startPanelShown());
}

TEST(Menu, ChoosingALevelFadesStoresItAndLoadsItsSceneHalfASecondLater) {
    MenuContent content({"A", "B"});
    // Level index 1 is locked in a first run; this key opens it so that its button can be pressed.
    MenuRun run(content, {{"level1", 1}});
    run.menu().openCampaign();
    run.menu().changePage(1);
    // Page objects are numbered from 1 and buttons from 0, so this is the second page's button for
    // level index 1.
    ASSERT_TRUE(run.engine->pressControl("Screen/Pages/Page 2/1"));
    run.engine->run(0.1);
    EXPECT_TRUE(run.shown("Fade/fade"));
    EXPECT_EQ(run.engine->store().readInt("level", -1), -1) << "nothing is stored before the fade";
    // This brings the total to 0.55 s, just past the half-second wait, and the chosen index must
    // now be in the store.
    run.engine->run(0.45);
    EXPECT_EQ(run.engine->store().readInt("level", -1), 1);
    // One more step is given before the active scene is checked, so the change may take effect a
    // frame after the level is stored.
    run.engine->step(1.0f / 60);
    EXPECT_EQ(run.engine->activeSceneName(), "B");
}

TEST(Menu, ALockedLevelDoesNotReact) {
    MenuContent content({"A", "A"});
    MenuRun run(content);
    run.menu().openCampaign();
    EXPECT_FALSE(run.engine->pressControl("Screen/Pages/Page 1/1"));
    // A full second is longer than the half-second fade, so a load started by the press would have
    // shown by now.
    run.engine->run(1.0);
    EXPECT_EQ(run.engine->activeSceneName(), "Menu");
}

TEST(Menu, StartPanelOpensItsPanelsAfterItsSlide) {
    MenuContent content({"A"});
    MenuRun run(content);
    EXPECT_FALSE(run.shown("How"));
    EXPECT_FALSE(run.shown("Credits"));

    run.menu().howToPlayOpen();
    EXPECT_FALSE(run.startPanelShown());
    // The two checks place the opening between 0.6 s and 0.75 s after the call. The start panel,
    // in contrast, begins to leave at once.
    run.engine->run(0.6);
    EXPECT_FALSE(run.shown("How"));
    run.engine->run(0.15);
    EXPECT_TRUE(run.shown("How"));
    // Closing needs no waiting time: the panel is gone and the start panel is back without a step
    // in between.
    run.menu().closeHowToPlay();
    EXPECT_FALSE(run.shown("How"));
    EXPECT_TRUE(run.startPanelShown());

    run.menu().options();
    run.engine->run(0.75);
    auto* settings = run.engine->findFirst<platform::Settings>();
    EXPECT_TRUE(settings->isOpen());
    EXPECT_TRUE(run.shown("Options"));
    EXPECT_EQ(run.engine->clock().speedFactor(), 0) << "the options menu stops the clock";
    // The settings are closed first and the menu is told afterwards. The clock must run again
    // after both calls, or the later waits of the menu would stand still.
    settings->closeSettingsMenu();
    run.menu().closeOptions();
    EXPECT_EQ(run.engine->clock().speedFactor(), 1);
    EXPECT_FALSE(run.shown("Options"));
    EXPECT_TRUE(run.startPanelShown());
}

TEST(BackToMenu, FadesAndLoadsTheFirstSceneHalfASecondLater) {
    MenuContent content({"A"});
    MenuRun run(content);
    run.engine->findFirst<battle::BackToMenu>()->back();
    // The checks at 0.45 s and 0.55 s enclose the half second: the fade is already visible while
    // the menu scene is still active, then `Front` takes over.
    run.engine->run(0.45);
    EXPECT_TRUE(run.shown("Fade/fade"));
    EXPECT_EQ(run.engine->activeSceneName(), "Menu");
    run.engine->run(0.1);
    EXPECT_EQ(run.engine->activeSceneName(), "Front");
}
