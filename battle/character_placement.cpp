#include "battle/character_placement.h"

#include <algorithm>
#include <string_view>

#include "battle/army_losses.h"
#include "battle/cam_joystick.h"
#include "battle/enemy_army.h"
#include "battle/grid_paint.h"
#include "battle/ground.h"
#include "battle/scene_view.h"
#include "battle/template_info.h"
#include "battle/unit.h"
#include "battle/unit_freeze.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/button.h"
#include "platform/widgets/dropdown.h"
#include "platform/widgets/grid_layout.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/widget_system.h"
#include "state/saturating.h"
#include "state/stored_keys.h"

namespace battle {

using platform::Object;
using platform::Vec3;

namespace {
// Placed units are recognised by this ending: unitIndex cuts it off to get the template's name,
// and eraseUnit refuses names no longer than it.
constexpr std::string_view kPlaced = "(Clone)";
constexpr size_t kPlacedSuffix = kPlaced.size();
constexpr float kRayHeight = 100;
constexpr double kCoinsFloorDelay = 1.9;
constexpr int kCoinsFloor = 120;

void setBool(const platform::Ref<platform::Animator>& animator, const char* name, bool value) {
    if (platform::Animator* a = animator.get())
        a->setBool(name, value);
}
}  // namespace

REALM_DESCRIBE(CharacterPlacement) {
    type.field("leftPanelAnimator", &CharacterPlacement::leftPanelAnimator)
        .field("endPanel", &CharacterPlacement::endPanel)
        .field("gamePanel", &CharacterPlacement::gamePanel)
        .field("grid", &CharacterPlacement::grid)
        .field("transition", &CharacterPlacement::transition)
        .field("cameraAnimator", &CharacterPlacement::cameraAnimator)
        .field("characterPanel", &CharacterPlacement::characterPanel)
        .field("button", &CharacterPlacement::button)
        .field("buttonLock", &CharacterPlacement::buttonLock)
        .field("indicator", &CharacterPlacement::indicator)
        .field("characterStatsPanel", &CharacterPlacement::characterStatsPanel)
        .field("topDownMapPanel", &CharacterPlacement::topDownMapPanel)
        .field("gridCell", &CharacterPlacement::gridCell)
        .field("gridButton", &CharacterPlacement::gridButton)
        .field("eraseButton", &CharacterPlacement::eraseButton)
        .field("statsButton", &CharacterPlacement::statsButton)
        .field("topDownButton", &CharacterPlacement::topDownButton)
        .field("battleIndicator", &CharacterPlacement::battleIndicator)
        .field("statsName", &CharacterPlacement::statsName)
        .field("statsDamage", &CharacterPlacement::statsDamage)
        .field("statsHealth", &CharacterPlacement::statsHealth)
        .field("statsRange", &CharacterPlacement::statsRange)
        .field("statsSpeed", &CharacterPlacement::statsSpeed)
        .field("coinsText", &CharacterPlacement::coinsText)
        .field("levelInfo", &CharacterPlacement::levelInfo)
        .field("gridButtonText", &CharacterPlacement::gridButtonText)
        .field("speedSetting", &CharacterPlacement::speedSetting)
        .field("gridPanel", &CharacterPlacement::gridPanel)
        .field("gridArrow", &CharacterPlacement::gridArrow)
        .field("troops", &CharacterPlacement::troops)
        .field("selected", &CharacterPlacement::selected)
        .field("currentDemoCharacter", &CharacterPlacement::currentDemoCharacter)
        .field("rotation", &CharacterPlacement::rotation)
        .field("placedUnits", &CharacterPlacement::placedUnits)
        .field("erasing", &CharacterPlacement::erasing)
        .field("eraseStartColor", &CharacterPlacement::eraseStartColor)
        .field("coins", &CharacterPlacement::coins)
        .field("battleStarted", &CharacterPlacement::battleStarted)
        .field("erasingUsingKey", &CharacterPlacement::erasingUsingKey)
        .field("characterStats", &CharacterPlacement::characterStats)
        .field("gridCenter", &CharacterPlacement::gridCenter)
        .field("border", &CharacterPlacement::border)
        .field("StartButton", &CharacterPlacement::StartButton)
        .field("armoryButton", &CharacterPlacement::armoryButton)
        .field("mobile", &CharacterPlacement::mobile)
        .field("gridSize", &CharacterPlacement::gridSize)
        .field("UnitInfo", &CharacterPlacement::UnitInfo)
        .field("UnitName", &CharacterPlacement::UnitName)
        .field("UnitImg", &CharacterPlacement::UnitImg)
        .field("NotMoney", &CharacterPlacement::NotMoney)
        .field("Unlock", &CharacterPlacement::Unlock)
        .field("Money", &CharacterPlacement::Money)
        .field("Kingdom", &CharacterPlacement::Kingdom)
        .field("Losses", &CharacterPlacement::Losses);
    type.operation("erasingMode", &CharacterPlacement::erasingMode)
        .operation("clear", &CharacterPlacement::clear)
        .operation("changeDemo", &CharacterPlacement::changeDemo)
        .operation("selectTroop", &CharacterPlacement::selectTroop)
        .operation("setStats", &CharacterPlacement::setStats)
        .operation("switchPanelContent", &CharacterPlacement::switchPanelContent)
        .operation("showHideLeftPanel", &CharacterPlacement::showHideLeftPanel)
        .operation("showGrid", &CharacterPlacement::showGrid)
        .operation("setSpeed", &CharacterPlacement::setSpeed)
        .operation("Selected", &CharacterPlacement::Selected)
        .operation("SelectedErase", &CharacterPlacement::SelectedErase)
        .operation("BuyFunc", &CharacterPlacement::BuyFunc)
        .operation("startBattle", &CharacterPlacement::startBattle)
        .operation("endGame", &CharacterPlacement::endGame)
        .operation("reloadScene", &CharacterPlacement::reloadScene)
        .operation("nextLevel", &CharacterPlacement::nextLevel)
        .operation("menu", &CharacterPlacement::menu);
    type.routine("addCharacterButtons", &CharacterPlacement::addCharacterButtons)
        .routine("battleUI", &CharacterPlacement::battleUI)
        .routine("nextLevelRoutine", &CharacterPlacement::nextLevelRoutine);
}

void CharacterPlacement::onCreated() {
    platform::Engine& e = engine();
    levelData = loadLevelData(e);
    if (!levelData)
        return;  // the log names the file; without a level list there is no battle to set up
    mobile = e.findFirst<CamJoystick>() != nullptr;
    auto& store = e.store();
    Money = store.readInt(state::keys::Money, 5000);
    Kingdom = store.readInt(state::keys::Kingdom, 100);
    // With nothing stored, StartLvL works out 100 - 100 = 0 coins, which raiseCoins then lifts to
    // 120.
    Losses = store.readInt(state::keys::Losses, 100);
    if (Object* start = StartButton.get())
        start->setActive(false);
    Load();
    if (mobile) {
        // onFrame skips desktopInput on mobile, so units are placed through the cells there. The
        // flag must be set before the grid test further down, which builds them.
        levelData->grid = true;
        if (platform::Label* text = gridButtonText.get())
            text->text = "3D view";
        setBool(grid, "show", true);
        if (platform::Image* erase = eraseButton.get())
            erase->object().setActive(false);
    }
    gridSize = levelData->gridSize;
    if (EnemyArmy* army = e.findFirst<EnemyArmy>()) {
        // The x is mirrored, so an enemy army at -20 puts the grid around +20. desktopInput counts
        // on this side, as it places only where x is above 0.
        Vec3 a = army->transform().position();
        gridCenter = {-a.x, a.y, a.z};
    } else {
        platform::log::warning(
            "the battle scene '" + e.activeSceneName() +
            "' has no EnemyArmy; the placement grid is centred on the origin (add the enemy army "
            "at negative x)");
    }
    // The grid's centre and size must be known by now, as the border is laid out from both and the
    // cells from the size.
    if (levelData->grid) {
        createBorder();
        initializeGrid();
    } else if (Object* toggle = gridButton.get()) {
        toggle->setActive(false);
    }
    int level = storedLevel(e);
    // Levels count from 0, so with 10 levels a stored 10 means there is none left to play. setUp_
    // then stays false, which keeps onStart from starting the level.
    if (level >= levelData->levelCount()) {
        e.loadScene("End screen");
        return;
    }
    if (platform::Label* info = levelInfo.get())
        info->text = levelData->label(level);
    setUp_ = true;
}

void CharacterPlacement::onStart() {
    if (!setUp_)
        return;
    // The colour is saved before erasingMode can change it, since leaving that mode restores it
    // from here.
    if (platform::Image* erase = eraseButton.get())
        eraseStartColor = erase->color;
    startRoutine(addCharacterButtons(), "addCharacterButtons");
    characterStats = true;
    switchPanelContent(false);
    if (Object* stats = characterStatsPanel.get())
        stats->setActive(false);
    if (Object* map = topDownMapPanel.get())
        map->setActive(true);
    setStats(0);
    StartLvL();
    setBool(grid, "show", true);
}

void CharacterPlacement::Load() {
    // Only a stored 1 unlocks a troop; a missing key or any other number leaves it locked.
    for (size_t i = 0; i < troops.size(); ++i)
        troops[i].unlocked =
            engine().store().readInt(state::keys::troopUnlocked(static_cast<int>(i)), 0) == 1 ? 1
                                                                                              : 0;
}

void CharacterPlacement::showCoins() {
    if (platform::Label* text = coinsText.get())
        text->text = std::to_string(coins);
}

void CharacterPlacement::StartLvL() {
    // An army of 500 with 120 lost gets 380 coins to spend.
    coins = state::saturatingSub(Kingdom, Losses);
    showCoins();
    startRoutine(raiseCoins(), "raiseCoins");
}

platform::Routine CharacterPlacement::raiseCoins() {
    co_await platform::wait(kCoinsFloorDelay);
    // A beaten army can still field a few troops.
    if (coins < kCoinsFloor) {
        coins = kCoinsFloor;
        showCoins();
    }
}

void CharacterPlacement::createBorder() {
    platform::Engine& e = engine();
    Object& frame = e.createObject("3D grid Border");
    frame.transform().setPosition(gridCenter);
    border = frame.ref();
    int n = gridSize;
    // The rim is walked in steps of 2 units, starting n units before the centre: for a size of 10
    // that is 11 points a side, from -10 to +10. Each ray starts 100 units above the centre's
    // height, so the markers follow the ground.
    Vec3 start = gridCenter + Vec3{static_cast<float>(-n), kRayHeight, static_cast<float>(-n)};
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            bool rowRim = j == 0 || j == n, columnRim = i == 0 || i == n;
            if (!rowRim && !columnRim)
                continue;
            auto hit = castDown(
                e, start + Vec3{2.0f * static_cast<float>(i), 0, 2.0f * static_cast<float>(j)},
                1000, true);
            // A point with no ground below it just leaves a gap in the border.
            if (!hit)
                continue;
            // Corners get a small cube; the rows get a bar long in x and the columns one long in
            // z, so the pieces line up along the rim.
            Vec3 scale = rowRim && columnRim ? Vec3{0.4f, 0.4f, 0.4f}
                         : rowRim            ? Vec3{1.7f, 0.2f, 0.1f}
                                             : Vec3{0.1f, 0.2f, 0.7f};
            makeCube(e, frame, *hit, scale, levelData->borderColor);
        }
    }
}

