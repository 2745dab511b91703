#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/layout_audit.h"
#include "platform/widgets/widget_system.h"
#include "platform/window/window_runner.h"
#include "state/stored_keys.h"
#include "support/scene_player.h"
#include "support/temp_content.h"

namespace layout_audit {

// A screen the game is played on: its size in points, its density and what a phone's notch
// and corners keep free.
struct Screen {
    const char* name;
    int widthPoints, heightPoints;
    float density;
    platform::EngineConfig::SafeArea safeArea;
    int pixelWidth() const { return static_cast<int>(static_cast<float>(widthPoints) * density); }
    int pixelHeight() const { return static_cast<int>(static_cast<float>(heightPoints) * density); }
};

inline void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name << " " << screen.widthPoints << " x " << screen.heightPoints
         << " points at density " << screen.density;
}

// The screens every scene is laid out for: two desktop windows, and a phone lying down and
// standing up with the insets of a notched phone.
inline const Screen kScreens[] = {
    {"desktop", 1280, 720, 1, {}},
    {"desktop_full_hd", 1920, 1080, 1, {}},
    {"phone_landscape", 844, 390, 2, {47, 0, 47, 21}},
    {"phone_portrait", 390, 844, 2, {0, 47, 0, 34}},
};

// The shipped game on one screen, driven as a player would; `check` audits the interface as
// it stands and keeps a screenshot of it under build/layout-audit/SCREEN/.
class LayoutAudit : public ::testing::TestWithParam<Screen> {
protected:
    void start(const std::string& scene, bool mobile = false) {
        if (runner && engine)
            runner->detach(*engine);
        player.reset();
        engine.reset();
        platform::EngineConfig config;
        config.dataFolder = data.path();
        config.mobileLayout = mobile;
        config.screenDensity = GetParam().density;
        config.safeArea = GetParam().safeArea;
        config.renders = true;
        if (!runner) {
            platform::WindowRunOptions options;
            options.width = GetParam().pixelWidth();
            options.height = GetParam().pixelHeight();
            options.offscreen = true;
            options.vsync = false;
            std::string error;
            runner = platform::WindowRunner::open(options, error);
            ASSERT_TRUE(runner) << error;
        }
        engine = std::make_unique<platform::Engine>(config);
        runner->attach(*engine, false);
        player = std::make_unique<testing_support::ScenePlayer>(*engine);
        engine->store().writeInt(state::keys::troopUnlocked(0), 1);
        engine->store().writeInt(state::keys::troopUnlocked(1), 1);
        player->play("screen " + std::to_string(GetParam().pixelWidth()) + " " +
                     std::to_string(GetParam().pixelHeight()));
        engine->loadScene(scene);
        run(0.5);
        ASSERT_EQ(engine->activeSceneName(), scene);
    }

    void run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60)
            runner->frame(*engine, 1.0f / 60);
    }
    void play(const std::string& line) {
        player->play(line);
        runner->frame(*engine, 1.0f / 60);
    }
    bool shown(const std::string& path) { return player->shown(path); }
    bool runUntil(const std::string& path, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (shown(path))
                return true;
            runner->frame(*engine, 1.0f / 60);
        }
        return shown(path);
    }
    // Shows a panel by hand, as the game shows it when its moment comes.
    void show(const std::string& path, bool on = true) {
        platform::Object* object = engine->find(path);
        ASSERT_NE(object, nullptr) << path;
        object->setActive(on);
        runner->frame(*engine, 1.0f / 60);
    }

    // Audits the interface as it stands now under the name of the state.
    void check(const std::string& state) {
        runner->frame(*engine, 1.0f / 60, true);
        auto* widgets = engine->system<platform::WidgetSystem>();
        platform::LayoutAuditSettings settings;
        settings.density = GetParam().density;
        settings.measure = widgets->textMeasure();
        for (const platform::LayoutFault& fault :
             platform::auditLayout(widgets->refresh(), settings))
            faults << state << ": '" << fault.path << "' " << fault.what << "\n";
        std::filesystem::path folder = std::filesystem::path("layout-audit") / GetParam().name;
        std::filesystem::create_directories(folder);
        std::string file;
        for (char c : state)
            file += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        std::string error;
        EXPECT_TRUE(runner->saveScreenshot((folder / (file + ".png")).string(), error)) << error;
    }

    void TearDown() override {
        if (runner && engine)
            runner->detach(*engine);
        player.reset();
        engine.reset();
        runner.reset();
        EXPECT_EQ(faults.str(), "") << "on the " << GetParam().name << " screen";
    }

    testing_support::TempFolder data;
    std::unique_ptr<platform::WindowRunner> runner;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<testing_support::ScenePlayer> player;
    std::ostringstream faults;
};

inline std::string screenName(const ::testing::TestParamInfo<Screen>& info) {
    return info.param.name;
}

}  // namespace layout_audit
