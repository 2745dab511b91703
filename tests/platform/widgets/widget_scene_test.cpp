#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.h"
#include "platform/core/input_script.h"
#include "platform/core/log.h"
#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/grid_layout.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/widget_system.h"
#include "support/temp_content.h"

using namespace platform;

namespace widgets_test {

// What the buttons of the test scene call.
class Counter : public Behaviour {
    REALM_BEHAVIOUR(Counter)
public:
    int clicks = 0;
    int added = 0;
    void Click() { ++clicks; }
    void Add(int amount) { added += amount; }
};

// The scene text refers to this type and its operations by string, so the names given here must
// match the "type" and "operation" values in the JSON. Renaming one side alone would leave the
// buttons' bindings without a match.
REALM_DESCRIBE(Counter) {
    type.field("clicks", &Counter::clicks);
    type.operation("Click", &Counter::Click).operation("Add", &Counter::Add);
}

// A game's own button type: still a button to the interface.
class CountingButton : public Button {
    REALM_BEHAVIOUR(CountingButton)
public:
    int presses = 0;
    // Counts the call first, then hands over to Button::click and returns its answer, so the press
    // is counted whatever the base class decides and the caller still gets the base result.
    bool click() override {
        ++presses;
        return Button::click();
    }
};

// The field presses is not described here, so the test reads it straight from the C++ object.
REALM_DESCRIBE(CountingButton) {
    describeControl(type);
}

}  // namespace widgets_test

using widgets_test::Counter;
using widgets_test::CountingButton;

namespace {

// A 1920x1080 canvas on the default 1920x1080 screen: Play at the centre (860..1060 x 490..590),
// a disabled Quit below it, a bar with a fill in the top-left corner.
const char* kInterfaceScene = R"({"objects": [
  {"name": "Kingdom", "components": [{"type": "Counter"}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1920, 1080]}],
   "children": [
    {"name": "Panel",
     "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
     "children": [
      {"name": "Play",
       "components": [
        {"type": "RectTransform", "sizeDelta": [200, 100]},
        {"type": "Image", "color": "#806040"},
        {"type": "Button", "onClick": [{"target": "Kingdom", "operation": "Click"},
                                       {"target": "Kingdom", "operation": "Add", "argument": 5}]}],
       "children": [
        {"name": "Caption",
         "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Label", "text": "Play", "alignment": 4}]}]},
      {"name": "Quit",
       "components": [
        {"type": "RectTransform", "anchoredPosition": [0, -200], "sizeDelta": [200, 100]},
        {"type": "Button", "interactable": false,
         "onClick": [{"target": "Kingdom", "operation": "Click"}]}]},
      {"name": "Bar",
       "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
         "sizeDelta": [400, 40]},
        {"type": "Slider", "maxValue": 100, "value": 25, "interactable": false, "fill": "./Fill"}],
       "children": [
        {"name": "Fill",
         "components": [{"type": "RectTransform", "sizeDelta": [0, 0]},
                        {"type": "Image", "color": [0.2, 0.8, 0.2]}]}]}]}]}]})";

// Gives each test its own content, engine and freshly loaded scene, so clicks or objects changed
// in one test cannot leak into the next.
class WidgetScene : public ::testing::Test {
protected:
    void SetUp() override {
        log::silencePrinter();
        content.sceneText("Main", kInterfaceScene);
        engine = content.engine();
        engine->loadScene("Main");
        // One step comes before the checks and the tests, so they start from a scene that has
        // already run a frame. A failed ASSERT in SetUp keeps the test body from running, which
        // spares the tests a null check on counter.
        engine->step(1.0f / 60);
        ASSERT_EQ(engine->activeSceneName(), "Main");
        counter = engine->findFirst<Counter>();
        ASSERT_NE(counter, nullptr);
    }