void CharacterPlacement::initializeGrid() {
    Object* panel = gridPanel.get();
    if (!panel || !gridCell || gridSize <= 0)
        return;
    float n = static_cast<float>(gridSize);
    if (auto* layout = panel->getComponent<platform::GridLayout>()) {
        // Square cells of 72 units for the usual 8 x 8: 48 points even on a 1280 x 720 window.
        layout->cellSize = {576 / n, 576 / n};
        // The panel mirrors the square grid on the ground: n cells a row, whatever the scene
        // was made with.
        layout->constraint = platform::GridConstraint::FixedColumnCount;
        layout->constraintCount = gridSize;
        layout->spacing = {2.6f / (n * 1.05f) * 20, 2.6f / (n * 1.1f) * 20};
    }
    for (int index = 0; index < gridSize * gridSize; ++index) {
        Object* cell =
            engine().instantiate(gridCell, panel->transform().position(), platform::Quat(), panel);
        if (!cell)
            return;  // the log says why the template failed
        if (Object* icon = cell->child(0))
            icon->setActive(false);
        cell->setName(std::to_string(index));
        if (auto* click = cell->getComponent<platform::Button>()) {
            platform::ObjectRef cellRef = cell->ref();
            int clicked = std::stoi(cell->name());
            click->addClickListener(
                [this, clicked, cellRef] { gridClick(clicked, cellRef.get()); });
        }
    }
    if (Object* arrow = gridArrow.get()) {
        // Re-attached, it moves behind the cells.
        arrow->setParent(nullptr, false);
        arrow->setParent(panel, false);
    }
}

