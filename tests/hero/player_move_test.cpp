#include <gtest/gtest.h>

#include "hero/screen_areas.h"
#include "hero_fixture.h"
#include "platform/physics/character_controller.h"

using namespace hero_fixture;

namespace {

TEST(ScreenAreas, RectanglesMeasuredFromEitherEdge) {
    const platform::Vec2 screen{1000, 600};
    const hero::ScreenArea area{10, 10, 100, 50};
    // Touch y runs up from the bottom while areas are measured from the top, so {10, 590} on a
    // 600-high screen lies 10 from the top. The plain area spans x 10 to 110 and y 10 to 60, with
    // the start included and the end left out.
    struct Case {
        platform::Vec2 touch;  // origin bottom left
        bool fromRight, fromBottom, inside;
    } cases[] = {
        {{10, 590}, false, false, true},    // the top left corner counts
        {{110, 580}, false, false, false},  // the right edge does not
        {{50, 540}, false, false, false},   // the bottom edge does not
        {{995, 580}, true, false, true},    // from the right: 990 .. 1090, mostly off screen
        {{985, 580}, true, false, false},
        {{20, 585}, false, true, false},  // from the bottom: y 590 .. 640 from the top
        {{20, 5}, false, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hero::isTouchHovering(c.touch, area, c.fromRight, c.fromBottom, screen), c.inside)
            << c.touch.x << "," << c.touch.y << " right " << c.fromRight << " bottom "
            << c.fromBottom;
    // The touch misses the first area at x 10 to 110 and hits the second at 990 to 1090, so one
    // hit is enough and the flags pair up with the areas by index.
    EXPECT_TRUE(hero::isTouchInGUI({995, 580}, {area, area}, {{false}, {true}}, {{false}, {false}},
                                   screen));
    // Measured on a 1920-wide screen and shown on one 844 wide: the area shrinks with it.
    const hero::ScreenArea panel{560, 80, 560, 900};
    const platform::Vec2 phone{844, 390};
    const float scale = 844.0f / 1920.0f;
    // Scaled by about 0.44, the panel is 246 wide and starts 246 from the right, so it covers x
    // 598 to 844.
    EXPECT_TRUE(hero::isTouchHovering({700, 300}, panel, true, false, phone, scale));
    EXPECT_FALSE(hero::isTouchHovering({400, 300}, panel, true, false, phone, scale))
        << "unscaled, the area would cover the screen from x 284 on";
    EXPECT_TRUE(hero::isTouchHovering({400, 300}, panel, true, false, phone));
}

class PlayerMoveTest : public HeroTest {
protected:
    // One finger on the world point for `frames` frames, starting after the multi-touch wait
    // that runs from the start of the game.
    void touchGround(platform::Vec3 world, int frames = 1) {
        engine->run(1.0);
        platform::Vec2 at = screenPointOf(*engine, world);
        int first = script.frame;
        script.touches = [=](int f) {
            if (f < first || f >= first + frames)
                return std::vector<platform::Touch>{};
            platform::Touch touch = finger(0, at);
            if (f == first)
                touch.phase = platform::TouchPhase::Began;
            return std::vector<platform::Touch>{touch};
        };
        for (int i = 0; i < frames; ++i)
            engine->step(1.0f / 60);
    }
};

TEST_F(PlayerMoveTest, ATouchFartherThanTheArrivalDistanceStartsARun) {
    load();
    engine->run(0.5);
    platform::Vec3 start = heroAt();
    touchGround(start + platform::Vec3{0.4f, 0, 0});
    EXPECT_FALSE(hero->hasTargetPosition);
    // 0.4 and 0.6 bracket the arrival distance. The second that the next touchGround waits first
    // gives this short run time to end.
    touchGround(start + platform::Vec3{0.6f, 0, 0});
    EXPECT_TRUE(hero->hasTargetPosition);

    // Straight ahead: it runs there and stops once within the arrival distance.
    touchGround(start + platform::Vec3{0, 0, 6});
    engine->run(1.5);
    EXPECT_FALSE(hero->hasTargetPosition) << "arrived with no finger down";
    EXPECT_NEAR(heroAt().z, start.z + 6, 0.6f);
}

TEST_F(PlayerMoveTest, TouchesOnTheInterfaceAndRightAfterAPinchAreIgnored) {
    load({{"guiPositions", {{{"x", 0}, {"y", 0}, {"width", 1920}, {"height", 300}}}},
          {"guiPositionsXFromRight", {false}},
          {"guiPositionsYFromBottom", {false}}});
    touchGround({0, 0, 15});  // the target shows in the top band of the screen
    EXPECT_FALSE(hero->hasTargetPosition);
    EXPECT_FALSE(hero->buttonDown);

    load();
    engine->run(1.0);
    // Two fingers, then one finger 0.5 s later: still inside the 0.8 s wait.
    script.touches = [](int) {
        return std::vector<platform::Touch>{finger(0, {100, 100}), finger(1, {300, 300})};
    };
    engine->step(1.0f / 60);
    float pinchedAt = hero->lastMultiInputTouch;
    platform::Vec2 target = screenPointOf(*engine, {0, 0, 5});
    // The finger stays down throughout: 0.5 s after the pinch it is still ignored, and by 0.9 s it
    // has been taken without being lifted first.
    script.touches = [=](int) { return std::vector<platform::Touch>{finger(0, target)}; };
    engine->run(0.5);
    EXPECT_FALSE(hero->hasTargetPosition);
    engine->run(0.4);
    EXPECT_TRUE(hero->hasTargetPosition);
    EXPECT_GT(pinchedAt, 0.9f);
}

TEST_F(PlayerMoveTest, StopFreezesTheHeroAndGoReleasesItFasterThanAtTheStart) {
    load();
    engine->run(0.5);
    hero->Stop();
    platform::Vec3 start = heroAt();
    // The target is kept while the hero stands still, so Go resumes the run without another touch.
    touchGround({10, 0, 0});
    engine->run(1.0);
    EXPECT_TRUE(hero->hasTargetPosition);
    EXPECT_NEAR(heroAt().x, start.x, 1e-3);
    EXPECT_NEAR(engine->find("Hero")->transform().eulerAngles().y, 90, 2) << "it still turns";
    hero->Go();
    EXPECT_EQ(hero->moveSpeed, 14);
    float before = heroAt().x;
    // At 14 units per second this covers 3.5 units, well short of the target at x 10, so arrival
    // cannot cut the measurement short.
    engine->run(0.25);
    EXPECT_NEAR(heroAt().x - before, 14 * 0.25f, 0.3f);
}

TEST_F(PlayerMoveTest, AWallOnFlatGroundStopsTheRunAndPushesBack) {
    json wall = {{"name", "Wall"},
                 {"position", {3, 1, 0}},
                 {"components", {{{"type", "BoxCollider"}, {"size", {1, 2, 10}}}}}};
    load(json::object(), json::array({wall}));
    engine->run(0.5);
    // From the camera 40 up at x 0, the line to x 10 is still 28 high above the wall's middle at x
    // 3, so the touch reaches the ground behind the wall.
    touchGround({10, 0, 0});
    engine->run(2.0);
    EXPECT_FALSE(hero->hasTargetPosition);
    // The wall's near face is at x 2.5, and the two bounds keep the hero between 1.5 and 2.05.
    EXPECT_LT(heroAt().x, 2.5f - 0.5f + 0.05f);
    EXPECT_GT(heroAt().x, 1.5f);
}

TEST_F(PlayerMoveTest, AHeroInTheAirFallsFasterEveryFrame) {
    load();
    engine->find("Hero")->transform().setPosition({0, 30, 0});
    engine->step(1.0f / 60);
    float speed1 = hero->verticalSpeed;
    engine->step(1.0f / 60);
    EXPECT_NEAR(hero->verticalSpeed - speed1, -0.4f / 60, 1e-4);
    engine->run(10.0);
    EXPECT_NEAR(heroAt().y, 0, 0.1) << "it lands on the ground";
    EXPECT_TRUE(hero->IsGrounded());
}

TEST_F(PlayerMoveTest, UnequalAreaListsAreRepairedWithAWarning) {
    platform::LogCapture log;
    // One area is given without either of its flag lists, and the repair must bring the list up to
    // one entry.
    load({{"guiPositions", {{{"x", 0}, {"y", 0}, {"width", 10}, {"height", 10}}}}});
    EXPECT_EQ(log.count("QUI Position lenght does not equal"), 2);
    EXPECT_EQ(hero->guiPositionsXFromRight.size(), 1u);
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "No animator attached to character."));
}

}  // namespace

namespace {

TEST_F(PlayerMoveTest, APressOnAShownWidgetIsNotATouchOnTheGround) {
    json canvas = {{"name", "Canvas"},
                   {"components", {{{"type", "Canvas"}}}},
                   {"children",
                    {{{"name", "Panel"},
                      {"components",
                       {{{"type", "RectTransform"},
                         {"anchorMin", {0, 0}},
                         {"anchorMax", {1, 1}},
                         {"sizeDelta", {0, 0}}},
                        {{"type", "Image"}}}}}}}};
    load(json::object(), json::array({canvas}));
    // The anchors stretch the panel over its whole canvas. Both presses aim at the same point, so
    // they differ only in whether the panel is active.
    touchGround({0, 0, 6});
    EXPECT_FALSE(hero->hasTargetPosition);
    engine->find("Canvas/Panel")->setActive(false);
    touchGround({0, 0, 6});
    EXPECT_TRUE(hero->hasTargetPosition);
}

}  // namespace