    // Plays one frame of mouse input. The position and the three button flags are all rewritten on
    // every call, so nothing from the previous call is carried over. Held follows down: a press
    // frame has it set, a release frame has it clear, and passing true for both describes a press
    // and release inside one frame.
    void mouse(Vec2 at, bool down, bool up) {
        InputState& state = engine->input().mutableState();
        state.mousePresent = true;
        state.mousePosition = at;
        state.mouseDown[0] = down;
        state.mouseUp[0] = up;
        state.mouseHeld[0] = down;
        engine->step(1.0f / 60);
    }

    // Plays one frame with a single finger. The id stays 0, so successive calls describe the same
    // finger moving through its phases. The list is emptied after the step, otherwise the touch
    // would still be in the state when a later step is made for another reason.
    void touch(Vec2 at, TouchPhase phase) {
        InputState& state = engine->input().mutableState();
        state.touches = {Touch{.fingerId = 0, .position = at, .phase = phase}};
        engine->step(1.0f / 60);
        state.touches.clear();
    }

    // Members are destroyed in reverse order, so the engine goes before the content it was made
    // from. The counter is a plain pointer to a component inside the engine's scene and must not
    // be used after the engine is gone.
    testing_support::TestContent content;
    std::unique_ptr<Engine> engine;
    Counter* counter = nullptr;
};

// Points for the 1920x1080 screen. Play's centre is the screen centre. Quit sits 200 lower, at
// 290..390 vertically, so 340 is its middle. The point beside them lies inside the stretched
// Panel, which has only a rectangle and shows nothing, so it counts as free space.
const Vec2 kOnPlay{960, 540};
const Vec2 kOnQuit{960, 340};
const Vec2 kBeside{300, 540};

}  // namespace

TEST_F(WidgetScene, MouseClickCallsContentBindingsThenCodeListeners) {
    std::vector<int> order;
    // The listener captures order and counter by reference and runs during the engine's step. It
    // stores the click total it finds: a 1 means the scene's bindings had already run, a 0 would
    // mean the code listener came first.
    engine->find("Canvas/Panel/Play")->getComponent<Button>()->addClickListener([&] {
        order.push_back(counter->clicks);  // the bindings ran first
    });
    mouse(kOnPlay, true, false);
    EXPECT_EQ(counter->clicks, 0) << "a press alone is no click";
    mouse(kOnPlay, false, true);
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(counter->added, 5);
    EXPECT_EQ(order, (std::vector<int>{1}));
    // The order list is checked before this click because the listener would add a second entry to
    // it.
    mouse(kOnPlay, true, true);  // pressed and released within one frame
    EXPECT_EQ(counter->clicks, 2);
}

// A tap needs Began and Ended from the same finger. The total reaches 1 with the first pair and
// must stay there: the second touch is cancelled, and the last pair lands on Quit, whose binding
// would also have raised the total.
TEST_F(WidgetScene, FirstTouchTapsAndDisabledButtonsIgnoreIt) {
    touch(kOnPlay, TouchPhase::Began);
    touch(kOnPlay, TouchPhase::Ended);
    EXPECT_EQ(counter->clicks, 1);
    touch(kOnPlay, TouchPhase::Began);
    touch(kOnPlay, TouchPhase::Canceled);  // the system took the touch: no click
    touch(kOnQuit, TouchPhase::Began);
    touch(kOnQuit, TouchPhase::Ended);
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(WidgetScene, PressControlByPathActsAsAClickOrRefusesWithAWarning) {
    LogCapture capture;
    EXPECT_TRUE(pressControl(*engine, "Canvas/Panel/Play"));
    EXPECT_TRUE(engine->pressControl("Canvas/Panel/Play"));  // the hook input scripts use
    EXPECT_EQ(counter->clicks, 2);
    struct Case {
        const char* path;
        const char* warning;
    };
    const Case refused[] = {{"Canvas/Panel/Quit", "disabled"},
                            {"Canvas/Panel/Nowhere", "no such object"},
                            {"Canvas/Panel", "no button"}};
    // Each refusal must return false and leave a warning that gives the reason and the path, so
    // that a mistyped path in a script can be traced from the log.
    for (const Case& c : refused) {
        EXPECT_FALSE(pressControl(*engine, c.path)) << c.path;
        EXPECT_TRUE(capture.contains(LogLevel::Warning, c.warning)) << c.path;
        EXPECT_TRUE(capture.contains(c.path)) << c.path;
    }
    // Only the parent is switched off. Play itself is untouched, so the refusal shows that the
    // state of the objects above a control counts too. The total stays at the 2 from the accepted
    // presses.
    engine->find("Canvas/Panel")->setActive(false);
    EXPECT_FALSE(pressControl(*engine, "Canvas/Panel/Play"));
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "inactive"));
    EXPECT_EQ(counter->clicks, 2);
}