Object* CharacterPlacement::gridCellAt(int index) const {
    Object* panel = gridPanel.get();
    // Valid indices run from 0 to 99 for a size of 10. Callers take null to mean that there is no
    // icon to update.
    if (!panel || index < 0 || index >= gridSize * gridSize)
        return nullptr;
    return panel->findChild(std::to_string(index));
}

bool CharacterPlacement::pointerOverInterface() const {
    return platform::pointerOverInterface(engine());
}

float CharacterPlacement::cameraDistance(Vec3 position) const {
    auto camera = mainCameraPosition(engine());
    // Without a camera the distance is 0, which passes any place range that is not negative.
    return camera ? platform::distance(*camera, position) : 0;
}

// Finds the ground point under the pointer and shows or hides the preview to match. When the
// pointer is not on the ground the result is the origin, whose x of 0 fails the test for placing
// in desktopInput.
Vec3 CharacterPlacement::getPosition() {
    Object* preview = currentDemoCharacter.get();
    auto hide = [&] {
        if (preview && preview->activeSelf())
            preview->setActive(false);
        return Vec3{};
    };
    auto ray = pointerRay(engine());
    if (!ray)
        return hide();
    auto hit = platform::Physics::raycast(engine(), ray->origin, ray->direction);
    if (!hit || !hit->collider || pointerOverInterface() || !hit->object ||
        hit->object->tag() != "Battle ground")
        return hide();
    if (preview && !preview->activeSelf())
        preview->setActive(true);
    // With the grid on, positions snap whether or not the key is held, so units set by mouse line
    // up with the lattice.
    bool snapping = !levelData->snappingKey.empty() && engine().input().key(levelData->snappingKey);
    if (snapping || levelData->grid)
        return snapToLattice(hit->point);
    return hit->point;
}

