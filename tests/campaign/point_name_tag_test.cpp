#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "campaign/point_name_tag.h"
#include "platform/core/engine.h"
#include "platform/widgets/label.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/widget_system.h"
#include "support/scene_player.h"
#include "support/temp_content.h"

namespace {

struct MapScreen {
    const char* name;
    int width, height;  // pixels
    float density;
    bool mobile;
};

}  // namespace

TEST(PointNameTag, TheFirstPointsNameShowsOverItBelowTheTopBarOnAPhoneAndADesktop) {
    // At the start the player is sent to Brookford, just below the top bar: its name must be
    // over the village, not under the bar, and where the village is on a phone's dense screen.
    const MapScreen screens[] = {{"phone lying down", 1688, 780, 2, true},
                                 {"desktop", 1280, 720, 1, false}};
    for (const MapScreen& screen : screens) {
        testing_support::TempFolder data;
        platform::EngineConfig config;
        config.dataFolder = data.path();
        config.mobileLayout = screen.mobile;
        config.screenDensity = screen.density;
        platform::Engine engine(config);
        testing_support::ScenePlayer player(engine);
        player.play("screen " + std::to_string(screen.width) + " " + std::to_string(screen.height));
        engine.loadScene("Campaing");
        engine.run(1.0);
        engine.system<platform::WidgetSystem>()->refresh();
        platform::Object* tag = engine.find("Canvas/Point names/Brookford");
        platform::Object* bar = engine.find("Canvas/Top bar");
        platform::Object* point = engine.find("Territory/Brookford");
        ASSERT_TRUE(tag && bar && point) << screen.name;
        ASSERT_TRUE(tag->getComponent<platform::Label>()->enabled()) << screen.name;
        platform::ScreenRect name = tag->getComponent<platform::RectTransform>()->screenRect();
        platform::ScreenRect top = bar->getComponent<platform::RectTransform>()->screenRect();
        std::optional<platform::Vec2> village = engine.worldToScreen(point->transform().position());
        ASSERT_TRUE(village) << screen.name;
        EXPECT_GT(village->y, 0) << screen.name << ": the village shows";
        EXPECT_LT(village->y, top.y) << screen.name << ": below the bar";
        EXPECT_LE(name.yMax(), top.y + 0.5f) << screen.name << ": the name is not under the bar";
        EXPECT_GE(name.y, village->y - name.height - 0.5f) << screen.name;
        // Across, it stands where its height above the village is seen.
        float height = tag->getComponent<PointNameTag>()->height;
        std::optional<platform::Vec2> above =
            engine.worldToScreen(point->transform().position() + platform::Vec3{0, height, 0});
        ASSERT_TRUE(above) << screen.name;
        EXPECT_NEAR(name.center().x, above->x, 1.0f) << screen.name << ": over the village";
        // A point under the bar shows no name there, over the bar's figures.
        int underTheBar = 0;
        for (const platform::ObjectRef& r : engine.find("Canvas/Point names")->children()) {
            const PointNameTag* other = r.get()->getComponent<PointNameTag>();
            std::optional<platform::Vec2> ground =
                engine.worldToScreen(other->point.get()->transform().position());
            if (!ground || ground->y < top.y || ground->y > top.yMax())
                continue;
            ++underTheBar;
            EXPECT_FALSE(r.get()->getComponent<platform::Label>()->enabled())
                << screen.name << ": " << r.get()->name() << " shows under the bar";
        }
        if (screen.mobile) {
            EXPECT_GT(underTheBar, 0) << "the phone's bar hides a point at the start";
        }
        // While nothing moves no name is switched, so the interface is not gathered again.
        const platform::Object* canvas = engine.find("Canvas");
        uint64_t activity = canvas->treeActivity();
        engine.step(1 / 60.0f);
        EXPECT_EQ(canvas->treeActivity(), activity) << screen.name;
    }
}
