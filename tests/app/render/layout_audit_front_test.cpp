#include "app/render/layout_audit.h"

namespace {

using layout_audit::LayoutAudit;

// The title with its dialogs, the battles menu with its pages, and the end screen.
TEST_P(LayoutAudit, TheTitleTheBattlesMenuAndTheEndScreen) {
    start("Title");
    check("title");
    play("tap Canvas/New campaign");
    ASSERT_TRUE(runUntil("Canvas/Start over/No", 2.0));
    check("title, start a new campaign");
    play("tap Canvas/Start over/No");
    run(0.3);
    play("tap Canvas/Controls");
    ASSERT_TRUE(runUntil("Canvas/Control demos/Close", 2.0));
    check("title, control demos");
    play("tap Canvas/Control demos/Close");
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
        play(std::string("tap ") + page.close);
        ASSERT_TRUE(runUntil(page.open, 2.0)) << page.close;
        run(1.0);
    }

    start("End screen");
    check("end screen");
}

// Each control demo with its camera panel.
TEST_P(LayoutAudit, TheControlDemos) {
    for (const char* scene :
         {"demo", "1.AxisMouseScene", "2.AxisTopDownMouseScene", "3.AxisScene", "4.AxisTurnScene",
          "5.MobileAxisMouseScene", "6.MobileAxisTurnScene"}) {
        start(scene);
        run(0.5);
        check(std::string("control demo ") + scene);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutAudit, ::testing::ValuesIn(layout_audit::kScreens),
                         layout_audit::screenName);

}  // namespace
