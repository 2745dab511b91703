#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/cam_joystick.h"
#include "battle/character_placement.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/widget_system.h"
#include "state/stored_keys.h"
#include "support/scene_player.h"
#include "support/temp_content.h"

namespace {

// A phone screen in points, and its pixels at a phone's density.
struct PhoneScreen {
    const char* name;
    int widthPoints, heightPoints;
    float density;
};

void PrintTo(const PhoneScreen& screen, std::ostream* out) {
    *out << screen.name << " " << screen.widthPoints << " x " << screen.heightPoints
         << " points at density " << screen.density;
}

constexpr float kFingerPoints = 48;

struct ShownControl {
    std::string path;
    platform::ScreenRect rect;    // pixels, clipped to the screen
    std::string partlyCoveredBy;  // an image or label drawn over a part of it, if any
    std::string drawnOver;        // a dialog filling the screen that it lies on, if any
};

// The shipped game laid out on a phone screen; every check walks the controls that the
// interface shows and a finger could press.
class FingerSize : public ::testing::TestWithParam<PhoneScreen> {
protected:
    void start(const std::string& scene, bool mobile,
               platform::EngineConfig::SafeArea safeArea = {}) {
        platform::EngineConfig config;
        config.dataFolder = data.path();
        config.mobileLayout = mobile;
        config.safeArea = safeArea;
        config.screenDensity = GetParam().density;
        engine = std::make_unique<platform::Engine>(config);
        player = std::make_unique<testing_support::ScenePlayer>(*engine);
        engine->store().writeInt(state::keys::troopUnlocked(0), 1);
        engine->store().writeInt(state::keys::troopUnlocked(1), 1);
        player->play("screen " + std::to_string(pixelWidth()) + " " +
                     std::to_string(pixelHeight()));
        engine->loadScene(scene);
        engine->run(0.5);
        ASSERT_EQ(engine->activeSceneName(), scene);
    }
    int pixelWidth() const {
        return static_cast<int>(static_cast<float>(GetParam().widthPoints) * GetParam().density);
    }
    int pixelHeight() const {
        return static_cast<int>(static_cast<float>(GetParam().heightPoints) * GetParam().density);
    }
    void play(const std::string& line) {
        player->play(line);
        engine->step(1.0f / 60);
    }
    bool shown(const std::string& path) { return player->shown(path); }

    // Every shown control that takes a finger: buttons, toggles, drop-downs and the sliders
    // that move (a slider that is not interactable is a bar).
    std::vector<ShownControl> controls() {
        auto* widgets = engine->system<platform::WidgetSystem>();
        platform::InterfaceFrame& frame = widgets->refresh();
        std::unordered_map<std::uint64_t, std::string> paths;
        for (platform::Object* object : engine->allObjects()) {
            platform::ObjectRef ref = object->ref();
            paths[(static_cast<std::uint64_t>(ref.generation()) << 32) | ref.slot()] =
                object->path();
        }
        const platform::ScreenRect screen{0, 0, static_cast<float>(pixelWidth()),
                                          static_cast<float>(pixelHeight())};
        std::vector<ShownControl> found;
        const auto& nodes = frame.nodes;
        for (size_t i = 0; i < nodes.size(); ++i) {
            const platform::Control* control = nodes[i].control();
            if (!nodes[i].shown || !control || (nodes[i].slider && !control->interactable))
                continue;
            ShownControl shownControl{paths[nodes[i].id], clip(nodes[i].screen, screen), "", ""};
            // What takes taps and is drawn later lies over it: a panel that covers it whole
            // hides it (a dialog over the screen), one that covers a part of it is a fault.
            bool hidden = false;
            for (size_t j = i + 1; j < nodes.size() && !hidden; ++j) {
                const platform::InterfaceNode& over = nodes[j];
                if (!over.shown || !over.raycastTarget() || over.control() ||
                    descends(nodes, j, i) || !overlap(over.screen, shownControl.rect))
                    continue;
                if (contains(over.screen, shownControl.rect))
                    hidden = true;
                else if (shownControl.partlyCoveredBy.empty())
                    shownControl.partlyCoveredBy = paths[over.id];
            }
            // A dialog that fills the screen goes over every control but its own.
            for (size_t j = 0; j < i && !hidden && shownControl.drawnOver.empty(); ++j) {
                const platform::InterfaceNode& under = nodes[j];
                if (under.shown && under.raycastTarget() && !under.control() &&
                    !descends(nodes, i, j) && contains(under.screen, screen))
                    shownControl.drawnOver = paths[under.id];
            }
            if (!hidden)
                found.push_back(shownControl);
        }
        // The camera stick takes a finger without being a control.
        for (battle::CamJoystick* stick : engine->findAll<battle::CamJoystick>()) {
            auto* image = stick->object().getComponent<platform::Image>();
            auto* rect = stick->object().getComponent<platform::RectTransform>();
            if (stick->object().activeInHierarchy() && image && image->enabled() && rect)
                found.push_back({stick->object().path(), clip(rect->screenRect(), screen)});
        }
        // A control slid off the screen is not shown.
        std::erase_if(
            found, [](const ShownControl& c) { return c.rect.width <= 0 || c.rect.height <= 0; });
        return found;
    }

