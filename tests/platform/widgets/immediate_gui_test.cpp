/*
 * Checks immediate-mode controls that take the current value and return the new one, so the caller
 * keeps the state between frames. One test calls them with no ImGui context and expects the values
 * back unchanged; the other feeds mouse frames to a bare context and watches the values move.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include "platform/widgets/immediate_gui.h"

using namespace platform;

namespace {

// An ImGui context with no window behind it: frames are fed by hand, the mouse set directly.
class BareImGui {
public:
    BareImGui() {
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(800, 600);
        io.DeltaTime = 1.0f / 60;
        // Keeps ImGui from reading or writing a settings file.
        io.IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Fetching the pixels builds the font atlas, which NewFrame needs and no renderer does
        // here; the pixels themselves go unused.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    ~BareImGui() { ImGui::DestroyContext(context_); }

    template <typename Pass>
    void frame(ImVec2 mouse, bool down, Pass&& pass) {
        // Input has to be set before NewFrame, which reads it for the whole frame.
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = mouse;
        io.MouseDown[0] = down;
        ImGui::NewFrame();
        pass();
        ImGui::Render();
    }

private:
    ImGuiContext* context_;
};

}  // namespace

TEST(ImmediateGui, HeadlessCallsReturnTheirValues) {
    ASSERT_FALSE(gui::available());
    gui::beginGroup({10, 10, 100, 100});
    gui::box({0, 0, 100, 100}, "Debug");
    gui::label({0, 0, 100, 20}, "text");
    EXPECT_EQ(gui::selectionGrid({0, 20, 100, 60}, 2, {"a", "b", "c"}), 2);
    EXPECT_EQ(gui::horizontalSlider({0, 80, 100, 20}, 0.3f, 0, 1), 0.3f);
    gui::endGroup();
}

TEST(ImmediateGui, ClicksAndDragsInsideAGroupChangeTheValues) {
    BareImGui imgui;
    int selected = 0;
    float volume = 0;
    auto pass = [&] {
        EXPECT_TRUE(gui::available());
        gui::beginGroup({100, 100, 300, 300});  // everything below is offset by (100, 100)
        gui::box({0, 0, 300, 300}, "Settings");
        selected = gui::selectionGrid({10, 30, 200, 90}, selected, {"Low", "Medium", "High"});
        volume = gui::horizontalSlider({10, 150, 200, 20}, volume, 0, 10);
        gui::endGroup();
    };
    // The rows are 30 high from y 130 on screen: "High" is the third, around y 205.
    const ImVec2 onHigh(118, 205);
    // Hover frames come first, so the window exists before the press; the click then needs a press
    // and a release.
    imgui.frame(onHigh, false, pass);
    imgui.frame(onHigh, false, pass);
    imgui.frame(onHigh, true, pass);
    imgui.frame(onHigh, false, pass);
    EXPECT_EQ(selected, 2);

    // On screen the slider spans x 110 to 310, y 250 to 270. Ending at 400 must clamp to 10.
    const ImVec2 sliderStart(112, 260), sliderEnd(400, 260);  // dragged past the right end
    imgui.frame(sliderStart, false, pass);
    imgui.frame(sliderStart, true, pass);
    imgui.frame(sliderEnd, true, pass);
    imgui.frame(sliderEnd, false, pass);
    EXPECT_FLOAT_EQ(volume, 10);
    EXPECT_EQ(selected, 2);
}
