/*
 * Checks the arithmetic that turns canvas units into screen pixels: the canvas scale, rectangles
 * anchored in a parent, grids of cells, and separate places for phones. Expected rectangles are
 * given by their lower-left corner with y growing upward, so things placed at the top have the
 * larger y. A scale is found first and then handed to each rectangle or grid, while a nested
 * rectangle takes its parent's resolved pixels as its area. InterfaceFrame runs these steps
 * together for a small tree of nodes.
 */
#include <gtest/gtest.h>

#include "platform/widgets/canvas.h"
#include "platform/widgets/grid_layout.h"
#include "platform/widgets/interface_frame.h"
#include "platform/widgets/phone_rect.h"
#include "platform/widgets/rect_transform.h"

using namespace platform;

namespace {

// Allows a thousandth of a pixel for float rounding; `what` names the table row when a check
// fails.
void expectRect(const ScreenRect& r, ScreenRect want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 1e-3) << what;
    EXPECT_NEAR(r.y, want.y, 1e-3) << what;
    EXPECT_NEAR(r.width, want.width, 1e-3) << what;
    EXPECT_NEAR(r.height, want.height, 1e-3) << what;
}

}  // namespace

// The reference is 1920 x 1080. A match factor of 0 uses the width ratio and 1 the height ratio:
// 960 x 2160 gives 0.5 by width and 2 by height, which are also the results of Expand and Shrink.
// An empty screen has no usable ratio and must give 1.
TEST(CanvasScale, FollowsTheScreenByModeAndMatch) {
    struct Case {
        const char* what;
        CanvasScaleMode mode;
        ScreenMatchMode match;
        float matchFactor;
        Vec2 screen;
        float want;
    };
    const Case cases[] = {
        {"reference size",
         CanvasScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::MatchWidthOrHeight,
         0,
         {1920, 1080},
         1},
        {"by width",
         CanvasScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::MatchWidthOrHeight,
         0,
         {960, 1080},
         0.5f},
        {"by height",
         CanvasScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::MatchWidthOrHeight,
         1,
         {960, 2160},
         2},
        // Half way in log space: twice as tall and half as wide cancel out.
        {"half match",
         CanvasScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::MatchWidthOrHeight,
         0.5f,
         {960, 2160},
         1},
        {"phone portrait by width",
         CanvasScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::MatchWidthOrHeight,
         0,
         {1080, 1920},
         0.5625f},
        {"expand takes the smaller",
         CanvasScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::Expand,
         0,
         {960, 2160},
         0.5f},
        {"shrink takes the larger",
         CanvasScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::Shrink,
         0,
         {960, 2160},
         2},
        {"constant pixel size",
         CanvasScaleMode::ConstantPixelSize,
         ScreenMatchMode::MatchWidthOrHeight,
         0,
         {640, 480},
         1.5f},
        {"empty screen",
         CanvasScaleMode::ScaleWithScreenSize,
         ScreenMatchMode::MatchWidthOrHeight,
         0.5f,
         {0, 0},
         1},
    };
    for (const Case& c : cases) {
        Canvas canvas;
        canvas.scaleMode = c.mode;
        canvas.screenMatchMode = c.match;
        canvas.matchWidthOrHeight = c.matchFactor;
        // Set in every case but expected only for the constant pixel size, which shows that the
        // other mode ignores it.
        canvas.scaleFactor = 1.5f;
        EXPECT_NEAR(canvas.scaleFor(c.screen), c.want, 1e-4) << c.what;
    }
}

