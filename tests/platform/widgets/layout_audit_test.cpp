#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/widgets/layout_audit.h"
#include "platform/widgets/widget_system.h"
#include "support/temp_content.h"

using namespace platform;

namespace {

// A 1920 x 1080 screen at density 2 (960 x 540 points): a panel with a small button and one
// that sticks out of it, two overlapping buttons, a button under a label, and a hidden dialog
// with a button of its own; a second canvas drawn later holds a badge over the dialog.
const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1920, 1080]}],
   "children": [
    {"name": "Panel",
     "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                     "pivot": [0, 0], "sizeDelta": [600, 400]}, {"type": "Image"}],
     "children": [
      {"name": "Small", "components": [{"type": "RectTransform", "anchoredPosition": [-200, 0],
                                        "sizeDelta": [60, 60]}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "Out", "components": [{"type": "RectTransform", "anchoredPosition": [300, 0],
                                      "sizeDelta": [200, 120]}, {"type": "Image"}, {"type": "Button"}]}]},
    {"name": "A", "components": [{"type": "RectTransform", "anchoredPosition": [500, 300],
                                  "sizeDelta": [200, 120]}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "B", "components": [{"type": "RectTransform", "anchoredPosition": [600, 300],
                                  "sizeDelta": [200, 120]}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Covered", "components": [{"type": "RectTransform", "anchoredPosition": [-600, 300],
                                        "sizeDelta": [200, 120]}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Cover", "components": [{"type": "RectTransform", "anchoredPosition": [-600, 300],
                                      "sizeDelta": [100, 100]}, {"type": "Label", "text": "x"}]},
    {"name": "Dialog", "active": false,
     "components": [{"type": "RectTransform", "sizeDelta": [800, 500]}, {"type": "Image"},
                    {"type": "Modal"}],
     "children": [
      {"name": "OK", "components": [{"type": "RectTransform", "sizeDelta": [200, 120]},
                                    {"type": "Image"}, {"type": "Button"}]}]}]},
  {"name": "Badges", "components": [{"type": "Canvas", "sortOrder": 1}],
   "children": [
    {"name": "Badge", "components": [{"type": "RectTransform", "anchoredPosition": [300, 200],
                                      "sizeDelta": [120, 120]}, {"type": "Image"}]}]}]})";

class LayoutAuditRules : public ::testing::Test {
protected:
    void SetUp() override {
        log::silencePrinter();
        content.sceneText("Main", kScene);
        EngineConfig config;
        config.contentFolder = content.path();
        config.storeInMemory = true;
        config.screenDensity = 2;
        engine = std::make_unique<Engine>(config);
        engine->loadScene("Main");
        engine->step(1.0f / 60);
    }
    std::string faults() {
        LayoutAuditSettings settings;
        settings.density = 2;
        std::string all;
        for (const LayoutFault& f :
             auditLayout(engine->system<WidgetSystem>()->refresh(), settings))
            all += f.path + ": " + f.what + "\n";
        return all;
    }
    testing_support::TestContent content;
    std::unique_ptr<Engine> engine;
};

TEST_F(LayoutAuditRules, NamesEachControlThatBreaksARule) {
    const std::string found = faults();
    struct Expected {
        const char* path;
        const char* what;
    };
    for (const Expected& e :
         {Expected{"Canvas/Panel/Small", "is 30 x 30 points, under 48 x 48"},
          Expected{"Canvas/Panel/Out", "control sticks out of its panel 'Canvas/Panel'"},
          Expected{"Canvas/A", "overlaps the control 'Canvas/B'"},
          Expected{"Canvas/Covered", "a tap at its centre reaches no control"},
          Expected{"Canvas/Cover", "text is drawn over the control 'Canvas/Covered'"}}) {
        EXPECT_NE(found.find(std::string(e.path) + ": " + e.what), std::string::npos)
            << e.path << " " << e.what << "\nfound:\n"
            << found;
    }
    EXPECT_EQ(found.find("Canvas/Dialog"), std::string::npos) << "hidden: " << found;
}

TEST_F(LayoutAuditRules, WhileADialogShowsOnlyItsControlsAreLiveAndNothingLaterCoversIt) {
    engine->find("Canvas/Dialog")->setActive(true);
    engine->step(1.0f / 60);
    const std::string found = faults();
    EXPECT_NE(found.find("Badges/Badge: is drawn over the dialog 'Canvas/Dialog'"),
              std::string::npos)
        << found;
    EXPECT_EQ(found.find("Canvas/A"), std::string::npos) << "under the dialog: " << found;
    EXPECT_EQ(found.find("Canvas/Dialog/OK"), std::string::npos) << found;
}

}  // namespace