bool CharacterPlacement::selectedTroopUnlocked() const {
    return selected >= 0 && selected < static_cast<int>(troops.size()) &&
           troops[static_cast<size_t>(selected)].unlocked == 1;
}

bool CharacterPlacement::withinGrid(Vec3 position) const {
    // Without a grid every position counts as inside.
    if (!levelData || !levelData->grid)
        return true;
    return placementGrid().contains(position);
}

// Returns the first unit found closer than checkRange, which need not be the nearest. The preview
// is left out because it stands on the very spot being tested, and units awaiting removal are left
// out so that a spot just erased counts as free.
Object* CharacterPlacement::unitsInRange(Vec3 position) {
    Object* preview = currentDemoCharacter.get();
    float range = levelData ? levelData->checkRange : 0;
    for (Unit* unit : engine().findAll<Unit>()) {
        Object& o = unit->object();
        if (&o == preview || o.removalPending())
            continue;
        if (platform::distance(o.transform().position(), position) < range)
            return &o;
    }
    return nullptr;
}

int CharacterPlacement::positionToGridIndex(Vec3 position) const {
    return placementGrid().indexOf(position);
}

// The cell gives only x and z; the ray cast from above supplies the height of the ground. Where it
// meets nothing, the result is the origin.
Vec3 CharacterPlacement::gridIndexToPosition(int index) {
    Vec3 centre = placementGrid().cellCenter(index);
    return castDown(engine(), {centre.x, gridCenter.y + kRayHeight, centre.z}, 1000, true)
        .value_or(Vec3{});
}