TEST(RectTransform, ResolvesAnchorsPivotAndScale) {
    // The origin is not zero, so a result that forgets the parent's own position fails.
    const ScreenRect parent{100, 50, 800, 400};
    struct Case {
        const char* what;
        // Anchors and pivot are fractions, of the parent and of the rectangle itself. Position and
        // sizeDelta are in units and get multiplied by the scale; sizeDelta is added to the span
        // between the anchors, so a negative one makes margins.
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        float scale;
        ScreenRect want;
    };
    const Case cases[] = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         1,
         {400, 200, 200, 100}},
        {"scaled size and offset",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, -20},
         {200, 100},
         2,
         {320, 110, 400, 200}},
        {"top-right corner, pivot at its corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 40},
         1,
         {790, 400, 100, 40}},
        {"bottom-left with pivot at bottom left",
         {0, 0},
         {0, 0},
         {0, 0},
         {5, 5},
         {50, 50},
         1,
         {105, 55, 50, 50}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -20},
         1,
         {120, 60, 760, 380}},
        {"stretched wide, fixed height at top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 60},
         1,
         {100, 390, 800, 60}},
        {"anchors span part of the parent",
         {0.25f, 0},
         {0.75f, 0.5f},
         {0, 0},
         {0, 0},
         {0, 0},
         1,
         {300, 50, 400, 200}},
    };
    // Traced for "scaled size and offset": the anchor is the parent's centre (500, 250), the
    // offset at scale 2 moves it to (520, 210), the size becomes 400 x 200, and the centred pivot
    // takes off half of it, giving (320, 110). For "stretched with margins" the 800 x 400 span
    // shrinks by 40 x 20 to 760 x 380.
    for (const Case& c : cases) {
        RectTransform t;
        t.anchorMin = c.anchorMin;
        t.anchorMax = c.anchorMax;
        t.pivot = c.pivot;
        t.anchoredPosition = c.position;
        t.sizeDelta = c.sizeDelta;
        expectRect(t.resolve(parent, c.scale), c.want, c.what);
    }
}

TEST(RectTransform, NestsInsideItsParentsRectangle) {
    const ScreenRect screen{0, 0, 960, 540};
    RectTransform panel;  // 400x200 units in the top-left corner, 20 units in
    panel.anchorMin = panel.anchorMax = panel.pivot = {0, 1};
    panel.anchoredPosition = {20, -20};
    panel.sizeDelta = {400, 200};
    RectTransform button;  // bottom-right of the panel
    button.anchorMin = button.anchorMax = button.pivot = {1, 0};
    button.anchoredPosition = {-10, 10};
    button.sizeDelta = {100, 50};
    const float scale = 0.5f;  // a 1920x1080 layout on a 960x540 screen
    // The anchor is (0, 540); 20 units are 10 pixels, so the top edge lies at 530 and the bottom,
    // 100 pixels lower, at 430.
    ScreenRect p = panel.resolve(screen, scale);
    expectRect(p, {10, 430, 200, 100}, "panel");
    // The panel's result is already in pixels, and the same scale is passed again for the button's
    // own units; the two scales do not multiply. From the panel's lower right corner (210, 430)
    // the button's pivot moves to (205, 435), and its width of 50 puts the left edge at 155.
    expectRect(button.resolve(p, scale), {155, 435, 50, 25}, "button");
}

// The start corner changes the order of filling, not where the block stands: in each case the
// cells occupy places counted from the padded upper left. The first row's bottom is 300 - 10 - 100
// = 190 and the next is 110 lower, at 80.
TEST(GridLayout, PlacesCellsFromTheStartCorner) {
    const ScreenRect area{0, 0, 340, 300};  // room for 3 columns of 100 with 10 spacing
    struct Case {
        const char* what;
        GridCorner corner;
        GridAxis axis;
        // Flexible fits as many cells as the area holds: three across, and two down when columns
        // are filled first, which is why the third cell of that case begins a new column.
        GridConstraint constraint;
        int count;
        std::vector<Vec2> want;  // bottom-left corners
    };
    const Case cases[] = {
        {"upper left, rows first",
         GridCorner::UpperLeft,
         GridAxis::Horizontal,
         GridConstraint::Flexible,
         4,
         {{10, 190}, {120, 190}, {230, 190}, {10, 80}}},
        {"upper right, rows first",
         GridCorner::UpperRight,
         GridAxis::Horizontal,
         GridConstraint::Flexible,
         4,
         {{230, 190}, {120, 190}, {10, 190}, {230, 80}}},
        {"lower left, rows first",
         GridCorner::LowerLeft,
         GridAxis::Horizontal,
         GridConstraint::Flexible,
         4,
         {{10, 80}, {120, 80}, {230, 80}, {10, 190}}},
        {"upper left, columns first",
         GridCorner::UpperLeft,
         GridAxis::Vertical,
         GridConstraint::Flexible,
         3,
         {{10, 190}, {10, 80}, {120, 190}}},
        {"two fixed columns",
         GridCorner::UpperLeft,
         GridAxis::Horizontal,
         GridConstraint::FixedColumnCount,
         3,
         {{10, 190}, {120, 190}, {10, 80}}},
        {"one fixed row",
         GridCorner::UpperLeft,
         GridAxis::Horizontal,
         GridConstraint::FixedRowCount,
         3,
         {{10, 190}, {120, 190}, {230, 190}}},
    };
    for (const Case& c : cases) {
        GridLayout grid;
        grid.cellSize = {100, 100};
        grid.spacing = {10, 10};
        grid.paddingLeft = grid.paddingTop = 10;
        grid.startCorner = c.corner;
        grid.startAxis = c.axis;
        grid.constraint = c.constraint;
        // The flexible cases also get a count of 2 yet expect three columns, so the count must
        // matter only under a fixed constraint.
        grid.constraintCount = c.constraint == GridConstraint::FixedRowCount ? 1 : 2;
        auto cells = grid.cells(area, c.count, 1);
        // Has to stop the test on a mismatch, because the loop below indexes both lists by the
        // same number.
        ASSERT_EQ(cells.size(), c.want.size()) << c.what;
        for (size_t i = 0; i < cells.size(); ++i) {
            expectRect(cells[i], {c.want[i].x, c.want[i].y, 100, 100},
                       std::string(c.what) + " cell " + std::to_string(i));
        }
    }
}

