#include <algorithm>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>

#include "app/render/layout_audit.h"
#include "battle/cam_joystick.h"
#include "battle/character_placement.h"

namespace {

// The LayoutAudit fixture under a suite name of its own, so that its instantiation here runs
// the battle's tests only, and the other files' tests are not run twice.
using BattleLayoutAudit = layout_audit::LayoutAudit;

const char* const kFields[] = {"Green valley", "Stone ford",   "Frozen field",
                               "Elven woods",  "Orc badlands", "Undead marsh"};

// The camera stick reads fingers itself, so the audit does not see it: it must be a finger's
// size and lie over no other shown part of the interface.
void checkStick(platform::Engine& engine, float density, const std::string& state,
                std::ostream& faults) {
    const platform::InterfaceFrame& frame = engine.system<platform::WidgetSystem>()->refresh();
    auto overlap = [](const platform::ScreenRect& a, const platform::ScreenRect& b) {
        float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
        float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
        return w > 0.5f && h > 0.5f;
    };
    for (size_t i = 0; i < frame.nodes.size(); ++i) {
        const platform::InterfaceNode& stick = frame.nodes[i];
        // The stick hides (its images off) while a panel it yields to lies over it.
        if (!stick.shown || !stick.object || !stick.object->getComponent<battle::CamJoystick>() ||
            !stick.image || !stick.image->enabled())
            continue;
        const std::string path = stick.object->path();
        const platform::ScreenRect& r = stick.screen;
        if (r.width / density < 48 || r.height / density < 48)
            faults << state << ": '" << path << "' is " << r.width / density << " x "
                   << r.height / density << " points, under 48 x 48\n";
        const size_t end = static_cast<size_t>(frame.subtreeEnd(static_cast<int>(i)));
        for (size_t j = 0; j < frame.nodes.size(); ++j) {
            const platform::InterfaceNode& other = frame.nodes[j];
            bool own = j >= i && j < end;
            bool seen = other.control() || other.raycastTarget() ||
                        (other.label && !other.label->text.empty());
            if (!own && other.shown && seen && overlap(r, other.screen))
                faults << state << ": '" << path << "' overlaps '" << other.object->path() << "'\n";
        }
    }
}

// Eight rows of 48-point cells need 384 points: a phone lying down has less height than that
// inside its safe area. There the cells may be smaller, as long as they are as big as the
// height allows (the grid takes it all); every other fault stands.
void excuseCellsTheScreenCannotHold(platform::Engine& engine, float density,
                                    std::ostringstream& faults) {
    const platform::InterfaceFrame& frame = engine.system<platform::WidgetSystem>()->refresh();
    auto* placement = engine.findFirst<battle::CharacterPlacement>();
    platform::Object* cell = engine.find("Canvas/Grid panel/Cells/0");
    if (!placement || !cell || placement->gridSize <= 0)
        return;
    const int at = frame.find([&] {
        platform::ObjectRef ref = cell->ref();
        return (static_cast<std::uint64_t>(ref.generation()) << 32) | ref.slot();
    }());
    if (at < 0)
        return;
    const float cellPoints = frame.nodes[static_cast<size_t>(at)].screen.height / density;
    const float heightPoints = frame.safeRect().height / density;
    if (cellPoints * static_cast<float>(placement->gridSize) < heightPoints - 1)
        return;
    std::istringstream lines(faults.str());
    std::string kept, line;
    while (std::getline(lines, line)) {
        bool cellSize = line.find("'Canvas/Grid panel/Cells/") != std::string::npos &&
                        line.find("points, under 48 x 48") != std::string::npos;
        if (!cellSize)
            kept += line + "\n";
    }
    faults.str(kept);
    faults.seekp(0, std::ios_base::end);
}

std::string layoutName(bool mobile) {
    return mobile ? "phone layout" : "desktop layout";
}

// Every state of one battle a player meets, in both layouts: the curtain, placement in the 3D
// view and on the grid panel, the armory, the battle under way with the hero's spells, and the
// end panels.
TEST_P(BattleLayoutAudit, EveryStateOfABattle) {
    auto audit = [&](const std::string& state) {
        check(state);
        excuseCellsTheScreenCannotHold(*engine, GetParam().density, faults);
        checkStick(*engine, GetParam().density, state, faults);
    };
    auto tap = [&](const std::string& path) {
        play("tap " + path);
        run(0.3);
    };
    for (bool mobile : {false, true}) {
        const std::string layout = layoutName(mobile) + ", ";
        start("Green valley", mobile);
        ASSERT_TRUE(runUntil("CanvasStart/Curtain/Skip", 1.0));
        EXPECT_TRUE(shown("CanvasStart/Curtain/Back")) << layout;
        audit(layout + "curtain with its way back");
        tap("CanvasStart/Curtain/Skip");
        run(1.0);
        EXPECT_TRUE(shown("Canvas/Top bar/Back")) << layout;
        audit(layout + "placement with its way back");
        tap("Canvas/Top bar/Grid toggle");
        run(1.0);
        audit(layout + "placement on the grid panel");
        tap("Canvas/Left panel/Map tab");
        audit(layout + "placement, the battlefield tab");
        tap("Canvas/Left panel/Stats tab");
        tap("Canvas/Left panel/Armory button");
        ASSERT_TRUE(runUntil("Canvas/Armory/Close", 1.0));
        run(0.5);
        audit(layout + "armory");
        tap("Canvas/Armory/Troop 3");
        audit(layout + "armory, a locked troop");
        tap("Canvas/Armory/Close");
        // Spearmen and footmen fill the front rows: enough for the start to show.
        play("press Canvas/Left panel/Troops/1");
        for (int cell = 0; cell < 6; ++cell)
            play("press Canvas/Grid panel/Cells/" + std::to_string(cell));
        play("press Canvas/Left panel/Troops/0");
        for (int cell = 8; cell < 12; ++cell)
            play("press Canvas/Grid panel/Cells/" + std::to_string(cell));
        ASSERT_TRUE(runUntil("Canvas/Start", 1.0));
        tap("Canvas/Top bar/Grid toggle");
        run(1.0);
        audit(layout + "placed, ready to start");
        tap("Canvas/Start");
        run(1.0);
        EXPECT_FALSE(shown("Canvas/Top bar/Back")) << layout << ": the battle has started";
        audit(layout + "the battle under way");
        for (const char* end : {"victory", "defeat"}) {
            show(std::string("Canvas/End panel/") + end);
            run(0.5);
            audit(layout + end);
            show(std::string("Canvas/End panel/") + end, false);
        }
    }
}

// The fields share one interface, but each writes its own title: all of them at placement.
TEST_P(BattleLayoutAudit, EveryFieldAtPlacement) {
    auto audit = [&](const std::string& state) {
        check(state);
        excuseCellsTheScreenCannotHold(*engine, GetParam().density, faults);
        checkStick(*engine, GetParam().density, state, faults);
    };
    auto tap = [&](const std::string& path) {
        play("tap " + path);
        run(0.3);
    };
    for (const char* field : kFields) {
        for (bool mobile : {false, true}) {
            const std::string state = std::string(field) + ", " + layoutName(mobile);
            start(field, mobile);
            audit(state + ", curtain");
            tap("CanvasStart/Curtain/Skip");
            run(1.0);
            audit(state + ", placement");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BattleScreens, BattleLayoutAudit,
                         ::testing::ValuesIn(layout_audit::kScreens), layout_audit::screenName);

}  // namespace