    // The faults on the screen as it stands, one a line, naming the controls.
    std::string faults(const std::string& where) {
        std::vector<ShownControl> shownControls = controls();
        std::ostringstream out;
        const float density = GetParam().density;
        for (const ShownControl& c : shownControls) {
            float w = c.rect.width / density, h = c.rect.height / density;
            if (w < kFingerPoints || h < kFingerPoints)
                out << where << ": '" << c.path << "' is " << w << " x " << h
                    << " points on the screen, under 48 x 48\n";
            if (!c.partlyCoveredBy.empty())
                out << where << ": '" << c.path << "' is partly covered by '" << c.partlyCoveredBy
                    << "'\n";
        }
        for (size_t i = 0; i < shownControls.size(); ++i) {
            for (size_t j = i + 1; j < shownControls.size(); ++j) {
                const ShownControl& a = shownControls[i];
                const ShownControl& b = shownControls[j];
                // A notice that closes with a tap anywhere holds its own Close control.
                bool nested = b.path.rfind(a.path + "/", 0) == 0;
                if (!nested && overlap(a.rect, b.rect))
                    out << where << ": '" << a.path << "' and '" << b.path << "' overlap\n";
            }
        }
        if (shownControls.empty())
            out << where << ": no control is shown\n";
        return out.str();
    }