TEST(GridLayout, AlignsTheBlockAndScalesWithTheCanvas) {
    GridLayout grid;
    grid.cellSize = {100, 50};
    grid.spacing = {20, 0};
    grid.childAlignment = Alignment::MiddleCenter;
    // Two cells of 100 with 20 between: a block of 220x50 centred in 400x200 units at scale 2.
    auto cells = grid.cells({1000, 0, 800, 400}, 2, 2);
    ASSERT_EQ(cells.size(), 2u);
    // The left margin is (400 - 220) / 2 = 90 units and the bottom one (200 - 50) / 2 = 75. The
    // second cell starts 100 + 20 units further on, at 210. Only then are units doubled to pixels
    // and the area's x of 1000 added.
    expectRect(cells[0], {1000 + 90 * 2, 75 * 2, 200, 100}, "first");
    expectRect(cells[1], {1000 + 210 * 2, 75 * 2, 200, 100}, "second");
    // No items give an empty list, not an empty row.
    EXPECT_TRUE(grid.cells({0, 0, 800, 400}, 0, 1).empty());
}

// No 100-unit column fits into 50, and the column count must not fall to zero.
TEST(GridLayout, FlexibleGridTooSmallKeepsOneColumnAndOverflowsDown) {
    GridLayout grid;
    grid.cellSize = {100, 100};
    auto cells = grid.cells({0, 0, 50, 150}, 3, 1);
    ASSERT_EQ(cells.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // The bottoms are 50, -50 and -150: cells keep their size and run out below the area
        // instead of shrinking.
        expectRect(cells[i], {0, 50 - 100.0f * static_cast<float>(i), 100, 100}, "cell");
    }
}

// The floor keeps a unit at its points on small screens and leaves the desktop sizes alone.
TEST(CanvasFloor, HoldsSmallScreensAtTheirPointsAndLeavesLargeOnesAlone) {
    Canvas canvas;
    canvas.minPointsPerUnit = 0.6f;
    struct Case {
        const char* what;
        Vec2 screen;
        float density, scale;
        bool phone;
    };
    const Case cases[] = {
        {"full HD desktop", {1920, 1080}, 1, 1, false},
        {"720p desktop", {1280, 720}, 1, 1280.0f / 1920, false},
        {"phone lying down at density 2", {1688, 780}, 2, 1.2f, true},
        {"phone standing up at density 3", {1170, 2532}, 3, 1.8f, true},
        {"no density read as 1", {844, 390}, 0, 0.6f, true},
    };
    // The floor in pixels is 0.6 times the density. At density 2 that is 1.2, above the width
    // ratio 1688 / 1920 = 0.88, so the canvas is held. The 720p desktop has 0.667 against 0.6 and
    // is not. A density of 0 counts as 1, otherwise the floor would vanish.
    for (const Case& c : cases) {
        EXPECT_NEAR(canvas.scaleFor(c.screen, c.density), c.scale, 1e-4) << c.what;
        EXPECT_EQ(canvas.heldAtMinimum(c.screen, c.density), c.phone) << c.what;
    }
    // Zero turns the floor off, and the plain width ratio of about 0.44 returns.
    canvas.minPointsPerUnit = 0;
    EXPECT_FALSE(canvas.heldAtMinimum({844, 390}, 1)) << "without a floor nothing is a phone";
    EXPECT_NEAR(canvas.scaleFor({844, 390}, 1), 844.0f / 1920, 1e-4);
}

