#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace platform {
class Animator;
class Label;
class StoredValues;
}  // namespace platform

namespace battle {

struct LevelData;

// Level `index` has been won: its victory unlocked the level after it.
bool levelWon(const platform::StoredValues& store, int index);
// Level `index` may be chosen: the first, one unlocked by a victory, or one won (from the map a
// level can be won without its own key).
bool levelOpen(const platform::StoredValues& store, int index);

// The menu scene: the start panel (options, how to play, credits, quit) and the level-select
// screen, one button per battle level, in pages of consecutive levels of one scene. Levels not
// reached yet are locked, a won level stays open; choosing one fades out, stores it under
// "level" and loads its scene. The screen opens at the first page with a level not yet won.
class Menu : public platform::Behaviour {
    REALM_BEHAVIOUR(Menu)
public:
    platform::Ref<platform::Animator> startPanel;
    platform::Color activeButtonColor{1, 1, 1, 1};
    platform::Color disabledButtonColor{0.5f, 0.5f, 0.5f, 1};
    platform::ObjectRef levelPanelParent;
    platform::TemplateRef levelPanel;
    platform::TemplateRef levelButton;
    platform::Ref<platform::Label> title;
    // "Page 2 of 4" under the pages.
    platform::Ref<platform::Label> pageCounter;
    int maxLevelsPerPage = 8;
    platform::ObjectRef leftButton;
    platform::ObjectRef rightButton;
    platform::ObjectRef howToPlay;
    platform::ObjectRef credits;
    platform::Ref<platform::Animator> transition;
    std::shared_ptr<LevelData> levelData;
    platform::ObjectRef currentLevelPanel;
    std::string lastScene;
    std::vector<platform::ObjectRef> levelPanels;
    int page = 0;

    static constexpr double kPanelDelay = 0.7;
    static constexpr double kFadeDelay = 0.5;

    void openLevel(int index);
    void changePage(int direction);
    void options();
    void closeOptions();
    void howToPlayOpen();
    void closeHowToPlay();
    void creditsOpen();
    void closeCredits();
    void openCampaign();
    void back();
    void quit();

    std::string getSceneName(int pageIndex) const;
    // The page that holds level `index`, or -1.
    int pageOf(int index) const;
    // The words of the page counter for the page shown.
    std::string pageCounterText() const;
    // The level-select screen: the parent of the pages' parent.
    platform::Object* levelSelectScreen() const;

    void onStart() override;

private:
    void addLevels();
    void addButton(int index);
    void updateArrows();
    void showPage(int index);
    void setStartPanel(bool shown);
    platform::Routine level(int index);
    platform::Routine openSettingsLater();
    platform::Routine showLater(platform::ObjectRef panel);

    int buttonsOnPage_ = 0;
    std::vector<int> pageOfLevel_;
};

}  // namespace battle