TEST_F(WidgetScene, PointerOverInterfaceAnswersFromShownWidgets) {
    EXPECT_TRUE(pointerOverInterface(*engine, kOnPlay));
    EXPECT_FALSE(pointerOverInterface(*engine, kBeside));
    // Moves the pointer without touching a button, because the call without a point asks about the
    // current mouse position.
    mouse(kOnPlay, false, false);
    EXPECT_TRUE(pointerOverInterface(*engine));
    engine->find("Canvas")->setActive(false);
    EXPECT_FALSE(pointerOverInterface(*engine, kOnPlay));
    engine->find("Canvas")->setActive(true);
    // The button, its image and the caption stretched across it all lie at this point. They are
    // all taken out of the pointer's way before the question is asked again, since one left in
    // could still answer yes.
    engine->find("Canvas/Panel/Play")->getComponent<Button>()->setEnabled(false);
    engine->find("Canvas/Panel/Play")->getComponent<Image>()->raycastTarget = false;
    engine->find("Canvas/Panel/Play/Caption")->getComponent<Label>()->raycastTarget = false;
    EXPECT_FALSE(pointerOverInterface(*engine, kOnPlay));
}

// The search for canvases is kept between frames: one created, moved under another canvas or
// removed while the scene runs must still be seen at once.
TEST_F(WidgetScene, CanvasesMadeMovedOrRemovedAtRunTimeAreSeenAtOnce) {
    // With the offset added the point is (360, 940). The Bar covers only heights 1040..1080, so
    // nothing is there at first. The new Box hangs from the top-left corner, spans 0..600 by
    // 880..1080 and therefore contains it.
    const Vec2 kCorner{60, 1040};
    EXPECT_FALSE(pointerOverInterface(*engine, kCorner + Vec2{300, -100}));
    Object& extra = engine->createObject("Extra");
    extra.addComponent<Canvas>();
    Object& box = engine->createObject("Box");
    box.setParent(&extra);
    auto& rect = box.addComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
    rect.sizeDelta = {600, 200};
    box.addComponent<Image>();
    EXPECT_TRUE(pointerOverInterface(*engine, kCorner + Vec2{300, -100}));

    // Under the scene's canvas it belongs to that tree: the same nodes, not a second root more.
    WidgetSystem& widgets = *engine->system<WidgetSystem>();
    // Counted while Extra is a root of its own. Listing it both as a root and as a child would
    // raise the count after the move, and losing it would lower the count.
    size_t asRoot = widgets.refresh().nodes.size();
    extra.setParent(engine->find("Canvas"), false);
    EXPECT_EQ(widgets.refresh().nodes.size(), asRoot);
    extra.setParent(nullptr, false);
    EXPECT_EQ(widgets.refresh().nodes.size(), asRoot);

    engine->remove(&extra);
    // The answer is asked only after a step, so this does not promise that a removed object
    // disappears within the same frame.
    engine->step(1.0f / 60);
    EXPECT_FALSE(pointerOverInterface(*engine, kCorner + Vec2{300, -100}));
}

