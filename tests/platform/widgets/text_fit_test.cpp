#include <gtest/gtest.h>

#include <string>

#include "platform/widgets/label.h"
#include "platform/widgets/text_layout.h"

using namespace platform;

namespace {

// Every byte 10 pixels wide at size 20, so widths are easy to reckon; the ellipsis is 30.
float fixedWidth(std::string_view text, float size) {
    return static_cast<float>(text.size()) * size * 0.5f;
}

size_t codePoints(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text) {
        n += (c & 0xC0) != 0x80;
    }
    return n;
}

}  // namespace

TEST(LabelFit, ShrinksByWholePixelsDownToItsMinimumThenCuts) {
    struct Case {
        const char* name;
        const char* text;
        float fontSize, minFontSize;
        bool shrinkToFit, wrap;
        float scale;
        Vec2 area;
        float drawnSize;
        TextFit fit;
    };
    const Case cases[] = {
        {"fits at its size", "abcd", 20, 20, true, false, 1, {200, 100}, 20, TextFit::AtSize},
        {"too wide", "abcdefghij", 40, 20, true, false, 1, {160, 100}, 32, TextFit::Shrank},
        {"wrapped, it fits", "abcde abcde", 40, 20, true, true, 1, {120, 100}, 40, TextFit::AtSize},
        {"too tall", "ab\ncd", 40, 20, true, false, 1, {1000, 50}, 25, TextFit::Shrank},
        {"whole pixels below 25.2",
         "abcdefghij",
         21,
         10,
         true,
         false,
         1.2f,
         {120, 100},
         24,
         TextFit::Shrank},
        {"a fractional minimum",
         "abcdefghij",
         40,
         25,
         true,
         false,
         0.5f,
         {62.5f, 100},
         12.5f,
         TextFit::Shrank},
        {"too long at the minimum",
         "abcdefghij",
         40,
         20,
         true,
         false,
         1,
         {50, 100},
         20,
         TextFit::Cut},
        {"below minFontSize already",
         "abcdefghij",
         16,
         20,
         true,
         false,
         1,
         {50, 100},
         16,
         TextFit::Cut},
        {"shrinking off", "abcdefghij", 40, 20, false, false, 1, {50, 100}, 40, TextFit::Cut},
        {"under half a pixel over",
         "abcd",
         20,
         20,
         true,
         false,
         1,
         {39.6f, 19.6f},
         20,
         TextFit::AtSize},
        {"no text in no room", "", 28, 20, true, true, 1, {0, 0}, 28, TextFit::AtSize},
    };
    for (const Case& c : cases) {
        Label label;
        label.text = c.text;
        label.fontSize = c.fontSize;
        label.minFontSize = c.minFontSize;
        label.shrinkToFit = c.shrinkToFit;
        label.wrap = c.wrap;
        auto layout = label.layout({0, 0, c.area.x, c.area.y}, c.scale, fixedWidth);
        EXPECT_FLOAT_EQ(layout.fontSize, c.drawnSize) << c.name;
        EXPECT_EQ(layout.fit, c.fit) << c.name;
    }
}

TEST(LabelFit, ALineTooWideEndsInAnEllipsisAfterTheLastCharacterThatFits) {
    Label label;
    label.text = "abc defghij";
    label.fontSize = 20;
    label.shrinkToFit = false;
    label.wrap = false;
    label.alignment = Alignment::MiddleCenter;
    // 75 wide: 45 after the ellipsis hold "abc ", and the space goes.
    auto layout = label.layout({0, 0, 75, 20}, 1, fixedWidth);
    EXPECT_EQ(layout.fit, TextFit::Cut);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines[0].text, "abc");
    EXPECT_TRUE(layout.lines[0].ellipsis);
    EXPECT_EQ(layout.lines[0].width, 60);
    EXPECT_EQ(layout.lines[0].topLeft.x, 7.5f);  // centred with its ellipsis
}

TEST(LabelFit, LinesBelowTheRectAreDroppedAndTheLastShownOneSaysSo) {
    Label label;
    label.text = "first\nsecond\nthird";
    label.fontSize = 20;
    label.shrinkToFit = false;
    auto layout = label.layout({0, 0, 200, 45}, 1, fixedWidth);
    EXPECT_EQ(layout.fit, TextFit::Cut);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_EQ(layout.lines[0].text, "first");
    EXPECT_FALSE(layout.lines[0].ellipsis);
    EXPECT_EQ(layout.lines[1].text, "second");
    EXPECT_TRUE(layout.lines[1].ellipsis);
    EXPECT_EQ(layout.lines[1].width, 90);
    EXPECT_EQ(layout.lines[0].topLeft.y, 45);  // the block starts at the rect's top

    // A rect lower than one line still shows that line, whole when it is narrow enough.
    label.text = "abc";
    layout = label.layout({0, 0, 200, 10}, 1, fixedWidth);
    EXPECT_EQ(layout.fit, TextFit::Cut);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines[0].text, "abc");
    EXPECT_FALSE(layout.lines[0].ellipsis);
}

TEST(TextLayout, CutsNeverSplitAUtf8Sequence) {
    // Eight characters of one to four bytes, 10 pixels each at size 20.
    const std::string line =
        "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"
        "b\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    for (int maxWidth = 0; maxWidth <= 90; ++maxWidth) {
        TextLine cut = cutToWidth(line, 20, static_cast<float>(maxWidth), approximateTextWidth);
        SCOPED_TRACE(maxWidth);
        if (maxWidth >= 80) {
            EXPECT_FALSE(cut.ellipsis);
            EXPECT_EQ(cut.text, line);
            continue;
        }
        ASSERT_TRUE(cut.ellipsis);
        size_t end = cut.text.size();
        ASSERT_TRUE(end == line.size() || (static_cast<unsigned char>(line[end]) & 0xC0) != 0x80)
            << "cut inside a character";
        // The most whole characters that leave room for the ellipsis.
        size_t fitting = maxWidth >= 30 ? static_cast<size_t>(maxWidth - 30) / 10 : 0;
        EXPECT_EQ(codePoints(cut.text), fitting);
        EXPECT_EQ(cut.width, static_cast<float>(fitting) * 10 + 30);
    }
}