// A phone place replaces the rectangle only on a held canvas, by orientation, and a sliding
// panel's place moves as its RectTransform does.
TEST(PhoneRect, ReplacesTheRectangleOnPhonesByOrientationAndFollowsSlides) {
    Canvas canvas;
    // With this floor the 800 x 400 screen, whose width ratio is about 0.42, is held at 0.5, while
    // 1920 x 1080 stays at 1 and keeps its desktop rectangle.
    canvas.minPointsPerUnit = 0.5f;
    RectTransform rect;
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = {10, 10};
    rect.sizeDelta = {100, 50};
    PhoneRect lying, standing;
    lying.orientation = PhoneOrientation::Landscape;
    standing.orientation = PhoneOrientation::Portrait;
    for (PhoneRect* p : {&lying, &standing}) {
        p->anchorMin = p->anchorMax = p->pivot = {0, 0};
        p->sizeDelta = {200, 200};
    }
    lying.anchoredPosition = {1, 2};
    standing.anchoredPosition = {3, 4};
    standing.followsSlide = true;
    // Equals the panel's present position, so the slide starts at zero. What is added to the phone
    // place is the distance of the RectTransform from this point.
    standing.restPosition = {10, 10};

    // Builds a new frame on each call, but its nodes point at the canvas and rectangles outside,
    // so a later change to `rect` shows in the next call. The root has to be added first: the
    // child names it as parent 0 and is itself read back as node 1.
    auto layOut = [&](Vec2 screen) {
        InterfaceFrame frame;
        InterfaceNode root;
        root.canvas = &canvas;
        frame.add(root);
        InterfaceNode child;
        child.parent = 0;
        child.rect = &rect;
        child.phoneRects[0] = &lying;
        child.phoneRects[1] = &standing;
        frame.add(child);
        frame.layout(screen, 1);
        return frame.nodes[1].screen;
    };
    // At 1920 x 1080 the desktop rectangle stands.
    expectRect(layOut({1920, 1080}), {10, 10, 100, 50}, "desktop");
    // 800 x 400 points: held at 0.5 pixels a unit, lying down.
    expectRect(layOut({800, 400}), {0.5f, 1, 100, 100}, "lying down");
    // The place (3, 4) at 0.5 pixels a unit gives (1.5, 2), with no slide to add yet.
    expectRect(layOut({400, 800}), {1.5f, 2, 100, 100}, "standing up");
    // The panel slid 300 units to the left: its phone place goes with it.
    rect.anchoredPosition = {-290, 10};
    // The slide is -290 - 10 = -300 units, so x is (3 - 300) * 0.5 = -148.5.
    expectRect(layOut({400, 800}), {-148.5f, 2, 100, 100}, "slid away");
}

TEST(GridLayout, FittedCellsAreSquaresAcrossTheWidthEdgeToEdge) {
    GridLayout grid;
    grid.cellSize = {50, 56};
    // The gap and the height of 56 are there to be overridden by fitting. Unfitted, they count:
    // the second cell starts at (50 + 6) * 2 = 112 and is 56 * 2 = 112 high, so its bottom is 400
    // - 112 = 288.
    grid.spacing = {6, 6};
    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = 4;
    // 400 x 400 pixels at 2 pixels a unit: four columns of 50 units, no gaps.
    auto cells = grid.cells({0, 0, 400, 400}, 8, 2, true);
    ASSERT_EQ(cells.size(), 8u);
    // A quarter of the 400-pixel width is 100, used for the height as well. The first row
    // therefore has its bottom at 300 and the second, with no gap, at 200.
    expectRect(cells[0], {0, 300, 100, 100}, "first");
    expectRect(cells[3], {300, 300, 100, 100}, "end of the first row");
    expectRect(cells[4], {0, 200, 100, 100}, "second row");
    // Without fitting the cells keep their size and spacing.
    expectRect(grid.cells({0, 0, 400, 400}, 8, 2)[1], {112, 288, 100, 112}, "unfitted");
}