bool CharacterPlacement::canPlace(Vec3 position, bool placingGridCell) {
    if (!levelData || troops.empty() || selected < 0 || selected >= static_cast<int>(troops.size()))
        return false;
    // A locked troop is bought in the armory first, or the armory could be skipped for free.
    if (!selectedTroopUnlocked())
        return false;
    if (unitsInRange(position))
        return false;
    // A price equal to the coins is still allowed: 50 coins buy a troop that costs 50.
    if (troops[static_cast<size_t>(selected)].troopCosts > coins)
        return false;
    if (!withinGrid(position))
        return false;
    // A cell is clicked with the pointer on the panel, so the interface test below would refuse
    // it. The camera's distance does not matter for such a click either.
    if (placingGridCell)
        return true;
    if (pointerOverInterface())
        return false;
    if (cameraDistance(position) > static_cast<float>(levelData->placeRange))
        return false;
    return true;
}

// Checks everything again through canPlace, so callers may ask for any position. Coins are taken
// only after the template has been instantiated, so a failed one costs nothing.
void CharacterPlacement::placeUnit(Vec3 position, bool placingGridCell) {
    if (!canPlace(position, placingGridCell))
        return;
    const Troop& troop = troops[static_cast<size_t>(selected)];
    Object* unit = engine().instantiate(troop.deployableTroops, position, platform::Quat());
    if (!unit)
        return;
    // The unit stands frozen from the moment it is placed; enableUnit is the way to release it.
    disableUnit(unit);
    updateRotation(unit);
    placedUnits.push_back(unit->ref());
    coins = state::saturatingSub(coins, troop.troopCosts);
    showCoins();
    // The button was hidden in onCreated and comes up once spending has brought the coins down to
    // this limit.
    if (coins <= kStartButtonCoins) {
        if (Object* start = StartButton.get())
            start->setActive(true);
    }
    if (levelData->grid) {
        if (Object* cell = gridCellAt(positionToGridIndex(position))) {
            if (Object* icon = cell->child(0)) {
                // The icon shows the troop and also marks the cell as taken, which turns the next
                // click on it into an erase.
                icon->setActive(true);
                if (auto* image = icon->getComponent<platform::Image>())
                    image->sprite = troop.buttonImage;
            }
        }
    }
}

// Removes the unit near the position and pays back its price. Either flag lifts the ban on acting
// while the pointer is over the interface, since clearing and cell clicks come from there.
void CharacterPlacement::eraseUnit(Vec3 position, bool clearing, bool erasingGridCell) {
    Object* unit = unitsInRange(position);
    // The length test leaves out the preview, whose name "demo" is shorter than the suffix, and
    // the tag test protects the enemy's units.
    if (!unit || unit->name().size() <= kPlacedSuffix || unit->tag() == "Enemy")
        return;
    if (pointerOverInterface() && !clearing && !erasingGridCell)
        return;
    // During a clear the list is left alone here, and clear empties it after its loop.
    if (!clearing)
        std::erase(placedUnits, unit->ref());
    // The kind is worked out from the object's name, so this comes before the object is removed.
    int kind = unitIndex(unit);
    engine().remove(unit);
    if (kind >= 0 && kind < static_cast<int>(troops.size()))
        coins = state::saturatingAdd(coins, troops[static_cast<size_t>(kind)].troopCosts);
    showCoins();
    if (levelData && levelData->grid) {
        if (Object* cell = gridCellAt(positionToGridIndex(position))) {
            if (Object* icon = cell->child(0))
                icon->setActive(false);
        }
    }
}

