#include <gtest/gtest.h>

#include <memory>

#include "frontend/autoplay_campaign.h"
#include "frontend/autoplay_driver.h"
#include "frontend/autoplay_map.h"
#include "platform/core/engine.h"
#include "support/temp_content.h"

// A kill can leave the hero standing in a point with its panel closed, even at its very centre,
// where the panel opens only on the way in again: the autoplay must still reach every point.
TEST(AutoplayRide, ReachesEveryPointFromItsOwnCentreWithItsPanelClosed) {
    testing_support::TempFolder data;
    platform::EngineConfig config;
    config.dataFolder = data.path();
    platform::Engine engine(config);
    engine.loadScene("Campaing");
    engine.step(1.0f / 60);
    AutoplayDriver driver(engine);
    AutoplayMap map(driver);
    autoplay::CampaignView campaign = autoplay::readCampaign(engine);
    ASSERT_GE(campaign.points.size(), 10u);
    for (const autoplay::MapPoint& point : campaign.points) {
        platform::Object* hero = engine.findWithTag("Player");
        ASSERT_NE(hero, nullptr);
        hero->transform().setPosition(point.position + platform::Vec3{0, 0.05f, 0});
        driver.wait(1.0);
        driver.press("Canvas/Point panel/Leave");
        driver.press("Canvas/Point panel/Back");
        driver.wait(0.5);
        EXPECT_TRUE(map.rideTo(point)) << point.name << ": " << driver.failure();
    }
}
