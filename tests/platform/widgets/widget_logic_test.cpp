#include <gtest/gtest.h>

#include <cmath>

#include "platform/widgets/button.h"
#include "platform/widgets/dropdown.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/outline.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/text_layout.h"
#include "platform/widgets/toggle.h"

using namespace platform;

namespace {

// Every character 10 pixels wide at size 20, so widths are easy to reckon.
float fixedWidth(std::string_view text, float size) {
    return static_cast<float>(text.size()) * size * 0.5f;
}

// Adds up the triangles of a fan around the first vertex. Each area is taken as positive, so the
// winding does not matter, and fewer than three vertices give 0. The four corners of a 200x100
// rectangle give 10000 + 10000.
float fanArea(const std::vector<FillVertex>& shape) {
    float area = 0;
    for (size_t i = 1; i + 1 < shape.size(); ++i) {
        Vec2 a = shape[i].position - shape[0].position,
             b = shape[i + 1].position - shape[0].position;
        area += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

}  // namespace

TEST(Slider, ClampsRoundsAndNotifiesOnlyOnChange) {
    Slider slider;
    slider.minValue = 0;
    slider.maxValue = 10;
    std::vector<float> heard;
    slider.addValueListener([&](float v) { heard.push_back(v); });
    slider.setValue(4.4f);
    slider.setValue(4.4f);  // same value: no second call
    slider.setValue(25);
    slider.setValue(-3);
    // 25 is clamped to 10 and -3 to 0; listeners hear the clamped value, not the one asked for.
    EXPECT_EQ(heard, (std::vector<float>{4.4f, 10, 0}));

    slider.wholeNumbers = true;
    slider.setValue(6.6f);
    EXPECT_EQ(slider.current(), 7);
    // Writing the field directly skips setValue and its clamping, so current has to cope with
    // whatever it finds.
    slider.value = std::nanf("");  // content can hold anything; reading stays in range
    EXPECT_EQ(slider.current(), 0);

    Slider flat;  // min == max: no division by zero
    flat.minValue = flat.maxValue = 5;
    EXPECT_EQ(flat.normalizedValue(), 0);
}

TEST(Slider, FillFollowsTheValueInEachDirection) {
    struct Case {
        SliderDirection direction;
        Vec2 lo, hi;
    };
    // 125 lies a quarter of the way from 100 to 200. Filling from the right or the top starts at 1
    // - 0.25 = 0.75.
    const Case cases[] = {
        {SliderDirection::LeftToRight, {0, 0}, {0.25f, 1}},
        {SliderDirection::RightToLeft, {0.75f, 0}, {1, 1}},
        {SliderDirection::BottomToTop, {0, 0}, {1, 0.25f}},
        {SliderDirection::TopToBottom, {0, 0.75f}, {1, 1}},
    };
    for (const Case& c : cases) {
        Slider slider;
        slider.minValue = 100;
        slider.maxValue = 200;
        slider.direction = c.direction;
        slider.value = 125;
        auto [lo, hi] = slider.fillAnchors();
        EXPECT_EQ(lo, c.lo) << static_cast<int>(c.direction);
        EXPECT_EQ(hi, c.hi) << static_cast<int>(c.direction);
    }
}

TEST(Slider, PointerSetsTheValueOnlyWhenInteractable) {
    Slider slider;
    slider.maxValue = 100;
    const ScreenRect rect{100, 0, 200, 20};
    slider.pointerPressed(rect, {150, 10});
    // (150 - 100) / 200 is 0.25 of a range of 100.
    EXPECT_NEAR(slider.current(), 25, 1e-4);
    slider.pointerDragged(rect, {400, 10});  // past the end: clamped
    EXPECT_NEAR(slider.current(), 100, 1e-4);
    slider.interactable = false;
    // The left end would set 0 if the slider still took input.
    slider.pointerPressed(rect, {100, 10});
    EXPECT_NEAR(slider.current(), 100, 1e-4);
}

TEST(Button, CallsListenersInOrderAndRefusesWhenDisabled) {
    Button button;
    std::string calls;
    button.addClickListener([&] { calls += "a"; });
    // Adds to the listener list while that list is being called, which must neither disturb the
    // running click nor extend it.
    button.addClickListener([&] {
        calls += "b";
        button.addClickListener([&] { calls += "late"; });  // joins from the next click on
    });
    EXPECT_TRUE(button.click());
    EXPECT_EQ(calls, "ab");
    // The refused click reaches no listener, not even the one added during the first click.
    button.interactable = false;
    EXPECT_FALSE(button.click());
    EXPECT_EQ(calls, "ab");
    EXPECT_EQ(button.tint(), button.disabledColor);
}

TEST(Control, TintFollowsState) {
    Button button;
    EXPECT_EQ(button.tint(), button.normalColor);
    button.setHovered(true);
    EXPECT_EQ(button.tint(), button.highlightedColor);
    // The button is still hovered here, so the pressed colour takes precedence over the highlight.
    button.setPressed(true);
    EXPECT_EQ(button.tint(), button.pressedColor);
}

TEST(Toggle, ClickFlipsAndNotifies) {
    Toggle toggle;
    std::vector<bool> heard;
    toggle.addValueListener([&](bool on) { heard.push_back(on); });
    toggle.click();
    toggle.click();
    toggle.setIsOn(false);  // unchanged: silent
    toggle.interactable = false;
    EXPECT_FALSE(toggle.click());
    // Two clicks, two calls; neither the unchanged set nor the refused click adds a third.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST(Dropdown, ChoosesWithinTheOptionsAndOpensWhereThereIsRoom) {
    Dropdown dropdown;
    dropdown.options = {"Easy", "Normal", "Hard"};
    std::vector<int> heard;
    dropdown.addValueListener([&](int v) { heard.push_back(v); });
    dropdown.setValue(2);
    dropdown.setValue(9);  // clamps to the last, which it already is
    EXPECT_EQ(heard, (std::vector<int>{2}));
    EXPECT_EQ(dropdown.caption(), "Hard");

    // Items are as tall as the box and stack downwards from its lower edge: 500 - 40 = 460 for the
    // first and 500 - 3 * 40 = 380 for the last.
    auto below = dropdown.itemRects({0, 500, 200, 40});
    ASSERT_EQ(below.size(), 3u);
    EXPECT_EQ(below[0].y, 460);
    EXPECT_EQ(below[2].y, 380);
    // Three items below y 50 would reach down to -70, so the list opens upwards from the box's top
    // at 90. The order still reads from top to bottom, which puts the first item highest, at 90 +
    // 2 * 40 = 170.
    auto above = dropdown.itemRects({0, 50, 200, 40});  // no room below
    EXPECT_EQ(above[0].y, 170);
    EXPECT_EQ(above[2].y, 90);
    EXPECT_EQ(dropdown.itemAt({0, 500, 200, 40}, {10, 470}), 0);
    // y 510 is on the box itself, which spans 500 to 540 and is not part of the list.
    EXPECT_EQ(dropdown.itemAt({0, 500, 200, 40}, {10, 510}), -1);

    Dropdown empty;
    empty.show();
    EXPECT_FALSE(empty.isOpen());
    EXPECT_EQ(empty.caption(), "");
}

TEST(TextLayout, BreaksBetweenWordsAndAtLineBreaks) {
    // "one two three" at 10 pixels a character in 80 pixels: "one two" is 70, "three" 50.
    auto lines = breakLines("one two three\nfour", 20, 80, fixedWidth);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "one two");
    EXPECT_EQ(lines[1].text, "three");
    EXPECT_EQ(lines[2].text, "four");
    // A word longer than the line stays whole.
    auto longWord = breakLines("a unbreakable b", 20, 50, fixedWidth);
    // "unbreakable" needs 110 pixels of the 50 available, so it gets a line to itself and its
    // neighbours go before and after it.
    ASSERT_EQ(longWord.size(), 3u);
    EXPECT_EQ(longWord[1].text, "unbreakable");
    // Empty text still yields one line, so callers can count on at least one here.
    EXPECT_EQ(breakLines("", 20, 80, fixedWidth).size(), 1u);
}

TEST(Label, PlacesLinesByAlignment) {
    Label label;
    label.text = "abcd";  // 40 pixels wide, 20 tall at scale 1
    label.fontSize = 20;
    const ScreenRect area{100, 100, 200, 100};
    struct Case {
        Alignment alignment;
        Vec2 topLeft;
    };
    // The 40x20 text sits in x 100 to 300, y 100 to 200, and topLeft is its upper edge. Centred:
    // 100 + (200 - 40) / 2 = 180 and 150 + 10 = 160. Lower right: 300 - 40 = 260 and 100 + 20 =
    // 120.
    const Case cases[] = {{Alignment::UpperLeft, {100, 200}},
                          {Alignment::MiddleCenter, {180, 160}},
                          {Alignment::LowerRight, {260, 120}}};
    for (const Case& c : cases) {
        label.alignment = c.alignment;
        auto layout = label.layout(area, 1, fixedWidth);
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_EQ(layout.lines[0].topLeft, c.topLeft) << static_cast<int>(c.alignment);
    }
    label.fontSize = 10;
    EXPECT_EQ(label.layout(area, 2, fixedWidth).fontSize, 20);  // scales with the canvas
}

TEST(Label, BestFitFindsTheLargestSizeThatFits) {
    Label label;
    label.text = "abcdefghij";  // 10 characters: 5 pixels each per 10 of font size
    label.bestFit = true;
    label.wrap = false;
    label.minSize = 8;
    label.maxSize = 60;
    EXPECT_EQ(label.layout({0, 0, 200, 100}, 1, fixedWidth).fontSize, 40);  // width bound
    EXPECT_EQ(label.layout({0, 0, 1000, 30}, 1, fixedWidth).fontSize, 30);  // height bound
    auto tooSmall = label.layout({0, 0, 10, 10}, 1, fixedWidth);
    EXPECT_EQ(tooSmall.fontSize, 8);  // nothing fits: the minimum, cut
    EXPECT_EQ(tooSmall.fit, TextFit::Cut);
    // The size best fit chose is the label's own, however far from fontSize.
    EXPECT_EQ(label.layout({0, 0, 200, 100}, 1, fixedWidth).fit, TextFit::AtSize);
    label.wrap = true;
    label.text = "abcde abcde";  // wraps into two lines of 5
    EXPECT_EQ(label.layout({0, 0, 100, 100}, 1, fixedWidth).fontSize, 40);
}

TEST(Image, FillShapesCoverTheirShareOfTheRect) {
    const ScreenRect rect{0, 0, 200, 100};
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        float area;
    };
    // The full rectangle is 20000, so the areas are amount times that. None ignores the amount,
    // and 1.5 is clamped to a full fill.
    const Case cases[] = {
        {FillMethod::None, 0, 0.3f, 20000},       {FillMethod::Horizontal, 0, 0.5f, 10000},
        {FillMethod::Horizontal, 1, 0.25f, 5000}, {FillMethod::Vertical, 0, 0.5f, 10000},
        {FillMethod::Radial360, 0, 0.5f, 10000},  {FillMethod::Radial360, 2, 0.25f, 5000},
        {FillMethod::Radial360, 1, 1.0f, 20000},  {FillMethod::Radial360, 0, 0.0f, 0},
        {FillMethod::Horizontal, 0, 1.5f, 20000},
    };
    for (const Case& c : cases) {
        Image image;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        EXPECT_NEAR(fanArea(image.fillShape(rect)), c.area, 1)
            << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
}

TEST(Image, HorizontalFillClipsTheSpriteCoordinates) {
    Image image;
    image.fillMethod = FillMethod::Horizontal;
    image.fillAmount = 0.5f;
    auto shape = image.fillShape({0, 0, 200, 100});
    float maxU = 0, maxX = 0;
    for (const FillVertex& v : shape) {
        maxU = std::max(maxU, v.uv.x);
        maxX = std::max(maxX, v.position.x);
    }
    // The texture coordinate stops at the same share as the position, so the sprite is cut off and
    // not squeezed into the half.
    EXPECT_FLOAT_EQ(maxU, 0.5f);
    EXPECT_FLOAT_EQ(maxX, 100);
}

TEST(Image, RadialFillSweepsClockwiseFromTheOrigin) {
    Image image;
    image.fillMethod = FillMethod::Radial360;
    image.fillAmount = 0.25f;  // from the bottom, clockwise: the lower-left quarter
    // The centre (50, 50) is itself a corner of the quarter, so the bounds include it, with a
    // little room for rounding in the sweep.
    for (const FillVertex& v : image.fillShape({0, 0, 100, 100})) {
        EXPECT_LE(v.position.x, 50 + 1e-3);
        EXPECT_LE(v.position.y, 50 + 1e-3);
    }
    image.fillClockwise = false;  // anticlockwise: the lower-right quarter
    for (const FillVertex& v : image.fillShape({0, 0, 100, 100})) {
        EXPECT_GE(v.position.x, 50 - 1e-3);
        EXPECT_LE(v.position.y, 50 + 1e-3);
    }
}

TEST(Image, PreserveAspectFitsAndCentres) {
    Image image;
    image.preserveAspect = true;
    // The smaller of 200 / 32 and 100 / 32 sets the scale, giving 100x100 with 50 pixels free on
    // either side.
    EXPECT_EQ(image.drawRect({0, 0, 200, 100}, {32, 32}), (ScreenRect{50, 0, 100, 100}));
    // Here the width is the limit: 100 / 64 scales the height to 50, and (200 - 50) / 2 leaves 75
    // below.
    EXPECT_EQ(image.drawRect({0, 0, 100, 200}, {64, 32}), (ScreenRect{0, 75, 100, 50}));
    image.preserveAspect = false;
    EXPECT_EQ(image.drawRect({0, 0, 100, 200}, {64, 32}), (ScreenRect{0, 0, 100, 200}));
}

TEST(Outline, OffsetsInFourOrEightDirections) {
    Outline outline;
    outline.effectDistance = {2, 1};
    // The argument is the canvas scale, which multiplies the distance: (2, 1) becomes (4, 2), and
    // the last of the four is its opposite.
    auto four = outline.offsets(2);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_EQ(four[0], (Vec2{4, 2}));
    EXPECT_EQ(four[3], (Vec2{-4, -2}));
    outline.eightDirections = true;
    EXPECT_EQ(outline.offsets(1).size(), 8u);
}
