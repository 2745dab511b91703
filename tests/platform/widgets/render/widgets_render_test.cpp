#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/widgets/label.h"
#include "platform/widgets/outline.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/shadow.h"
#include "platform/widgets/widget_system.h"
#include "support/temp_content.h"
#include "window_harness.h"

using namespace platform;
using widgets_render_test::Pixel;
using widgets_render_test::WindowHarness;

namespace widgets_render_test {

// What the test button calls: it writes into a label.
class Scoreboard : public Behaviour {
    REALM_BEHAVIOUR(Scoreboard)
public:
    // Filled from the scene, where it is given as the path Canvas/Board/Score and stands for the
    // Label on that object.
    Ref<Label> score;
    void Score() { score->text = "Clicked once"; }
};

// The scene text refers to these strings, "score" as a field and "Score" as the button's
// operation, so renaming either one means changing the scene as well.
REALM_DESCRIBE(Scoreboard) {
    type.field("score", &Scoreboard::score);
    type.operation("Score", &Scoreboard::Score);
}

}  // namespace widgets_render_test

namespace {

// An 800x600 canvas shown on an 800x600 window, so canvas units are pixels. Centre (400, 300).
const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [800, 600]}],
   "children": [
    {"name": "Title", "components": [
      {"type": "RectTransform", "anchoredPosition": [-200, 200], "sizeDelta": [300, 80]},
      {"type": "Label", "text": "Realm", "fontSize": 48, "color": "#ff2020", "alignment": 4}]},
    {"name": "Banner", "components": [
      {"type": "RectTransform", "anchoredPosition": [200, 200], "sizeDelta": [300, 80]},
      {"type": "Label", "text": "Banner", "fontSize": 40, "color": [1, 1, 1], "alignment": 4},
      {"type": "Outline", "effectColor": [0, 0, 1], "effectDistance": [2, -2]},
      {"type": "Shadow", "enabled": false, "effectColor": [1, 1, 0], "effectDistance": [4, -4]}]},
    {"name": "Spill", "components": [
      {"type": "RectTransform", "anchoredPosition": [-200, -40], "sizeDelta": [200, 40]},
      {"type": "Label", "text": "Far too long to fit in here", "fontSize": 40, "color": [0, 1, 1],
       "alignment": 3, "wrap": false, "shrinkToFit": false},
      {"type": "Outline", "effectColor": [1, 0, 1], "effectDistance": [4, -4]}]},
    {"name": "Choice", "components": [
      {"type": "RectTransform", "anchoredPosition": [200, -3], "sizeDelta": [300, 46]},
      {"type": "Image", "color": [0.1, 0.1, 0.1]},
      {"type": "Dropdown", "options": ["An option far too long for its box"], "fontSize": 28,
       "textColor": [1, 1, 1], "itemColor": [0.1, 0.1, 0.1],
       "selectedItemColor": [0.2, 0.2, 0.2]}]},
    {"name": "Bar", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 50], "sizeDelta": [400, 40]},
      {"type": "Image", "color": [0, 1, 0], "fillMethod": 1, "fillAmount": 0.5}]},
    {"name": "Meter", "components": [
      {"type": "RectTransform", "anchoredPosition": [-200, -150], "sizeDelta": [200, 100]},
      {"type": "Image", "sprite": "bar_fill", "fillMethod": 2, "fillAmount": 0.5}]},
    {"name": "Board", "components": [
      {"type": "Scoreboard", "score": "Canvas/Board/Score"},
      {"type": "RectTransform", "anchoredPosition": [200, -150], "sizeDelta": [240, 80]},
      {"type": "Image", "color": [0.2, 0.2, 0.6]},
      {"type": "Button", "onClick": [{"target": "Canvas/Board", "operation": "Score"}]}],
     "children": [
      {"name": "Score", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Label", "text": "0", "color": [1, 1, 1], "fontSize": 28, "alignment": 4}]}]}]}]})";

// The rectangles of the scene above in window pixels (bottom-left origin).
const ScreenRect kTitle{50, 460, 300, 80};
const ScreenRect kBanner{450, 460, 300, 80};
const ScreenRect kBar{200, 330, 400, 40};
const ScreenRect kMeter{100, 100, 200, 100};
const ScreenRect kBoard{480, 110, 240, 80};
const ScreenRect kSpill{100, 240, 200, 40};
const ScreenRect kChoice{450, 274, 300, 46};
const ScreenRect kChoiceItem{450, 228, 300, 46};

bool isRed(Pixel p) {
    return p.r > 150 && p.g < 100 && p.b < 100;
}
bool isGreen(Pixel p) {
    return p.g > 150 && p.r < 100 && p.b < 100;
}
bool isBlack(Pixel p) {
    return p.r < 10 && p.g < 10 && p.b < 10;
}
bool isWhite(Pixel p) {
    return p.r > 200 && p.g > 200 && p.b > 200;
}
bool isBlue(Pixel p) {
    return p.b > 150 && p.r < 80 && p.g < 80;
}
bool isYellow(Pixel p) {
    return p.r > 150 && p.g > 150 && p.b < 80;
}
bool isCyanOrMagenta(Pixel p) {
    return p.b > 150 && ((p.g > 150 && p.r < 80) || (p.r > 150 && p.g < 80));
}

class WidgetsRender : public ::testing::Test {
protected:
    void SetUp() override {
        log::silencePrinter();
        // A fatal failure here keeps the test body from running, so no test goes on to use an
        // engine that was not created.
        ASSERT_TRUE(window.ready()) << window.error();
        // The scene and the sprite must be in the content folder before the engine is pointed at
        // it and the scene is loaded.
        content.sceneText("Main", kScene);
        std::filesystem::create_directories(content.path() / "sprites");
        std::filesystem::copy_file(SpriteLibrary::defaultFolder() + "/bar_fill.png",
                                   content.path() / "sprites" / "bar_fill.png");
        EngineConfig config;
        config.contentFolder = content.path();
        config.dataFolder = content.path() / "data";
        config.storeInMemory = true;
        config.renders = true;
        engine = std::make_unique<Engine>(config);
        // The screen size must equal the window's, or the canvas would be scaled and the
        // rectangles above would no longer match the pixels.
        engine->input().mutableState().screenWidth = WindowHarness::kWidth;
        engine->input().mutableState().screenHeight = WindowHarness::kHeight;
        // Set before the first step so that the meter's sprite can become a texture in the
        // window's OpenGL context when it is first drawn.
        engine->system<WidgetSystem>()->setTextureUpload(
            [this](std::string_view, const SpritePixels& sprite) { return window.upload(sprite); });
        engine->loadScene("Main");
        step();
        ASSERT_EQ(engine->activeSceneName(), "Main");
    }

    // The engine steps between the start and the end of the ImGui frame, so what the widgets draw
    // ends up in the pixels that are read back.
    void step() {
        window.frame([this] { engine->step(1.0f / 60); });
    }

    // Sets the left button's state for one frame and runs it. Held follows down, so a click takes
    // two calls, one with down and one with up, and each call with down reports a new press.
    void mouse(Vec2 at, bool down, bool up) {
        InputState& state = engine->input().mutableState();
        state.mousePresent = true;
        state.mousePosition = at;
        state.mouseDown[0] = down;
        state.mouseUp[0] = up;
        state.mouseHeld[0] = down;
        step();
    }

    // Members are destroyed in reverse order, so the engine goes first, while the window its
    // upload callback uses still exists.
    WindowHarness window;
    testing_support::TestContent content;
    std::unique_ptr<Engine> engine;
};

}  // namespace

TEST_F(WidgetsRender, LabelRectangleHoldsTextColouredPixels) {
    int red = window.count(kTitle, isRed);
    EXPECT_GT(red, 300) << "the title's text should show in its colour";
    // The bound is half of 300 x 80, or 12000 pixels, which a box filled with red would exceed.
    EXPECT_LT(red, static_cast<int>(kTitle.width * kTitle.height) / 2) << "text, not a filled box";
    // Nothing red outside the label's rectangle.
    EXPECT_EQ(window.count({0, 0, 800, 460}, isRed), 0);
    // The area to the right of the title, up to the top edge of the window.
    EXPECT_EQ(window.count({350, 460, 450, 140}, isRed), 0);
}

TEST_F(WidgetsRender, OutlineAndShadowDrawOffsetCopiesInTheirColours) {
    EXPECT_GT(window.count(kBanner, isWhite), 200);
    EXPECT_GT(window.count(kBanner, isBlue), 100) << "the outline shows around the text";
    // The shadow is disabled in the scene, so its yellow must be absent until it is switched on
    // below.
    EXPECT_EQ(window.count(kBanner, isYellow), 0);
    Object* banner = engine->find("Canvas/Banner");
    banner->getComponent<Outline>()->setEnabled(false);
    banner->getComponent<Shadow>()->setEnabled(true);
    // The counts still describe the previous frame until this step draws a new one.
    step();
    EXPECT_EQ(window.count(kBanner, isBlue), 0);
    EXPECT_GT(window.count(kBanner, isYellow), 100) << "the shadow shows beside the text";
    EXPECT_GT(window.count(kBanner, isWhite), 200) << "the text stays on top";
}

TEST_F(WidgetsRender, ImagesWithFillAmountHalfAreHalfFilled) {
    ScreenRect leftHalf{kBar.x, kBar.y, kBar.width / 2, kBar.height};
    ScreenRect rightHalf{kBar.x + kBar.width / 2, kBar.y, kBar.width / 2, kBar.height};
    int area = static_cast<int>(leftHalf.width * leftHalf.height);
    // Half of the 400x40 bar is 200 x 40 = 8000 pixels, and each must match, so a fill edge off by
    // a single column fails one of the two checks.
    EXPECT_EQ(window.count(leftHalf, isGreen), area);
    EXPECT_EQ(window.count(rightHalf, isBlack), area);

    // The sprite filled vertically from the bottom: its lower half shows, the upper stays black.
    ScreenRect lower{kMeter.x, kMeter.y, kMeter.width, kMeter.height / 2};
    ScreenRect upper{kMeter.x, kMeter.y + kMeter.height / 2, kMeter.width, kMeter.height / 2};
    int half = static_cast<int>(lower.width * lower.height);
    // Only green is tested, which leaves the sprite free in its red and blue.
    EXPECT_EQ(window.count(lower, [](Pixel p) { return p.g > 150; }), half);
    EXPECT_EQ(window.count(upper, isBlack), half);
}

TEST_F(WidgetsRender, ScriptedMouseClickOnAButtonChangesALabel) {
    auto* score = engine->find("Canvas/Board/Score")->getComponent<Label>();
    // Taken while the label still reads "0", as the measure for the longer text.
    int before = window.count(kBoard, isWhite);
    // Press and release fall in separate frames, because each call runs a step of its own. The
    // click then calls the Score operation on the board, which writes the label.
    mouse(kBoard.center(), true, false);
    mouse(kBoard.center(), false, true);
    // Makes sure that a frame is drawn after the text has changed, wherever in the step the click
    // was handled.
    step();
    EXPECT_EQ(score->text, "Clicked once");
    EXPECT_GT(window.count(kBoard, isWhite), before * 3) << "the longer text shows";
}

TEST_F(WidgetsRender, PointerOverInterfaceIsTrueOverAWidgetAndFalseBesideIt) {
    EXPECT_TRUE(pointerOverInterface(*engine, kBar.center()));
    // (180, 350) is on the canvas but on none of its widgets, so the canvas alone does not count.
    EXPECT_FALSE(pointerOverInterface(*engine, {kBar.x - 20, kBar.center().y}));
    // Moves the mouse without pressing, since the call below takes no point and goes by the
    // engine's current mouse position.
    mouse(kBoard.center(), false, false);
    EXPECT_TRUE(pointerOverInterface(*engine));
    mouse({20, 20}, false, false);
    EXPECT_FALSE(pointerOverInterface(*engine));
}

TEST_F(WidgetsRender, TextTooLongForItsRectIsClippedToItWithItsOutline) {
    EXPECT_GT(window.count(kSpill, isCyanOrMagenta), 300);
    // The free band around the label, from the left edge to just before the dropdown.
    const ScreenRect around[] = {
        {0, 205, 100, 120}, {300, 205, 140, 120}, {100, 205, 200, 35}, {100, 280, 200, 45}};
    for (const ScreenRect& r : around) {
        EXPECT_EQ(window.count(r, isCyanOrMagenta), 0) << r.x << ", " << r.y;
    }
}

TEST_F(WidgetsRender, DropdownCaptionAndItemsStopShortOfTheirArrowAndEdge) {
    // At 28 pixels the margin is 11.2 and the arrow 19.6 wide, 11.2 in from the right: the
    // caption ends a margin before it.
    const ScreenRect caption{kChoice.x + 12, kChoice.y, 246, kChoice.height};
    const ScreenRect beforeArrow{kChoice.x + 259, kChoice.y, 9, kChoice.height};
    EXPECT_GT(window.count(caption, isWhite), 300);
    EXPECT_EQ(window.count(beforeArrow, isWhite), 0);

    ASSERT_TRUE(pressControl(*engine, "Canvas/Choice"));
    step();
    const ScreenRect rightMargin{kChoiceItem.xMax() - 10, kChoiceItem.y, 10, kChoiceItem.height};
    EXPECT_GT(window.count(kChoiceItem, isWhite), 300);
    EXPECT_EQ(window.count(rightMargin, isWhite), 0);
}
