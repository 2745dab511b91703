/*
 * Checks the heroes that walk to a clicked or touched point, one moved by a navigation agent, one
 * by mouse and one by touch. Each test turns a place on the ground into screen pixels through the
 * main camera, presses there, and follows hasTargetPosition and the hero's position over the next
 * frames. Presses on an interface panel must give no target.
 */
#include <gtest/gtest.h>

#include "controls/arpg_player_move_new.h"
#include "controls/arpg_player_nav_move.h"
#include "controls/mobile_arpg_player_move_new.h"
#include "controls_fixture.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/render/camera.h"

using namespace controls_fixture;

namespace {

class PointAndGoTest : public ControlsTest {
protected:
    // Presses for exactly one frame and then leaves the pointer in place with the button up, so
    // later frames do not set the target again.
    void click(platform::Vec2 at) {
        input.each = [at](platform::InputState& s, int) {
            s.mousePosition = at;
            s.axes["Fire1"] = 1;
        };
        frames(1);
        input.each = [at](platform::InputState& s, int) { s.mousePosition = at; };
    }
    platform::Vec2 screenOf(platform::Vec3 world) {
        // Needs a loaded scene with a main camera. The depth in z is dropped, as a click has only
        // two coordinates.
        platform::Vec3 p = platform::Camera::main(*engine)->worldToScreenPoint(world);
        return {p.x, p.y};
    }
};

TEST_F(PointAndGoTest, TheNavigatingHeroIgnoresClicksOnThePanelInTheBottomLeftCorner) {
    struct Case {
        platform::Vec2 click;
        bool runs;
    };
    // The panel: x from 10 to 250, its top edge 170 pixels above the bottom, 160 high.
    for (Case c : {Case{{100, 100}, false}, Case{{100, 169}, false}, Case{{249, 11}, false},
                   Case{{100, 172}, true}, Case{{252, 100}, true}, Case{{1300, 700}, true}}) {
        json walker = character({{"type", "ARPGPlayerNavMove"}},
                                json::array({{{"type", "NavMeshAgent"}, {"radius", 0.4}}}));
        walker["components"].erase(0);  // no character controller: the agent moves it
        load(json::array({ground(),
                          {{"name", "Field"},
                           {"components", {{{"type", "NavWalkable"}, {"size", {80, 0, 80}}}}}},
                          topCamera(),
                          walker}));
        auto& move = *engine->findFirst<ARPGPlayerNavMove>();
        auto& agent = *engine->findFirst<platform::NavMeshAgent>();
        // The scene gives the agent only a radius, so these three values do not come from it.
        EXPECT_FLOAT_EQ(agent.speed, 8);
        EXPECT_FLOAT_EQ(agent.angularSpeed, 300);
        EXPECT_FLOAT_EQ(agent.acceleration, 30);
        click(c.click);
        EXPECT_EQ(move.hasTargetPosition, c.runs) << c.click.x << ", " << c.click.y;
    }
}

TEST_F(PointAndGoTest, TheNavigatingHeroWalksToTheClickAndStopsThere) {
    json walker = character({{"type", "ARPGPlayerNavMove"}},
                            json::array({{{"type", "NavMeshAgent"}, {"radius", 0.4}}}));
    // Index 0 is the CharacterController, which character() always puts first; the agent alone
    // should move this hero.
    walker["components"].erase(0);
    load(json::array(
        {ground(),
         {{"name", "Field"}, {"components", {{{"type", "NavWalkable"}, {"size", {80, 0, 80}}}}}},
         topCamera(),
         walker}));
    auto& move = *engine->findFirst<ARPGPlayerNavMove>();
    click(screenOf({8, 0, 6}));
    // The goal is 10 units away. At speed 8 that takes about 1.25 s plus the time to speed up and
    // slow down, well within these 4 s.
    frames(240);
    EXPECT_FALSE(move.hasTargetPosition);
    // The goal takes the hero's own height, so only the distance along the ground counts.
    EXPECT_LT(platform::distance(at("Hero"), {8, at("Hero").y, 6}), 0.6f);
    EXPECT_TRUE(engine->findFirst<platform::NavMeshAgent>()->isStopped);
}

TEST_F(PointAndGoTest, TheMouseHeroRunsToTheClickedGroundAndArrives) {
    load(json::array({ground(), topCamera(), character({{"type", "ARPGPlayerMoveNew"}})}));
    auto& move = *engine->findFirst<ARPGPlayerMoveNew>();
    click(screenOf({6, 0, -4}));
    EXPECT_TRUE(move.hasTargetPosition);
    frames(120);
    EXPECT_FALSE(move.hasTargetPosition);
    EXPECT_LT(platform::distance(at("Hero"), {6, at("Hero").y, -4}), 0.6f);
    // Sets a goal without a click, about 9.8 units from the last one, to be reached in 2 s.
    move.MoveToPosition({-3, at("Hero").y, 0});
    frames(120);
    EXPECT_LT(platform::distance(at("Hero"), {-3, at("Hero").y, 0}), 0.6f);
}

TEST_F(PointAndGoTest, AFingerThatCameDownOnAWidgetSteersNothingUntilEveryFingerIsUp) {
    json canvas = {{"name", "Canvas"},
                   {"components", {{{"type", "Canvas"}, {"referenceResolution", {1920, 1080}}}}},
                   {"children",
                    {{{"name", "Panel"},
                      {"components",
                       {{{"type", "RectTransform"},
                         {"anchorMin", {0, 0}},
                         {"anchorMax", {0, 0}},
                         {"pivot", {0, 0}},
                         {"sizeDelta", {400, 400}}},
                        {{"type", "Image"}}}}}}}};
    load(json::array(
        {ground(), topCamera(), canvas, character({{"type", "MobileARPGPlayerMoveNEW"}})}));
    frames(60);  // past the wait after the start
    auto& move = *engine->findFirst<MobileARPGPlayerMoveNEW>();
    // This point is to the right of and above the middle of the screen, well away from the 400 x
    // 400 panel in the bottom left corner.
    platform::Vec2 field = screenOf({8, 0, 5});
    // The finger comes down on the panel and then moves out over the field. Where it first touched
    // has to decide, not where it is now.
    input.each = [field](platform::InputState& s, int f) {
        s.touches = {f == 0 ? finger(0, {200, 200}, platform::TouchPhase::Began)
                            : finger(0, field)};
    };
    // The counter has already run through the frames above. Without this reset f would never be 0
    // and the touch would never begin on the panel.
    input.frame = 0;
    frames(5);
    EXPECT_TRUE(move.overUI);
    EXPECT_FALSE(move.hasTargetPosition) << "the finger belongs to the panel";
    // One frame without touches is enough to clear overUI, after which a new finger on the same
    // field point gives a target.
    input.each = nullptr;
    frames(1);
    EXPECT_FALSE(move.overUI);
    input.each = [field](platform::InputState& s, int) {
        s.touches = {finger(0, field, platform::TouchPhase::Began)};
    };
    frames(1);
    EXPECT_TRUE(move.hasTargetPosition);
    EXPECT_TRUE(move.buttonDown);
}

}  // namespace
