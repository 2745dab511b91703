#include <gtest/gtest.h>

#include "platform/render/pixel_image.h"
#include "support/run_realm.h"
#include "support/temp_content.h"

using testing_support::runRealm;

// `run --render --screenshot` draws the demo scene offscreen: the top bar, the green ground and
// the panel are where the content puts them.
TEST(Screenshot, TheWidgetsDemoIsDrawnWhereTheContentSays) {
    testing_support::TempFolder folder;
    auto shot = folder.path() / "demo.png";
    int code = 0;
    std::string out = runRealm("run --scene widgets_demo --seconds 0.5 --render --data " +
                                   folder.path().string() + " --screenshot " + shot.string(),
                               code);
    ASSERT_EQ(code, 0) << out;
    platform::PixelImage image;
    std::string error;
    ASSERT_TRUE(platform::loadImageFile(shot.string(), image, error)) << error;
    ASSERT_EQ(image.width, 1920);
    ASSERT_EQ(image.height, 1080);
    platform::Color bar = image.pixelAtScreen(960, 1070);  // the dark top bar
    EXPECT_LT(bar.r + bar.g + bar.b, 0.8f);
    platform::Color ground = image.pixelAtScreen(1500, 200);  // grass below the horizon
    EXPECT_GT(ground.g, ground.r);
    EXPECT_GT(ground.g, ground.b);
    platform::Color panel = image.pixelAtScreen(80, 300);  // the light treasury panel
    EXPECT_GT(panel.r + panel.g + panel.b, 2.4f);
}