// The laid-out interface is kept between asks: whatever a behaviour changed earlier in the
// frame, a pointer test after it sees the interface as it stands now.
TEST_F(WidgetScene, PointerTestsSeeChangesMadeEarlierInTheSameFrame) {
    engine->find("Canvas/Panel")->setActive(false);
    Object& wrap = engine->createObject("Wrap");  // a canvas below an object with none
    Object& overlay = engine->createObject("Overlay", &wrap);
    overlay.addComponent<Canvas>();
    Object& grid = engine->createObject("Grid", &overlay);
    auto& gridRect = grid.addComponent<RectTransform>();
    gridRect.anchorMin = {0, 0};
    gridRect.anchorMax = {1, 1};
    gridRect.sizeDelta = {0, 0};
    auto& cells = grid.addComponent<GridLayout>();
    cells.childAlignment = Alignment::MiddleCenter;  // one cell: 910..1010 across
    Object& tile = engine->createObject("Tile", &grid);
    tile.addComponent<RectTransform>();
    tile.addComponent<Image>();
    Object& hidden = engine->createObject("Hidden", &overlay);
    auto& hiddenRect = hidden.addComponent<RectTransform>();
    hiddenRect.anchorMin = hiddenRect.anchorMax = hiddenRect.pivot = {0, 0};
    hiddenRect.sizeDelta = {100, 100};
    auto& hiddenImage = hidden.addComponent<Image>();
    hidden.setActive(false);
    engine->step(1.0f / 60);

    const Vec2 kTileRight{1000, 540};
    const Vec2 kTileLeft{870, 540};
    const Vec2 kLowerLeft{50, 50};
    // The table below starts from this state, so a wrong start ends the test instead of failing
    // every row.
    ASSERT_TRUE(pointerOverInterface(*engine, kTileRight));
    ASSERT_FALSE(pointerOverInterface(*engine, kLowerLeft));
    struct Change {
        const char* what;
        std::function<void()> make;
        Vec2 point;
        bool over;
    };
    // The rows run in order and each builds on the ones before. There is no step between them, so
    // a stale layout would show up as a wrong answer. With one cell the tile spans 910..1010 and
    // holds x = 1000. With two it moves to 860..960, which frees 1000 and takes in 870; the new
    // Gap has no image to be hit.
    const Change changes[] = {
        {"a panel shown", [&] { hidden.setActive(true); }, kLowerLeft, true},
        {"its image switched off", [&] { hiddenImage.setEnabled(false); }, kLowerLeft, false},
        {"its image switched on", [&] { hiddenImage.setEnabled(true); }, kLowerLeft, true},
        {"its rectangle moved",
         [&] {
             // The rectangle goes from 0..100 to 200..300 across, which leaves the point at x = 50
             // outside.
             hiddenRect.anchoredPosition = {200, 0};
         },
         kLowerLeft, false},
        {"an empty object made in the grid: two cells now, 860..1060",
         [&] { engine->createObject("Gap", &grid); }, kTileRight, false},
        {"the grid's tile now in the first cell", [] {}, kTileLeft, true},
        {"an object above the canvas switched off", [&] { wrap.setActive(false); }, kTileLeft,
         false},
        {"and on again", [&] { wrap.setActive(true); }, kTileLeft, true},
    };
    for (const Change& change : changes) {
        change.make();
        EXPECT_EQ(pointerOverInterface(*engine, change.point), change.over) << change.what;
    }
    // A canvas drawn later covers the earlier ones: the sort order decides at once.
    WidgetSystem& widgets = *engine->system<WidgetSystem>();
    // The scene's canvas sets no sort order. A value of -1 brings the overlay to the front of the
    // node list and 1 takes it away from there, so the list runs from the canvas drawn first to
    // the one drawn last.
    overlay.getComponent<Canvas>()->sortOrder = -1;
    EXPECT_EQ(widgets.refresh().nodes.front().canvas, overlay.getComponent<Canvas>());
    overlay.getComponent<Canvas>()->sortOrder = 1;
    EXPECT_NE(widgets.refresh().nodes.front().canvas, overlay.getComponent<Canvas>());
}

