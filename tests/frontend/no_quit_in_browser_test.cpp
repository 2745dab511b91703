#include <gtest/gtest.h>

#include "frontend/menu_start.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/widgets/phone_rect.h"
#include "platform/widgets/rect_transform.h"

using namespace platform;

namespace {

struct TitleRow {
    bool quitShown;
    float optionsX;           // the desktop layout
    float optionsLandscapeX;  // a phone lying down: the row of two
    float optionsPortraitX;   // a phone standing up: a column, left as it is
};

TitleRow loadTitle(bool canQuit) {
    EngineConfig config;
    config.storeInMemory = true;
    config.canQuit = canQuit;
    Engine engine(config);
    engine.loadScene("Title");
    engine.step(1.0f / 60);
    Object* quit = engine.find("Canvas/Quit");
    Object* options = engine.find("Canvas/Options");
    EXPECT_TRUE(quit && options);
    TitleRow row{quit->activeSelf(), options->getComponent<RectTransform>()->anchoredPosition.x, 0,
                 0};
    for (PhoneRect* phone : options->getComponents<PhoneRect>()) {
        (phone->orientation == PhoneOrientation::Portrait ? row.optionsPortraitX
                                                          : row.optionsLandscapeX) =
            phone->anchoredPosition.x;
    }
    return row;
}

}  // namespace

TEST(NoQuitInBrowser, TheTitleLeavesQuitOutAndCentresOptionsWhereTheyStoodSideBySide) {
    TitleRow desktop = loadTitle(true);
    EXPECT_TRUE(desktop.quitShown);
    EXPECT_LT(desktop.optionsX, 0);
    EXPECT_LT(desktop.optionsLandscapeX, 0);

    TitleRow browser = loadTitle(false);
    EXPECT_FALSE(browser.quitShown);
    EXPECT_FLOAT_EQ(browser.optionsX, 0);
    EXPECT_FLOAT_EQ(browser.optionsLandscapeX, 0);
    EXPECT_FLOAT_EQ(browser.optionsPortraitX, desktop.optionsPortraitX);
}

TEST(NoQuitInBrowser, AQuitAskedForByThePlayerIsOnlyLogged) {
    for (bool canQuit : {true, false}) {
        EngineConfig config;
        config.storeInMemory = true;
        config.canQuit = canQuit;
        Engine engine(config);
        engine.loadScene("Title");
        engine.step(1.0f / 60);
        auto* door = engine.find("Front door")->getComponent<MenuStart>();
        ASSERT_TRUE(door);
        ASSERT_TRUE(callOperation(*door, "quit", Argument{}));
        EXPECT_EQ(engine.quitRequested(), canQuit) << "canQuit " << canQuit;
    }
}
