#include <gtest/gtest.h>

#include "battle/cam_joystick.h"
#include "platform/core/engine.h"
#include "platform/widgets/image.h"
#include "support/scene_player.h"
#include "support/temp_content.h"

namespace {

using nlohmann::json;

json rect(json anchor, json size) {
    return {{"type", "RectTransform"}, {"anchorMin", anchor},        {"anchorMax", anchor},
            {"pivot", {0.5, 0.5}},     {"anchoredPosition", {0, 0}}, {"sizeDelta", size}};
}

}  // namespace

// The stick hides and takes no finger while a panel it yields to lies over it, and comes back
// when the panel goes; a panel elsewhere on the screen leaves it alone.
TEST(CamJoystick, StepsAsideWhileAPanelItYieldsToLiesOverIt) {
    testing_support::TestContent content;
    content.setScenes({"Field"});
    json stick = {{"name", "Stick"},
                  {"components",
                   {rect({0.9, 0.5}, {150, 150}),
                    {{"type", "Image"}},
                    {{"type", "CamJoystick"},
                     {"cameraObject", "Camera"},
                     {"yieldTo", {"Canvas/Over", "Canvas/Aside"}}}}}};
    content.scene(
        "Field",
        {{{"name", "Camera"}, {"position", {0, 10, 0}}},
         {{"name", "Canvas"},
          {"components", {{{"type", "Canvas"}}}},
          {"children",
           {stick,
            {{"name", "Over"}, {"components", {rect({0.9, 0.5}, {400, 400}), {{"type", "Image"}}}}},
            {{"name", "Aside"},
             {"components", {rect({0.1, 0.5}, {200, 200}), {{"type", "Image"}}}}}}}}});
    auto engine = content.engine();
    testing_support::ScenePlayer player(*engine);
    engine->loadScene("Field");
    engine->step(1.0f / 60);
    auto* image = engine->find("Canvas/Stick")->getComponent<platform::Image>();
    auto* joystick = engine->findFirst<battle::CamJoystick>();
    platform::Object* camera = engine->find("Camera");
    const platform::Vec3 start = camera->transform().position();

    // The panel over the stick: hidden, and a drag on it moves nothing.
    EXPECT_FALSE(image->enabled());
    player.play("touch-down 0 1728 540");
    engine->step(1.0f / 60);
    player.play("touch-move 0 1790 540");
    engine->run(0.3);
    EXPECT_EQ(joystick->direction().x, 0);
    EXPECT_EQ(camera->transform().position().x, start.x);
    player.play("touch-up 0");
    engine->step(1.0f / 60);

    // Only the panel at the other side left: the stick is back and drives the camera.
    engine->find("Canvas/Over")->setActive(false);
    engine->step(1.0f / 60);
    EXPECT_TRUE(image->enabled());
    player.play("touch-down 0 1728 540");
    engine->step(1.0f / 60);
    player.play("touch-move 0 1790 540");
    engine->run(0.3);
    EXPECT_GT(joystick->direction().x, 0.5f);
    EXPECT_NE(camera->transform().position().x, start.x);
}
