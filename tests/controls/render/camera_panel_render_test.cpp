/*
 * Checks where the camera panels draw, without a window or a graphics card. A test loads a scene
 * with one panel, runs a single interface pass inside an ImGui frame, and compares the rectangles
 * of the windows that pass created with a list in drawing order. The panel is called directly
 * rather than through the engine's own drawing. A field changed between two passes therefore shows
 * in the next pass without an engine step.
 */
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controls/camera_ui.h"
#include "controls/mobile_camera_ui.h"
#include "platform/core/engine.h"
#include "support/temp_content.h"

namespace {

using nlohmann::json;

// In pixels from the top left corner, with y growing downward as in ImGui.
struct Rect {
    float x, y, width, height;
};

// An ImGui frame as large as the headless screen (1920 x 1080), with no window behind it: each
// call of the interface draws in a window of its own, whose place and size show where it drew.
class PanelFrame {
public:
    PanelFrame() {
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1920, 1080);
        io.DeltaTime = 1.0f / 60;
        // Keeps ImGui from reading or writing a settings file, which could carry window places
        // from one run to the next.
        io.IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // The font atlas has to be built before the first NewFrame. A renderer backend would
        // normally do that; here the call is made for this effect alone and the pixels are not
        // used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    ~PanelFrame() { ImGui::DestroyContext(context_); }

    // The rectangles drawn by one interface pass, in drawing order, with whether each drew.
    std::vector<std::pair<Rect, bool>> draw(platform::Behaviour& panel) {
        ImGui::NewFrame();
        panel.onInterface();
        // The calls' windows are numbered in drawing order within a frame.
        std::vector<std::pair<int, ImGuiWindow*>> windows;
        const std::string prefix = "##realm_gui_";
        // ImGui keeps windows of earlier frames in this list. Only those active in the current
        // frame count, or a second draw would also return what the first one left.
        for (ImGuiWindow* w : GImGui->Windows) {
            std::string name = w->Name;
            if (name.rfind(prefix, 0) == 0 && w->LastFrameActive == ImGui::GetFrameCount())
                windows.push_back({std::stoi(name.substr(prefix.size())), w});
        }
        // Sorted by the parsed number, not by name: as text, 10 would come before 2.
        std::sort(windows.begin(), windows.end());
        std::vector<std::pair<Rect, bool>> drawn;
        for (auto& [n, w] : windows)
            drawn.push_back(
                {{w->Pos.x, w->Pos.y, w->Size.x, w->Size.y}, w->DrawList->VtxBuffer.Size > 0});
        // Ends the frame so that the next draw may begin one. Places, sizes and vertex counts have
        // been copied by then.
        ImGui::Render();
        return drawn;
    }

private:
    ImGuiContext* context_;
};

class CameraPanelRender : public ::testing::Test {
protected:
    // The scene holds the panel alone, with no cameras, so the pass must work with its camera
    // references unset. The result belongs to the engine and is valid until the next load.
    platform::Behaviour& load(const std::string& scene, json panel) {
        content.setScenes({scene});
        content.scene(scene, json::array({{{"name", "Panel"}, {"components", {panel}}}}));
        engine = content.engine();
        engine->loadScene(scene);
        engine->step(1.0f / 60);
        return *engine->find("Panel")->getComponent<platform::Behaviour>();
    }
    void expectRects(const std::vector<std::pair<Rect, bool>>& drawn,
                     const std::vector<Rect>& expected, const char* what) {
        // Ends this helper when the counts differ, since the loop below indexes drawn by the
        // length of expected.
        ASSERT_EQ(drawn.size(), expected.size()) << what;
        for (size_t i = 0; i < expected.size(); ++i) {
            const Rect& got = drawn[i].first;
            const Rect& want = expected[i];
            EXPECT_FLOAT_EQ(got.x, want.x) << what << " call " << i;
            EXPECT_FLOAT_EQ(got.y, want.y) << what << " call " << i;
            EXPECT_FLOAT_EQ(got.width, want.width) << what << " call " << i;
            EXPECT_FLOAT_EQ(got.height, want.height) << what << " call " << i;
            EXPECT_TRUE(drawn[i].second) << what << " call " << i << " drew nothing";
        }
    }

    testing_support::TestContent content;
    std::unique_ptr<platform::Engine> engine;
    PanelFrame frame;
};

TEST_F(CameraPanelRender, TheMousePanelDrawsItsBoxesToggleLabelsAndSliderAtTheirPlaces) {
    // The cast holds because the scene gives the object exactly this component type.
    auto& panel = static_cast<CameraUI&>(load("1.AxisMouseScene", {{"type", "CameraUI"}}));
    // The first group 170 pixels above the bottom of a 1080 screen, the second 260.
    expectRects(frame.draw(panel),
                {{10, 910, 240, 160},   // box
                 {20, 920, 220, 40},    // the camera choice
                 {20, 960, 230, 20},    // zoom
                 {20, 976, 230, 50},    // pitch
                 {20, 1020, 230, 55},   // yaw, with the normal camera
                 {10, 820, 240, 80},    // the description's box
                 {20, 830, 220, 140}},  // the description
                "normal camera");
    // With the follow camera chosen, the 55-pixel yaw text gives way to a 20-pixel label and a
    // slider, so eight rectangles are expected instead of seven. The description's box stays where
    // it was.
    panel.selGridInt = 1;
    expectRects(frame.draw(panel),
                {{10, 910, 240, 160},
                 {20, 920, 220, 40},
                 {20, 960, 230, 20},
                 {20, 976, 230, 50},
                 {20, 1020, 230, 20},  // damping
                 {20, 1040, 100, 30},  // its slider
                 {10, 820, 240, 80},
                 {20, 830, 220, 140}},
                "follow camera");
}

TEST_F(CameraPanelRender, WithoutAChoiceTheMousePanelLeavesTheToggleOut) {
    auto& panel = load("3.AxisScene", {{"type", "CameraUI"}});
    // Without the toggle at (20, 920) six rectangles are left, and the others keep their places
    // instead of moving up.
    expectRects(frame.draw(panel),
                {{10, 910, 240, 160},
                 {20, 960, 230, 20},
                 {20, 976, 230, 50},
                 {20, 1020, 230, 55},
                 {10, 820, 240, 80},
                 {20, 830, 220, 140}},
                "scene 3");
}

TEST_F(CameraPanelRender, TheTouchPanelMovesItsDescriptionBelowTheSlider) {
    auto& panel = static_cast<MobileCameraUI&>(load("Yard", {{"type", "MobileCameraUI"}}));
    expectRects(frame.draw(panel),
                {{10, 940, 240, 130}, {20, 950, 220, 30}, {20, 970, 230, 30}, {20, 990, 230, 50}},
                "without slider");
    // The slider adds a label and its own bar, and the description moves down from y = 990 to 1025
    // to make room, while the outer box keeps its size.
    panel.selGridInt = 1;
    expectRects(frame.draw(panel),
                {{10, 940, 240, 130},
                 {20, 950, 220, 30},
                 {20, 970, 230, 30},
                 {20, 990, 230, 20},
                 {20, 1010, 100, 30},
                 {20, 1025, 230, 50}},
                "with slider");
}

}  // namespace
