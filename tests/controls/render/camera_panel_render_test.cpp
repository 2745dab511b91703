#include <gtest/gtest.h>

#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/camera_panel_text.h"
#include "controls/camera_ui.h"
#include "controls/mobile_camera_ui.h"
#include "platform/core/engine.h"
#include "platform/widgets/immediate_gui.h"
#include "support/temp_content.h"

namespace {

using nlohmann::json;
using platform::gui::DrawnItem;
using Kind = DrawnItem::Kind;

// An ImGui frame as large as the headless screen (1920 x 1080 points at density 1), with no
// window behind it.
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

    // What one interface pass of the panel drew, in drawing order.
    std::vector<DrawnItem> draw(platform::Behaviour& panel) {
        ImGui::NewFrame();
        panel.onInterface();
        std::vector<DrawnItem> drawn = platform::gui::lastDrawn();
        ImGui::Render();
        return drawn;
    }

private:
    ImGuiContext* context_;
};

class CameraPanelRender : public ::testing::Test {
protected:
    platform::Behaviour& load(const std::string& scene, json panel) {
        content.setScenes({scene});
        content.scene(scene, json::array({{{"name", "Panel"}, {"components", {panel}}}}));
        engine = content.engine();
        engine->loadScene(scene);
        engine->step(1.0f / 60);
        return *engine->find("Panel")->getComponent<platform::Behaviour>();
    }
    // The rows the panel drew after its box, as kind and text.
    static void expectRows(const std::vector<DrawnItem>& drawn,
                           const std::vector<std::pair<Kind, std::string>>& rows,
                           const char* what) {
        ASSERT_EQ(drawn.size(), rows.size() + 1) << what;
        EXPECT_EQ(drawn[0].kind, Kind::Box) << what;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(drawn[i + 1].kind, rows[i].first) << what << " row " << i;
            EXPECT_EQ(drawn[i + 1].text, rows[i].second) << what << " row " << i;
        }
    }
    // Every row lies in the box, toggles and sliders are a finger high, text fits its row and no
    // two rows overlap.
    static void expectLegible(const std::vector<DrawnItem>& drawn, const char* what) {
        ASSERT_FALSE(drawn.empty()) << what;
        const auto& box = drawn[0].rect;
        for (size_t i = 1; i < drawn.size(); ++i) {
            const auto& r = drawn[i].rect;
            EXPECT_TRUE(r.x >= box.x && r.y >= box.y && r.x + r.width <= box.x + box.width &&
                        r.y + r.height <= box.y + box.height)
                << what << " row " << i << " outside the box";
            if (drawn[i].kind == Kind::Toggle || drawn[i].kind == Kind::Slider) {
                EXPECT_GE(r.height, 48) << what << " row " << i;
            }
            EXPECT_LE(drawn[i].textHeight, r.height + 0.5f) << what << " row " << i;
            for (size_t j = i + 1; j < drawn.size(); ++j) {
                const auto& o = drawn[j].rect;
                EXPECT_FALSE(r.x < o.x + o.width && o.x < r.x + r.width && r.y < o.y + o.height &&
                             o.y < r.y + r.height)
                    << what << " rows " << i << " and " << j << " overlap";
            }
        }
    }

    testing_support::TestContent content;
    std::unique_ptr<platform::Engine> engine;
    PanelFrame frame;
};

TEST_F(CameraPanelRender, TheMousePanelShowsTheSchemeTheCameraChoiceAndHowToSteer) {
    auto& panel = static_cast<CameraUI&>(load("1.AxisMouseScene", {{"type", "CameraUI"}}));
    const std::string scheme = panel.descriptionText[1];
    std::vector<DrawnItem> drawn = frame.draw(panel);
    expectRows(drawn,
               {{Kind::Label, scheme},
                {Kind::Toggle, "Normal top-down ARPG camera"},
                {Kind::Toggle, "Follow Camera"},
                {Kind::Label, camera_panel_text::kZoomWheel},
                {Kind::Label, camera_panel_text::kPitch},
                {Kind::Label, camera_panel_text::kYaw}},
               "normal camera");
    expectLegible(drawn, "normal camera");
    // In the bottom left corner, 12 points in; the steering lines in a second column.
    EXPECT_FLOAT_EQ(drawn[0].rect.x, 12);
    EXPECT_FLOAT_EQ(drawn[0].rect.y + drawn[0].rect.height, 1080 - 12);
    EXPECT_GT(drawn[4].rect.x, drawn[1].rect.x + drawn[1].rect.width);

    panel.selGridInt = 1;
    drawn = frame.draw(panel);
    expectRows(drawn,
               {{Kind::Label, scheme},
                {Kind::Toggle, "Normal top-down ARPG camera"},
                {Kind::Toggle, "Follow Camera"},
                {Kind::Label, camera_panel_text::kZoomWheel},
                {Kind::Label, camera_panel_text::kPitch},
                {Kind::Label, camera_panel_text::kDamping},
                {Kind::Slider, ""}},
               "follow camera");
    expectLegible(drawn, "follow camera");
}

TEST_F(CameraPanelRender, WithoutAChoiceTheMousePanelLeavesTheToggleOut) {
    auto& panel = static_cast<CameraUI&>(load("3.AxisScene", {{"type", "CameraUI"}}));
    std::vector<DrawnItem> drawn = frame.draw(panel);
    expectRows(drawn,
               {{Kind::Label, panel.descriptionText[3]},
                {Kind::Label, camera_panel_text::kZoomWheel},
                {Kind::Label, camera_panel_text::kPitch},
                {Kind::Label, camera_panel_text::kYaw}},
               "scene 3");
    expectLegible(drawn, "scene 3");
}

TEST_F(CameraPanelRender, TheTouchPanelSitsAtTheTopWithItsSliderBesideTheText) {
    auto& panel = static_cast<MobileCameraUI&>(load("Yard", {{"type", "MobileCameraUI"}}));
    const std::string scheme = "- " + panel.descriptionText[0];
    std::vector<DrawnItem> drawn = frame.draw(panel);
    expectRows(drawn,
               {{Kind::Label, panel.selStrings[0]},
                {Kind::Label, camera_panel_text::kZoomPinch},
                {Kind::Label, scheme}},
               "without slider");
    expectLegible(drawn, "without slider");
    // Centred at the top, clear of the sticks in the bottom corners.
    EXPECT_FLOAT_EQ(drawn[0].rect.y, 12);
    EXPECT_FLOAT_EQ(drawn[0].rect.x + drawn[0].rect.width / 2, 960);

    panel.selGridInt = 1;
    drawn = frame.draw(panel);
    expectRows(drawn,
               {{Kind::Label, panel.selStrings[1]},
                {Kind::Label, camera_panel_text::kZoomPinch},
                {Kind::Label, scheme},
                {Kind::Label, camera_panel_text::kDamping},
                {Kind::Slider, ""}},
               "with slider");
    expectLegible(drawn, "with slider");
}

}  // namespace