int CharacterPlacement::unitIndex(const Object* unit) const {
    if (!unit)
        return 0;
    const std::string& name = unit->name();
    if (name.size() < kPlacedSuffix)
        return 0;
    // "Orc(Clone)" has 10 characters; without the last 7 it is "Orc", which is compared with the
    // name of each troop's template.
    std::string kind = name.substr(0, name.size() - kPlacedSuffix);
    for (size_t i = 0; i < troops.size(); ++i) {
        if (templateObjectName(troops[i].deployableTroops) == kind)
            return static_cast<int>(i);
    }
    return 0;
}

void CharacterPlacement::gridClick(int clickedIndex, Object* cell) {
    if (!cell)
        return;
    // A drag that comes back to its first cell has painted it: its lift must not erase it.
    if (const GridPaint* paint = engine().findFirst<GridPaint>(); paint && paint->dragging())
        return;
    Vec3 p = gridIndexToPosition(clickedIndex);
    Object* icon = cell->child(0);
    if (icon && icon->activeSelf())
        eraseUnit(p, false, true);
    else
        placeUnit(p, true);
}

void CharacterPlacement::clear() {
    // The loop runs over a copy, so it does not depend on what happens to placedUnits meanwhile.
    // Units already gone are skipped; the others are erased by position, which refunds them and
    // hides their icons just as a single erase does.
    std::vector<platform::ObjectRef> placed = placedUnits;
    for (const auto& ref : placed) {
        if (Object* unit = ref.get())
            eraseUnit(unit->transform().position(), true, false);
    }
    placedUnits.clear();
    if (platform::Animator* camera = cameraAnimator.get())
        camera->setTrigger("shake");
}

void CharacterPlacement::updateRotation(Object* unit) {
    if (!unit)
        return;
    Vec3 angles = unit->transform().localEulerAngles();
    // Only the turn about the vertical axis is replaced; the template's other two angles stay.
    unit->transform().setLocalEulerAngles({angles.x, static_cast<float>(rotation), angles.z});
}

Object* CharacterPlacement::newTile(platform::Color color) {
    Object* tile = engine().instantiate(indicator, {}, platform::Quat());
    if (!tile)
        return nullptr;
    // Two units a side matches the step between the border's points.
    tile->transform().setLocalScale({2, 0.1f, 2});
    tintRenderers(*tile, color);
    // The flag is read here, so erasingMode has to switch it before asking for a tile.
    if (erasing) {
        if (Object* first = tile->child(0))
            engine().remove(first);
    }
    return tile;
}

void CharacterPlacement::changeDemo() {
    // On mobile there is no preview, as nothing there follows a pointer.
    if (!levelData || mobile)
        return;
    if (Object* old = currentDemoCharacter.get())
        engine().remove(old);
    // The reference is cleared before the checks that may return, so it cannot keep naming the old
    // preview.
    currentDemoCharacter.reset();
    if (selected < 0 || selected >= static_cast<int>(troops.size()))
        return;
    Object* demo = engine().instantiate(troops[static_cast<size_t>(selected)].deployableTroops, {},
                                        platform::Quat());
    if (!demo)
        return;
    // The new name and tag keep the preview from passing for a real unit: eraseUnit turns it down
    // by name, and the army captions count by tag.
    demo->setName("demo");
    demo->setTag("Untagged");
    disableUnit(demo);
    fadeRenderers(*demo, levelData->demoCharacterAlpha);
    if (Object* tile = newTile(levelData->tileColor))
        tile->setParent(demo, false);
    updateRotation(demo);
    currentDemoCharacter = demo->ref();
}

void CharacterPlacement::erasingMode() {
    if (!levelData)
        return;
    // Switching on replaces the troop preview with a bare tile in the removal colour. Switching
    // off leaves it to changeDemo to remove that tile and build the troop preview again.
    erasing = !erasing;
    if (!erasing) {
        changeDemo();
        if (platform::Image* erase = eraseButton.get())
            erase->color = eraseStartColor;
        return;
    }
    if (Object* old = currentDemoCharacter.get())
        engine().remove(old);
    Object* tile = newTile(levelData->removeColor);
    currentDemoCharacter = tile ? tile->ref() : platform::ObjectRef();
    if (platform::Image* erase = eraseButton.get())
        erase->color = levelData->eraseButtonColor;
}

