#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/render/layout_audit.h"
#include "controls/camera_ui.h"
#include "controls/mobile_camera_ui.h"
#include "platform/widgets/immediate_gui.h"

namespace {

using layout_audit::LayoutAudit;
using platform::gui::DrawnItem;

// The immediate-mode panels (the control demos' camera panels) as the last interface pass drew
// them: the layout audit sees only the canvases, so their boxes are checked here for what a
// player meets: a toggle or slider under a finger's 48 points, text that does not fit its line,
// lines or controls over each other, a line outside its panel, a panel outside the safe area
// or over a control of the canvases.
std::string immediateFaults(const layout_audit::Screen& screen, platform::WidgetSystem& widgets) {
    std::ostringstream out;
    const float d = screen.density;
    auto points = [&](const platform::gui::PixelRect& r) {
        return std::to_string(static_cast<int>(r.width / d)) + " x " +
               std::to_string(static_cast<int>(r.height / d)) + " points";
    };
    auto inside = [](const platform::gui::PixelRect& a, const platform::gui::PixelRect& b) {
        return a.x >= b.x - 0.5f && a.y >= b.y - 0.5f && a.x + a.width <= b.x + b.width + 0.5f &&
               a.y + a.height <= b.y + b.height + 0.5f;
    };
    auto overlaps = [](const platform::gui::PixelRect& a, const platform::gui::PixelRect& b) {
        return a.x < b.x + b.width - 0.5f && b.x < a.x + a.width - 0.5f &&
               a.y < b.y + b.height - 0.5f && b.y < a.y + a.height - 0.5f;
    };
    const platform::gui::PixelRect safe{screen.safeArea.left * d, screen.safeArea.top * d,
                                        static_cast<float>(screen.pixelWidth()) -
                                            (screen.safeArea.left + screen.safeArea.right) * d,
                                        static_cast<float>(screen.pixelHeight()) -
                                            (screen.safeArea.top + screen.safeArea.bottom) * d};
    const std::vector<DrawnItem>& drawn = platform::gui::lastDrawn();
    auto name = [&](size_t i) {
        return drawn[i].text.empty() ? std::string("a slider")
                                     : "'" + drawn[i].text.substr(0, 30) + "'";
    };
    std::vector<platform::gui::PixelRect> controls;  // the canvases', from the top left
    for (const platform::InterfaceNode& n : widgets.refresh().nodes)
        if (n.shown && n.control())
            controls.push_back({n.screen.x,
                                static_cast<float>(screen.pixelHeight()) - n.screen.yMax(),
                                n.screen.width, n.screen.height});
    if (std::none_of(drawn.begin(), drawn.end(),
                     [](const DrawnItem& item) { return item.kind == DrawnItem::Kind::Box; }))
        out << "no camera panel was drawn\n";
    for (size_t i = 0; i < drawn.size(); ++i) {
        const DrawnItem& item = drawn[i];
        if (item.kind == DrawnItem::Kind::Box) {
            if (!inside(item.rect, safe))
                out << "the camera panel reaches outside the screen or its safe area\n";
            for (const auto& c : controls)
                if (overlaps(item.rect, c))
                    out << "the camera panel lies over a control of the canvas\n";
            continue;
        }
        bool inPanel = false;
        for (const DrawnItem& box : drawn)
            inPanel = inPanel || (box.kind == DrawnItem::Kind::Box && inside(item.rect, box.rect));
        if (!inPanel)
            out << name(i) << " sticks out of its panel\n";
        const bool finger =
            item.kind == DrawnItem::Kind::Toggle || item.kind == DrawnItem::Kind::Slider;
        if (finger && (item.rect.height < 48 * d - 0.5f || item.rect.width < 48 * d - 0.5f))
            out << name(i) << " is " << points(item.rect) << ", under 48 x 48\n";
        if (item.textHeight > item.rect.height + 1)
            out << name(i) << " does not fit its " << points(item.rect) << "\n";
        for (size_t j = i + 1; j < drawn.size(); ++j)
            if (drawn[j].kind != DrawnItem::Kind::Box && overlaps(item.rect, drawn[j].rect))
                out << name(i) << " overlaps " << name(j) << "\n";
    }
    return out.str();
}

// The title with its dialogs, the battles menu with its pages, and the end screen.
TEST_P(LayoutAudit, TheTitleTheBattlesMenuAndTheEndScreen) {
    start("Title");
    check("title");
    play("tap Canvas/New campaign");
    ASSERT_TRUE(runUntil("Canvas/Start over/No", 2.0));
    check("title, start a new campaign");
    // "Keep playing" answers a tap at its centre (a control over it would take it instead).
    play("tap Canvas/Start over/No");
    run(0.3);
    ASSERT_FALSE(shown("Canvas/Start over"));
    play("tap Canvas/Controls");
    ASSERT_TRUE(runUntil("Canvas/Control demos/Close", 2.0));
    check("title, control demos");
    play("tap Canvas/Control demos/Close");
    run(0.3);
    play("tap Canvas/How to play");
    ASSERT_TRUE(runUntil("Canvas/Title help/Close", 2.0));
    check("title, how to play");
    play("tap Canvas/Title help/Close");
    run(0.3);
    play("tap Canvas/Options");
    ASSERT_TRUE(runUntil("Canvas/Options menu/Close", 2.0));
    run(1.0);
    check("title, options");
    play("tap Canvas/Options menu/Close");

    start("Menu");
    check("battles menu");
    struct Page {
        const char* open;
        const char* close;
    };
    for (const Page& page : {Page{"Canvas/Start panel/Options", "Canvas/Options/Close"},
                             Page{"Canvas/Start panel/Choose", "Canvas/Level select/Back"},
                             Page{"Canvas/Start panel/How to play", "Canvas/How to play/Close"},
                             Page{"Canvas/Start panel/Credits", "Canvas/Credits/Close"}}) {
        play(std::string("tap ") + page.open);
        ASSERT_TRUE(runUntil(page.close, 2.0)) << page.open;
        run(1.0);
        check(std::string("battles menu, ") + page.open);
        if (std::string(page.open) == "Canvas/Start panel/Choose") {
            // Every further page of the level select, through its arrow.
            for (int n = 2; shown("Canvas/Level select/Right"); ++n) {
                play("tap Canvas/Level select/Right");
                ASSERT_TRUE(runUntil("Canvas/Level select/Pages/Page " + std::to_string(n), 2.0))
                    << "page " << n;
                run(0.5);
                check("battles menu, level select page " + std::to_string(n));
            }
        }
        play(std::string("tap ") + page.close);
        ASSERT_TRUE(runUntil(page.open, 2.0)) << page.close;
        run(1.0);
    }

    start("End screen");
    check("end screen");
}

// Each control demo with its camera panel, in each camera the panel offers.
TEST_P(LayoutAudit, TheControlDemos) {
    for (const char* scene :
         {"demo", "1.AxisMouseScene", "2.AxisTopDownMouseScene", "3.AxisScene", "4.AxisTurnScene",
          "5.MobileAxisMouseScene", "6.MobileAxisTurnScene"}) {
        start(scene);
        run(0.5);
        auto* widgets = engine->system<platform::WidgetSystem>();
        // The mouse scenes with a choice of camera show a slider for the follow camera only.
        auto* choice = engine->findFirst<CameraUI>();
        if (choice && choice->currScene > CameraUI::kLastSceneWithChoice)
            choice = nullptr;
        ASSERT_TRUE(choice || engine->findFirst<CameraUI>() || engine->findFirst<MobileCameraUI>())
            << scene << " has no camera panel";
        for (int camera : {0, 1}) {
            if (!choice && camera == 1)
                break;
            if (choice) {
                choice->selGridInt = camera;  // as its toggle sets it
                run(0.2);
            }
            const std::string state =
                std::string("control demo ") + scene + ", camera " + std::to_string(camera);
            check(state);
            std::istringstream lines(immediateFaults(GetParam(), *widgets));
            for (std::string line; std::getline(lines, line);)
                faults << state << ": " << line << "\n";
        }
    }
}

// The demos whose camera panels are widgets: the touch one as it opens, the mouse one in each
// camera its buttons choose.
TEST_P(LayoutAudit, TheWidgetCameraDemos) {
    start("8.MobileTouchScene");
    run(0.5);
    check("control demo 8.MobileTouchScene");
    start("7.NavMouseScene");
    run(0.5);
    check("control demo 7.NavMouseScene, free camera");
    play("tap Canvas/Camera panel/Follow");
    run(0.2);
    ASSERT_TRUE(shown("Canvas/Camera panel/Damping"));
    check("control demo 7.NavMouseScene, follow camera");
}

// A finger on a camera panel is the interface's: the world's view of the touches (the sticks'
// and the follow camera's pinch) leaves it out, as it does for a press on a canvas panel.
TEST_P(LayoutAudit, AFingerOnACameraPanelIsTheInterfaces) {
    start("5.MobileAxisMouseScene");
    run(0.5);
    const std::vector<DrawnItem>& drawn = platform::gui::lastDrawn();
    auto box = std::find_if(drawn.begin(), drawn.end(), [](const DrawnItem& item) {
        return item.kind == DrawnItem::Kind::Box;
    });
    ASSERT_NE(box, drawn.end());
    // Its top left corner, inside its padding: no control of the panel lies there.
    const float d = GetParam().density;
    const float x = (box->rect.x + 4) / d;
    const float y = static_cast<float>(GetParam().heightPoints) - (box->rect.y + 4) / d;
    play("tap " + std::to_string(x) + " " + std::to_string(y));
    EXPECT_EQ(engine->input().touchCount(), 0) << "at " << x << ", " << y << " points";
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutAudit, ::testing::ValuesIn(layout_audit::kScreens),
                         layout_audit::screenName);

}  // namespace
