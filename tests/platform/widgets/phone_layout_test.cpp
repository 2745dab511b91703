#include <gtest/gtest.h>

#include "platform/widgets/canvas.h"
#include "platform/widgets/grid_layout.h"
#include "platform/widgets/interface_frame.h"
#include "platform/widgets/phone_rect.h"
#include "platform/widgets/rect_transform.h"

using namespace platform;

namespace {

void expectRect(const ScreenRect& r, ScreenRect want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 1e-3) << what;
    EXPECT_NEAR(r.y, want.y, 1e-3) << what;
    EXPECT_NEAR(r.width, want.width, 1e-3) << what;
    EXPECT_NEAR(r.height, want.height, 1e-3) << what;
}

}  // namespace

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
    for (const Case& c : cases) {
        EXPECT_NEAR(canvas.scaleFor(c.screen, c.density), c.scale, 1e-4) << c.what;
        EXPECT_EQ(canvas.heldAtMinimum(c.screen, c.density), c.phone) << c.what;
    }
    canvas.minPointsPerUnit = 0;
    EXPECT_FALSE(canvas.heldAtMinimum({844, 390}, 1)) << "without a floor nothing is a phone";
    EXPECT_NEAR(canvas.scaleFor({844, 390}, 1), 844.0f / 1920, 1e-4);
}

// A phone place replaces the rectangle only on a held canvas, by orientation, and a sliding
// panel's place moves as its RectTransform does.
TEST(PhoneRect, ReplacesTheRectangleOnPhonesByOrientationAndFollowsSlides) {
    Canvas canvas;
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
    standing.restPosition = {10, 10};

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
    expectRect(layOut({400, 800}), {1.5f, 2, 100, 100}, "standing up");
    // The panel slid 300 units to the left: its phone place goes with it.
    rect.anchoredPosition = {-290, 10};
    expectRect(layOut({400, 800}), {-148.5f, 2, 100, 100}, "slid away");
}

TEST(GridLayout, FittedCellsAreSquaresAcrossTheWidthEdgeToEdge) {
    GridLayout grid;
    grid.cellSize = {50, 56};
    grid.spacing = {6, 6};
    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = 4;
    // 400 x 400 pixels at 2 pixels a unit: four columns of 50 units, no gaps.
    auto cells = grid.cells({0, 0, 400, 400}, 8, 2, true);
    ASSERT_EQ(cells.size(), 8u);
    expectRect(cells[0], {0, 300, 100, 100}, "first");
    expectRect(cells[3], {300, 300, 100, 100}, "end of the first row");
    expectRect(cells[4], {0, 200, 100, 100}, "second row");
    // Without fitting the cells keep their size and spacing.
    expectRect(grid.cells({0, 0, 400, 400}, 8, 2)[1], {112, 288, 100, 112}, "unfitted");
}