// The rectangles read as left, bottom, width, height. The fill's width is the value's share of the
// bar: 25 of 100 on a 400 wide bar gives 100, and its bottom edge is 1080 - 40 = 1040.
TEST_F(WidgetScene, RectanglesAndTheBarFillFollowTheScreenAndTheValue) {
    auto* play = engine->find("Canvas/Panel/Play")->getComponent<RectTransform>();
    EXPECT_EQ(play->screenRect(), (ScreenRect{860, 490, 200, 100}));
    auto* fill = engine->find("Canvas/Panel/Bar/Fill")->getComponent<RectTransform>();
    EXPECT_EQ(fill->screenRect(), (ScreenRect{0, 1040, 100, 40}));

    // Both changes act on the fill at once: 50 of 100 makes it 200 units wide, and half size turns
    // that into 100 pixels. The width matches the earlier one by coincidence, while the height
    // drops from 40 to 20.
    engine->find("Canvas/Panel/Bar")->getComponent<Slider>()->setValue(50);
    InputState& state = engine->input().mutableState();
    state.screenWidth = 960;  // half the reference width: everything at half size
    state.screenHeight = 540;
    engine->step(1.0f / 60);
    EXPECT_EQ(play->screenRect(), (ScreenRect{430, 245, 100, 50}));
    EXPECT_EQ(fill->screenRect(), (ScreenRect{0, 520, 100, 20}));
}

// A hidden panel is laid out with the rest when the screen changes, and when it shows, at the
// place its fields give then, however they were moved while it was hidden.
TEST_F(WidgetScene, AHiddenPanelFollowsTheScreenAndShowsWhereItWasMoved) {
    Object* panel = engine->find("Canvas/Panel");
    auto* play = engine->find("Canvas/Panel/Play")->getComponent<RectTransform>();
    panel->setActive(false);
    engine->step(1.0f / 60);
    play->anchoredPosition.x += 100;
    InputState& state = engine->input().mutableState();
    state.screenWidth = 960;
    state.screenHeight = 540;
    engine->step(1.0f / 60);
    EXPECT_EQ(play->screenRect(), (ScreenRect{480, 245, 100, 50}));
    play->anchoredPosition.x += 100;
    engine->step(1.0f / 60);
    panel->setActive(true);
    engine->step(1.0f / 60);
    EXPECT_EQ(play->screenRect(), (ScreenRect{530, 245, 100, 50}));
}

// Three lines reach Play, by touch, by mouse and by path, which gives 3 clicks. The press on Quit
// must be reported as an error with its path, and the last tap lands on free space.
TEST_F(WidgetScene, InputScriptTapsClicksAndPressesReachTheButton) {
    std::string error;
    auto steps = ScriptedInput::parse(
        "0.1 tap 960 540\n"
        "0.3 click 960 540\n"
        "0.5 press Canvas/Panel/Play\n"
        "0.7 press Canvas/Panel/Quit\n"
        "0.9 tap 300 540\n",
        "widgets.script", error);
    ASSERT_TRUE(steps) << error;
    ScriptedInput script(*engine, *steps, "widgets.script");
    engine->setInputSource(&script);
    LogCapture capture;
    // Runs past the last entry at 0.9 seconds so that the whole script is played.
    engine->run(1.2);
    // The script is a local object while the engine lives on in the fixture, so the engine must
    // let go of it before this function ends.
    engine->setInputSource(nullptr);
    EXPECT_EQ(counter->clicks, 3);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "Canvas/Panel/Quit"));
}

// Checks that hit testing finds a derived button and calls its override. Press and release fall in
// one frame over the centre of the 200x100 control, so exactly one click is expected.
TEST(WidgetTypes, AGameTypeBuiltOnAButtonTakesClicks) {
    log::silencePrinter();
    testing_support::TestContent content;
    content.sceneText("Main", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Mine", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]},
                                        {"type": "CountingButton"}]}]}]})");
    auto engine = content.engine();
    engine->loadScene("Main");
    engine->step(1.0f / 60);
    InputState& state = engine->input().mutableState();
    state.mousePresent = true;
    state.mousePosition = {960, 540};
    state.mouseDown[0] = state.mouseUp[0] = true;
    engine->step(1.0f / 60);
    EXPECT_EQ(engine->findFirst<CountingButton>()->presses, 1);
}
