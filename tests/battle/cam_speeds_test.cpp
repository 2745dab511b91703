/*
 * Applies changed game options to a running scene and checks that the camera controller's shared
 * speeds hold them one frame later.
 */
#include <gtest/gtest.h>

#include "battle/cam_controller.h"
#include "platform/core/engine.h"
#include "platform/services/game_options.h"
#include "support/temp_content.h"

// The options menu's camera speeds reach every battle camera from the next frame on.
TEST(CamController, TakesItsFourSpeedsFromTheOptions) {
    testing_support::TestContent content;
    content.setScenes({"Field"});
    content.scene("Field", {{{"name", "Camera"}, {"components", {{{"type", "CamController"}}}}}});
    auto engine = content.engine();
    engine->loadScene("Field");
    engine->step(1.0f / 60);
    platform::GameOptions options;
    options.camMoveSpeed = 21;
    options.camZoomSpeed = 450;
    options.camMouseSensitivity = 90;
    options.camClampAngle = 35;
    engine->system<platform::OptionsSystem>()->apply(options);
    engine->step(1.0f / 60);
    EXPECT_FLOAT_EQ(battle::CamController::movespeed, 21);
    EXPECT_FLOAT_EQ(battle::CamController::zoomSpeed, 450);
    EXPECT_FLOAT_EQ(battle::CamController::mouseSensitivity, 90);
    EXPECT_FLOAT_EQ(battle::CamController::clampAngle, 35);
    // The speeds are static and outlive this engine. Applying default options and stepping once
    // more puts them back, or later tests in the same process would start with 21 and 450.
    engine->system<platform::OptionsSystem>()->apply(platform::GameOptions{});
    engine->step(1.0f / 60);
}