    static platform::ScreenRect clip(const platform::ScreenRect& r,
                                     const platform::ScreenRect& screen) {
        float x0 = std::max(r.x, screen.x), y0 = std::max(r.y, screen.y);
        float x1 = std::min(r.x + r.width, screen.x + screen.width);
        float y1 = std::min(r.y + r.height, screen.y + screen.height);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    static bool descends(const std::vector<platform::InterfaceNode>& nodes, size_t node,
                         size_t ancestor) {
        for (int up = nodes[node].parent; up >= 0; up = nodes[static_cast<size_t>(up)].parent)
            if (static_cast<size_t>(up) == ancestor)
                return true;
        return false;
    }
    static bool contains(const platform::ScreenRect& outer, const platform::ScreenRect& inner) {
        return outer.x <= inner.x + 0.5f && outer.y <= inner.y + 0.5f &&
               outer.x + outer.width >= inner.x + inner.width - 0.5f &&
               outer.y + outer.height >= inner.y + inner.height - 0.5f;
    }
    // Edges that touch are not an overlap; half a pixel allows for rounding.
    static bool overlap(const platform::ScreenRect& a, const platform::ScreenRect& b) {
        float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
        float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
        return a.width > 0 && b.width > 0 && w > 0.5f && h > 0.5f;
    }

    testing_support::TempFolder data;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<testing_support::ScenePlayer> player;
};

TEST_P(FingerSize, TheMapAndItsPanels) {
    start("Campaing", false);
    // The start notice shows at every load while the kingdom holds only its castle.
    ASSERT_TRUE(player->runUntil([&] { return shown("Canvas/Start info"); }, 3.0));
    std::string found = faults("the map with the start notice");
    play("press Canvas/Start info/Close");
    found += faults("the map");
    // Brookford, a Rebel village east of the castle.
    // Lying down the bar hides the far ground, so the hero rides half-way first.
    play("touch-ground 9 0 -6");
    engine->run(1.5);
    play("touch-ground 18 0 -12");
    ASSERT_TRUE(player->runUntil([&] { return shown("Canvas/Point panel/Enemy"); }, 8.0));
    found += faults("the point panel");
    play("press Canvas/Point panel/Leave");
    // A fresh kingdom has no injured to heal: the heal panel is shown by hand.
    engine->find("Canvas/Heal panel")->setActive(true);
    engine->step(1.0f / 60);
    ASSERT_TRUE(shown("Canvas/Heal panel/Heal A"));
    found += faults("the heal panel");
    play("press Canvas/Heal panel/Close");
    // The panels of a mission, the gate and a refused battle, shown by hand as their markers
    // show them.
    for (const char* panelPath :
         {"Canvas/Mission Burned mill", "Canvas/Gate panel", "Canvas/Battle refused"}) {
        platform::Object* panel = engine->find(panelPath);
        ASSERT_NE(panel, nullptr) << panelPath;
        panel->setActive(true);
        engine->step(1.0f / 60);
        found += faults(panelPath);
        panel->setActive(false);
    }
    play("press Canvas/Relations");
    ASSERT_TRUE(shown("Canvas/Relations panel/Close"));
    found += faults("the relations panel");
    play("press Canvas/Relations panel/Close");
    play("press Canvas/Top bar/Record");
    ASSERT_TRUE(shown("Canvas/Realm panel/Close"));
    found += faults("the realm panel");
    play("press Canvas/Realm panel/Close");
    play("press Canvas/Top bar/Options");
    ASSERT_TRUE(shown("Canvas/Options menu/Close"));
    found += faults("the options menu");
    play("press Canvas/Options menu/Close");
    play("press Canvas/Top bar/Amulet");
    ASSERT_TRUE(shown("Canvas/Amulet panel/Close"));
    found += faults("the amulet panel");
    play("press Canvas/Amulet panel/Slot A button");
    found += faults("the amulet panel's first slot");
    play("press Canvas/Amulet panel/Edit slot A");
    play("press Canvas/Amulet panel/Combinator/Position A");
    ASSERT_TRUE(
        player->runUntil([&] { return shown("Canvas/Amulet panel/Rune book A/Done"); }, 2.0));
    found += faults("the amulet's rune book");
    EXPECT_TRUE(found.empty()) << found;
}

// Eight rows of 48-point cells need 384 points, more than a notched phone lying down keeps
// inside its safe area: there the grid's cells may be smaller, as long as the grid takes the
// whole height. Any other fault on a line stands.
std::string withoutCellsTheHeightCannotHold(platform::Engine& engine, const std::string& found,
                                            float density) {
    auto* placement = engine.findFirst<battle::CharacterPlacement>();
    platform::Object* cell = engine.find("Canvas/Grid panel/Cells/0");
    auto* widgets = engine.system<platform::WidgetSystem>();
    if (!placement || !cell || placement->gridSize <= 0)
        return found;
    platform::InterfaceFrame& frame = widgets->refresh();
    platform::ObjectRef ref = cell->ref();
    int at = frame.find((static_cast<std::uint64_t>(ref.generation()) << 32) | ref.slot());
    if (at < 0)
        return found;
    float side = frame.nodes[static_cast<size_t>(at)].screen.height / density;
    if (side * static_cast<float>(placement->gridSize) < frame.safeRect().height / density - 1)
        return found;
    std::istringstream lines(found);
    std::string kept, line;
    while (std::getline(lines, line)) {
        if (line.find("'Canvas/Grid panel/Cells/") == std::string::npos ||
            line.find("under 48 x 48") == std::string::npos)
            kept += line + "\n";
    }
    return kept;
}

TEST_P(FingerSize, BothBattleLayouts) {
    std::string found;
    // The battle on a notched phone: what the home bar and the notch keep is not the battle's.
    const bool portrait = GetParam().heightPoints > GetParam().widthPoints;
    const platform::EngineConfig::SafeArea notch =
        portrait ? platform::EngineConfig::SafeArea{0, 47, 0, 34}
                 : platform::EngineConfig::SafeArea{47, 0, 47, 21};
    for (bool mobile : {false, true}) {
        start("Green valley", mobile, notch);
        std::string layout = mobile ? "the mobile battle" : "the desktop battle";
        found += faults(layout + " curtain");
        play("press CanvasStart/Curtain/Skip");
        engine->run(1.0);
        found += withoutCellsTheHeightCannotHold(*engine, faults(layout + " placement"),
                                                 GetParam().density);
        play("press Canvas/Top bar/Grid toggle");
        engine->run(1.0);
        found += faults(layout + " placement on the grid panel");
        play("press Canvas/Left panel/Armory button");
        engine->run(0.5);
        found += faults(layout + " armory");
        play("press Canvas/Armory/Close");
        // The end of a battle, shown by hand: the panels as a won or lost battle leaves them.
        for (const char* end : {"victory", "defeat"}) {
            platform::Object* panel = engine->find(std::string("Canvas/End panel/") + end);
            ASSERT_NE(panel, nullptr) << end;
            panel->setActive(true);
            engine->step(1.0f / 60);
            found += faults(layout + " " + end);
            panel->setActive(false);
        }
    }
    EXPECT_TRUE(found.empty()) << found;
}

TEST_P(FingerSize, TheTitleTheBattlesMenuAndTheEndScreen) {
    start("Title", false);
    std::string found = faults("the title");
    play("press Canvas/Options");
    ASSERT_TRUE(player->runUntil([&] { return shown("Canvas/Options menu/Close"); }, 2.0));
    found += faults("the title's options");
    play("press Canvas/Options menu/Close");
    start("Menu", false);
    found += faults("the battles menu");
    struct Page {
        const char* open;
        const char* close;
    };
    for (const Page& page : {Page{"Canvas/Start panel/Options", "Canvas/Options/Close"},
                             Page{"Canvas/Start panel/Choose", "Canvas/Level select/Back"},
                             Page{"Canvas/Start panel/How to play", "Canvas/How to play/Close"},
                             Page{"Canvas/Start panel/Credits", "Canvas/Credits/Close"}}) {
        play(std::string("press ") + page.open);
        ASSERT_TRUE(player->runUntil([&] { return shown(page.close); }, 2.0)) << page.open;
        engine->run(1.0);
        found += faults(page.open);
        play(std::string("press ") + page.close);
        ASSERT_TRUE(player->runUntil([&] { return shown(page.open); }, 2.0)) << page.close;
        engine->run(1.0);
    }
    start("End screen", false);
    found += faults("the end screen");
    EXPECT_TRUE(found.empty()) << found;
}

INSTANTIATE_TEST_SUITE_P(Phone, FingerSize,
                         ::testing::Values(PhoneScreen{"landscape", 844, 390, 2},
                                           PhoneScreen{"portrait", 390, 844, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
