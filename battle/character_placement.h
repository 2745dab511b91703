#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/level_data.h"
#include "battle/placement_grid.h"
#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"
#include "platform/core/math.h"

namespace platform {
class Animator;
class Dropdown;
class Image;
class Label;
}  // namespace platform

namespace battle {

// The preparation phase of a battle and its panels: the player's placement grid opposite the
// enemy formation, the coins, the see-through preview under the pointer, placing, rotating and
// erasing frozen troops, the troop buttons, tabs, speed and unlock panel; then the start of the
// battle, the balance bar, victory and defeat, and the end panel's ways out.
class CharacterPlacement : public platform::Behaviour {
    REALM_BEHAVIOUR(CharacterPlacement)
public:
    platform::Ref<platform::Animator> leftPanelAnimator, endPanel, gamePanel, grid, transition,
        cameraAnimator;
    platform::ObjectRef characterPanel;
    platform::TemplateRef button, buttonLock, indicator;
    platform::ObjectRef characterStatsPanel, topDownMapPanel;
    platform::TemplateRef gridCell;
    platform::ObjectRef gridButton;
    platform::Ref<platform::Image> eraseButton, statsButton, topDownButton, battleIndicator;
    platform::Ref<platform::Label> statsName, statsDamage, statsHealth, statsRange, statsSpeed;
    platform::Ref<platform::Label> coinsText, levelInfo, gridButtonText;
    platform::Ref<platform::Dropdown> speedSetting;
    platform::ObjectRef gridPanel, gridArrow;
    std::vector<Troop> troops;
    int selected = 0;
    platform::ObjectRef currentDemoCharacter;
    int rotation = -90;
    std::vector<platform::ObjectRef> placedUnits;
    bool erasing = false;
    platform::Color eraseStartColor;
    int coins = 0;
    bool battleStarted = false;
    bool erasingUsingKey = false;
    std::shared_ptr<LevelData> levelData;
    bool characterStats = false;
    platform::Vec3 gridCenter;
    platform::ObjectRef border;
    platform::ObjectRef StartButton;
    bool mobile = false;
    int gridSize = 0;
    platform::Ref<platform::Label> UnitInfo, UnitName;
    platform::Ref<platform::Image> UnitImg;
    platform::ObjectRef NotMoney, Unlock;
    // A locked troop's button opens the armory at that troop, as this control does.
    platform::ObjectRef armoryButton;
    int Money = 5000;
    int Kingdom = 100;
    int Losses = 100;

    // The start control shows once a placement leaves this many coins or fewer.
    static constexpr int kStartButtonCoins = 200;

    // Placement core.
    platform::Vec3 getPosition();
    bool canPlace(platform::Vec3 position, bool placingGridCell);
    void placeUnit(platform::Vec3 position, bool placingGridCell);
    void eraseUnit(platform::Vec3 position, bool clearing, bool erasingGridCell);
    platform::Object* unitsInRange(platform::Vec3 position);
    bool withinGrid(platform::Vec3 position) const;
    // The troop now chosen may be placed: bought in the armory in this or an earlier battle.
    bool selectedTroopUnlocked() const;
    int positionToGridIndex(platform::Vec3 position) const;
    platform::Vec3 gridIndexToPosition(int index);
    void gridClick(int clickedIndex, platform::Object* cell);
    int unitIndex(const platform::Object* unit) const;
    void updateRotation(platform::Object* unit);
    platform::Object* newTile(platform::Color color);
    void changeDemo();
    void erasingMode();
    void clear();
    void disableUnit(platform::Object* unit);
    void enableUnit(platform::Object* unit);
    void createBorder();
    void initializeGrid();
    void Load();
    void StartLvL();
    platform::Routine raiseCoins();

    // Panels and unlocking.
    platform::Routine addCharacterButtons();
    void selectTroop(int index);
    void setStats(int index);
    void switchPanelContent(bool statsButtonActive);
    void showHideLeftPanel();
    void showGrid();
    void setSpeed();
    void Selected(int index);
    void SelectedErase(int index);
    void BuyFunc();
    void openArmoryAt(int index);

    // The battle.
    void startBattle();
    platform::Routine battleUI();
    float BattleStatus() const;
    void endGame();
    void reloadScene();
    void nextLevel();
    platform::Routine nextLevelRoutine();
    void menu();

    PlacementGrid placementGrid() const { return {gridSize, gridCenter}; }
    // The grid panel's cell at an index, or nullptr outside the grid.
    platform::Object* gridCellAt(int index) const;
    // The fill of the balance bar, or -1 without one.
    float balance() const;

    void onCreated() override;
    void onStart() override;
    void onFrame() override;

private:
    void showCoins();
    void desktopInput();
    void checkBattleEnd();
    void moveBalanceBar();
    bool pointerOverInterface() const;
    float cameraDistance(platform::Vec3 position) const;
    void tintTile(platform::Object* tile, platform::Color color);
    void setOutline(platform::Object* troopButton, bool on);
    bool setUp_ = false;
};

}  // namespace battle
