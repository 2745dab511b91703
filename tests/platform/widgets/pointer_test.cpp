/*
 * Checks how an interface tree is laid out in screen pixels and how pointer input finds its way to
 * the controls, with no window or drawing involved. The tests add nodes that point at widgets they
 * own, call layout to work out the screen rectangles, then feed a router positions with a held
 * flag and read the widgets back. A press and its release are separate updates, and the router
 * remembers the pressed control between them. Where a test switches a node's active flag, it lays
 * the frame out again before the next pointer update.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/widgets/interface_frame.h"
#include "platform/widgets/pointer_router.h"

using namespace platform;

namespace {

// A 1920x1080 canvas shown on a 960x540 screen (scale 0.5) holding a panel with two buttons
// side by side, each with a label child, and a cover image over the second button's right half.
struct Scene {
    // The frame's nodes point at these members and the click listeners capture this, so a Scene
    // has to stay where it was built; a copy would still refer to the first object.
    Canvas canvas;
    RectTransform panelRect, playRect, playLabelRect, quitRect, quitLabelRect, coverRect;
    Image panelImage, playImage, quitImage, coverImage;
    Label playLabel, quitLabel;
    Button play, quit;
    InterfaceFrame frame;
    PointerRouter router;
    int clicksPlay = 0, clicksQuit = 0;
    // Indices into frame.nodes as returned by add, not the .id values: the play button has id 3
    // but is the third node added, so its index is 2.
    int panel = -1, playNode = -1, quitNode = -1, cover = -1;

    Scene() {
        panelRect.stretchToParent();
        playRect.anchoredPosition = {-200, 0};  // centred at (760, 540) units
        playRect.sizeDelta = {300, 100};
        quitRect.anchoredPosition = {200, 0};  // centred at (1160, 540) units
        quitRect.sizeDelta = {300, 100};
        playLabelRect.stretchToParent();
        quitLabelRect.stretchToParent();
        // Centred at 1260 units, so it spans 1210 to 1310, or pixels 605 to 655. The quit button
        // spans pixels 505 to 655, which leaves x = 560 clear of the cover.
        coverRect.anchoredPosition = {300, 0};
        coverRect.sizeDelta = {100, 100};
        play.addClickListener([this] { ++clicksPlay; });
        quit.addClickListener([this] { ++clicksQuit; });

        // Parents go in before their children because a child needs the index add returned. The
        // order among siblings matters too: the cover is added last so that it lies above the quit
        // button.
        int root = frame.add({.id = 1, .canvas = &canvas});
        panel = frame.add({.id = 2, .parent = root, .rect = &panelRect, .image = &panelImage});
        playNode = frame.add(
            {.id = 3, .parent = panel, .rect = &playRect, .image = &playImage, .button = &play});
        frame.add({.id = 4, .parent = playNode, .rect = &playLabelRect, .label = &playLabel});
        quitNode = frame.add(
            {.id = 5, .parent = panel, .rect = &quitRect, .image = &quitImage, .button = &quit});
        frame.add({.id = 6, .parent = quitNode, .rect = &quitLabelRect, .label = &quitLabel});
        cover = frame.add({.id = 7, .parent = panel, .rect = &coverRect, .image = &coverImage});
        // Must follow the last add, since the router looks for targets among the rectangles worked
        // out here.
        frame.layout({960, 540});
    }

    // Both updates are needed: the first starts the press, the second releases it at the same
    // point and so completes the click.
    void tap(Vec2 p) {
        router.update(frame, p, true);
        router.update(frame, p, false);
    }
};

const Vec2 kOnPlay{380, 270};   // screen pixels: (760, 540) units
const Vec2 kOnQuit{560, 270};   // the left part of the quit button
const Vec2 kOnCover{620, 270};  // the cover image over the quit button's right half
// In units (200, 200): inside the stretched panel, but left of and below the play button, which
// starts at pixel (305, 245).
const Vec2 kOnPanelOnly{100, 100};

}  // namespace

TEST(InterfaceFrame, LaysOutTheTreeInScreenPixels) {
    Scene s;
    // 300x100 units around (760, 540) start at (610, 490); halved, that gives (305, 245) and a
    // size of 150x50.
    EXPECT_EQ(s.frame.nodes[static_cast<size_t>(s.playNode)].screen,
              (ScreenRect{305, 245, 150, 50}));
    // The label was added straight after its button, so it has the next index, and stretching
    // gives it the button's own rectangle.
    EXPECT_EQ(s.frame.nodes[static_cast<size_t>(s.playNode) + 1].screen,
              (ScreenRect{305, 245, 150, 50}));
    EXPECT_EQ(s.frame.nodes[static_cast<size_t>(s.playNode)].scale, 0.5f);
}

// The label covers the whole button and lies above it, so a press there has to reach the control
// of the label's parent.
TEST(PointerRouter, ClickReachesTheButtonUnderItsLabel) {
    Scene s;
    s.tap(kOnPlay);
    EXPECT_EQ(s.clicksPlay, 1);
    EXPECT_EQ(s.clicksQuit, 0);
    s.tap(kOnQuit);
    EXPECT_EQ(s.clicksQuit, 1);
}

TEST(PointerRouter, TopMostTargetTakesThePress) {
    Scene s;
    s.tap(kOnCover);  // the cover is later in sibling order, so on top, and has no control
    EXPECT_EQ(s.clicksQuit, 0);
    // No new layout is needed for this, because rectangles do not change; the next press already
    // sees the flag.
    s.coverImage.raycastTarget = false;  // now the press passes through to the button
    s.tap(kOnCover);
    EXPECT_EQ(s.clicksQuit, 1);
}

TEST(PointerRouter, AClickNeedsPressAndReleaseOnTheSameButton) {
    Scene s;
    s.router.update(s.frame, kOnPlay, true);
    EXPECT_TRUE(s.play.pressed());
    // The release lands on another button, so neither is clicked, and the play button must still
    // lose its pressed state.
    s.router.update(s.frame, kOnQuit, false);
    EXPECT_EQ(s.clicksPlay + s.clicksQuit, 0);
    EXPECT_FALSE(s.play.pressed());
    // Sliding off and back on before the release still clicks.
    s.router.update(s.frame, kOnPlay, true);
    // The button is still held, so this is a drag and not a release; the press stays with the play
    // button while the pointer is elsewhere.
    s.router.update(s.frame, kOnPanelOnly, true);
    s.router.update(s.frame, kOnPlay, false);
    EXPECT_EQ(s.clicksPlay, 1);
}

TEST(PointerRouter, DisabledAndHiddenButtonsTakeNoClick) {
    Scene s;
    s.play.interactable = false;
    s.tap(kOnPlay);
    EXPECT_EQ(s.clicksPlay, 0);
    // Enabled again so that the hidden panel alone accounts for the missing click below.
    s.play.interactable = true;
    s.frame.nodes[static_cast<size_t>(s.panel)].active = false;  // hides everything below it
    // The panel's flag reaches the nodes under it through layout.
    s.frame.layout({960, 540});
    s.tap(kOnPlay);
    EXPECT_EQ(s.clicksPlay, 0);
    EXPECT_FALSE(s.frame.pointerOverInterface(kOnPlay));
}

TEST(PointerRouter, ReleaseAfterTheButtonWentAwayDoesNothing) {
    Scene s;
    s.router.update(s.frame, kOnPlay, true);
    // The button vanishes while the router still has it as the pressed control. The release must
    // then clear the pressed state without clicking, or the button would come back looking held
    // down.
    s.frame.nodes[static_cast<size_t>(s.playNode)].active = false;
    s.frame.layout({960, 540});
    s.router.update(s.frame, kOnPlay, false);
    EXPECT_EQ(s.clicksPlay, 0);
    EXPECT_FALSE(s.play.pressed());
}

TEST(PointerRouter, HoverTintFollowsThePointer) {
    Scene s;
    // A held flag of false with no press before it is plain movement, which changes the hover
    // only.
    s.router.update(s.frame, kOnPlay, false);
    EXPECT_TRUE(s.play.hovered());
    s.router.update(s.frame, kOnQuit, false);
    EXPECT_FALSE(s.play.hovered());
    EXPECT_TRUE(s.quit.hovered());
    // Leaving takes no position: it ends the hover without moving it to another control.
    s.router.leave(s.frame);
    EXPECT_FALSE(s.quit.hovered());
}

TEST(InterfaceFrame, PointerOverInterfaceCountsShownRaycastTargets) {
    Scene s;
    // The panel fills the screen, so while it is a raycast target it would make all the points
    // below count.
    s.panelImage.raycastTarget = false;
    EXPECT_TRUE(s.frame.pointerOverInterface(kOnPlay));
    EXPECT_TRUE(s.frame.pointerOverInterface(kOnCover));
    EXPECT_FALSE(s.frame.pointerOverInterface(kOnPanelOnly));
    s.panelImage.raycastTarget = true;
    EXPECT_TRUE(s.frame.pointerOverInterface(kOnPanelOnly));
}

TEST(InterfaceFrame, GridPlacesActiveChildrenAndSkipsInactiveOnes) {
    Canvas canvas;
    canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
    RectTransform area;
    // Anchored and pivoted at the top left, the area spans x 0 to 300 and y 300 to 600 on the
    // 800x600 screen.
    area.anchorMin = area.anchorMax = area.pivot = {0, 1};
    area.sizeDelta = {300, 300};
    GridLayout grid;
    grid.cellSize = {100, 100};
    RectTransform cellRects[3];
    InterfaceFrame frame;
    int root = frame.add({.id = 1, .canvas = &canvas});
    int list = frame.add({.id = 2, .parent = root, .rect = &area, .grid = &grid});
    for (int i = 0; i < 3; ++i) {
        frame.add({.id = 10u + static_cast<unsigned>(i),
                   .parent = list,
                   .active = i != 1,
                   .rect = &cellRects[i]});
    }
    frame.layout({800, 600});
    // The root and the list are nodes 0 and 1, so the cells are nodes 2 to 4. The grid fills from
    // the top: 600 - 100 puts the first cell at y 500.
    EXPECT_EQ(frame.nodes[2].screen, (ScreenRect{0, 500, 100, 100}));
    EXPECT_EQ(frame.nodes[4].screen, (ScreenRect{100, 500, 100, 100}));  // takes the second cell
}

TEST(PointerRouter, SliderDragMovesItsValueAndFill) {
    Canvas canvas;
    canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
    RectTransform barRect, fillRect;
    barRect.sizeDelta = {200, 20};  // centred on 400x300: x 300..500
    // With no size of its own, the fill covers exactly the part of the bar that its anchors span.
    fillRect.sizeDelta = {};
    Slider slider;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    Image fillImage;
    InterfaceFrame frame;
    int root = frame.add({.id = 1, .canvas = &canvas});
    int bar = frame.add({.id = 2, .parent = root, .rect = &barRect, .slider = &slider});
    int fill = frame.add({.id = 3, .parent = bar, .rect = &fillRect, .image = &fillImage});
    // Linked afterwards because the fill's index is known only once it has been added, and it
    // needs the bar as its parent.
    frame.nodes[static_cast<size_t>(bar)].sliderFill = fill;
    frame.layout({800, 600});
    PointerRouter router;
    router.update(frame, {340, 300}, true);  // 20% along
    // (340 - 300) / 200 is 0.2, and 0.2 of the range up to 10 is 2.
    EXPECT_EQ(slider.current(), 2);
    router.update(frame, {460, 400}, true);  // dragged to 80%, off the bar vertically
    EXPECT_EQ(slider.current(), 8);
    router.update(frame, {460, 400}, false);
    // The fill's rectangle follows the value at layout: 0.8 of the 200 pixel bar is 160, measured
    // from its left edge at 300.
    frame.layout({800, 600});
    EXPECT_EQ(frame.nodes[static_cast<size_t>(fill)].screen, (ScreenRect{300, 290, 160, 20}));
}

TEST(PointerRouter, DropdownOpensChoosesAndClosesOnAPressBeside) {
    Canvas canvas;
    canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
    RectTransform rect;
    rect.sizeDelta = {200, 40};  // x 300..500, y 280..320 on 800x600
    Dropdown dropdown;
    dropdown.options = {"Low", "Medium", "High"};
    Button under;  // sits where the open list falls
    RectTransform underRect;
    // Centred at (400, 240), it spans y 220 to 260 and so lies under parts of the first two items.
    underRect.anchoredPosition = {0, -60};
    underRect.sizeDelta = {200, 40};
    int underClicks = 0;
    under.addClickListener([&] { ++underClicks; });
    InterfaceFrame frame;
    int root = frame.add({.id = 1, .canvas = &canvas});
    frame.add({.id = 2, .parent = root, .rect = &underRect, .button = &under});
    frame.add({.id = 3, .parent = root, .rect = &rect, .dropdown = &dropdown});
    frame.layout({800, 600});
    PointerRouter router;
    auto tap = [&](Vec2 p) {
        router.update(frame, p, true);
        router.update(frame, p, false);
    };
    tap({400, 300});
    ASSERT_TRUE(dropdown.isOpen());
    // The three items are as tall as the closed box and hang below y 280: 240 to 280, 200 to 240
    // and 160 to 200.
    EXPECT_TRUE(frame.pointerOverInterface({400, 190}));  // over the third item
    tap({400, 220});  // the second item, over the button beneath: the list is on top
    EXPECT_EQ(dropdown.value, 1);
    EXPECT_FALSE(dropdown.isOpen());
    EXPECT_EQ(underClicks, 0);
    tap({400, 300});
    tap({50, 50});  // beside the list: closes it and goes nowhere else
    EXPECT_FALSE(dropdown.isOpen());
    EXPECT_EQ(dropdown.value, 1);
}

TEST(InterfaceFrame, ToggleGraphicShowsOnlyWhileOn) {
    Canvas canvas;
    RectTransform boxRect, checkRect;
    Toggle toggle;
    Image check;
    InterfaceFrame frame;
    int root = frame.add({.id = 1, .canvas = &canvas});
    int box = frame.add({.id = 2, .parent = root, .rect = &boxRect, .toggle = &toggle});
    int mark = frame.add({.id = 3, .parent = box, .rect = &checkRect, .image = &check});
    // Holds a node index, so it can be set only after the mark has been added.
    frame.nodes[static_cast<size_t>(box)].toggleGraphic = mark;
    frame.layout({1920, 1080});
    EXPECT_TRUE(frame.nodes[static_cast<size_t>(mark)].graphicHidden);
    PointerRouter router;
    router.update(frame, {960, 540}, true);
    router.update(frame, {960, 540}, false);
    EXPECT_TRUE(toggle.isOn);
    // The click changes the toggle at once, but graphicHidden is brought up to date by layout.
    frame.layout({1920, 1080});
    EXPECT_FALSE(frame.nodes[static_cast<size_t>(mark)].graphicHidden);
}