void CharacterPlacement::disableUnit(Object* unit) {
    if (unit)
        freezeUnit(*unit, levelData && levelData->spreadUnits);
}

void CharacterPlacement::enableUnit(Object* unit) {
    if (unit)
        thawUnit(*unit);
}

void CharacterPlacement::tintTile(Object* tile, platform::Color color) {
    if (!tile)
        return;
    // The tile is found by its instantiated name, so the indicator template must be called
    // "Indicator" for the colour to change.
    if (Object* indicatorTile = tile->findChild("Indicator(Clone)"))
        tintRenderers(*indicatorTile, color);
}

void CharacterPlacement::desktopInput() {
    platform::Engine& e = engine();
    auto& input = e.input();
    if (platform::Animator* panel = leftPanelAnimator.get()) {
        if (panel->object().activeInHierarchy() && panel->hasController() &&
            panel->getBool("hide panel")) {
            // While the left panel is hidden there is no preview, and the keys and clicks below
            // are not handled.
            if (Object* preview = currentDemoCharacter.get())
                e.remove(preview);
            currentDemoCharacter.reset();
            return;
        }
    }
    // Holding the erase key erases only while it is held.
    if (input.keyDown("X") && !erasing) {
        // erasingUsingKey records that the key switched the mode on. If the button did, pressing
        // and releasing X changes nothing.
        erasingUsingKey = !erasingUsingKey;
        erasingMode();
    } else if (input.keyUp("X") && erasingUsingKey) {
        erasingUsingKey = false;
        erasingMode();
    }
    // The preview is fetched only now because erasingMode, called just above, may have replaced
    // it.
    Object* preview = currentDemoCharacter.get();
    if (!preview)
        return;
    Vec3 p = getPosition();
    preview->transform().setPosition(p);
    if (erasing) {
        if (input.mouseButton(0) || erasingUsingKey)
            eraseUnit(p, false, false);
    } else {
        if (input.mouseButtonDown(1)) {
            // The angle is kept in rotation, so units placed later and new previews face the same
            // way.
            rotation += levelData->rotationStep;
            updateRotation(preview);
        }
        // The button counts while held, so dragging lays a row of units; the range check in
        // canPlace keeps a second one off the same spot.
        if (input.mouseButton(0) && p.x > 0)
            placeUnit(p, false);
        const Troop* troop = selected >= 0 && selected < static_cast<int>(troops.size())
                                 ? &troops[static_cast<size_t>(selected)]
                                 : nullptr;
        // This is judged after placing, so the tile turns to the invalid colour as soon as a unit
        // has been set under it. The conditions follow canPlace, apart from the interface test;
        // keep the two in step.
        bool invalid = p.x < 0 || !selectedTroopUnlocked() || unitsInRange(p) ||
                       (troop && troop->troopCosts > coins) ||
                       cameraDistance(p) > static_cast<float>(levelData->placeRange) ||
                       !withinGrid(p);
        tintTile(preview, invalid ? levelData->invalidPosition : levelData->tileColor);
    }
    if (preview->activeSelf()) {
        auto* own = preview->getComponentInChildren<platform::Animator>();
        // The first animator found serves as the test. When its "Start" is on, the flag is cleared
        // on all the preview's animators that have a controller, inactive ones included.
        if (own && own->hasController() && own->getBool("Start")) {
            for (auto* a : preview->getComponentsInChildren<platform::Animator>(true)) {
                if (a->hasController())
                    a->setBool("Start", false);
            }
        }
    }
}

void CharacterPlacement::onFrame() {
    if (!levelData)
        return;
    // The end is looked for only once the battle has begun, while the balance bar is updated
    // before that as well.
    if (battleStarted)
        checkBattleEnd();
    moveBalanceBar();
    if (!mobile)
        desktopInput();
}

}  // namespace battle
