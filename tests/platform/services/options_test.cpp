#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/render/render_system.h"
#include "platform/services/game_options.h"
#include "platform/services/settings.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/dropdown.h"
#include "platform/widgets/label.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/toggle.h"
#include "support/temp_content.h"

using nlohmann::json;

namespace {

// The inner braces wrap the control in a one-element array, because an object's components are a
// list.
json widget(const std::string& name, json control) {
    return {{"name", name}, {"components", {control}}};
}

// An options menu with one control of each kind, and a game key beside its keys.
struct OptionsContent : testing_support::TestContent {
    // The reset flag goes into the scene as resetSettings, so it has to be chosen before the scene
    // is written, not after an engine has started.
    explicit OptionsContent(bool reset = false) {
        setScenes({"Options"});
        scene("Options",
              json::array(
                  {{{"name", "Panel"},
                    {"children",
                     {widget("Volume", {{"type", "Slider"}, {"minValue", 0}, {"maxValue", 1}}),
                      widget("Volume value", {{"type", "Label"}}),
                      widget("Smooth",
                             {{"type", "Dropdown"}, {"options", {"Off", "2x", "4x", "8x"}}}),
                      widget("Sync", {{"type", "Toggle"}}),
                      widget("Shadows", {{"type", "Dropdown"}, {"options", {"20", "40"}}}),
                      widget("Shadows note", {{"type", "Label"}})}}},
                   {{"name", "Options"},
                    {"components",
                     {{{"type", "Settings"},
                       {"menu", "Panel"},
                       {"resetSettings", reset},
                       {"controls",
                        {{{"key", "volume"},
                          {"slider", "Panel/Volume"},
                          {"valueLabel", "Panel/Volume value"},
                          {"percent", true}},
                         {{"key", "AntiAliasing"},
                          {"dropdown", "Panel/Smooth"},
                          {"values", {0, 2, 4, 8}}},
                         {{"key", "Vsync"}, {"toggle", "Panel/Sync"}},
                         {{"key", "shadowDistance"},
                          {"dropdown", "Panel/Shadows"},
                          {"values", {20, 40}},
                          {"note", "Panel/Shadows note"}}}}}}}}}));
    }
    // The data folder follows from the content's path alone, so two engines started one after the
    // other from the same content share their stored values when inMemory is false. Tests that
    // need no restart pass true.
    std::unique_ptr<platform::Engine> start(bool inMemory = false) const {
        platform::EngineConfig config;
        config.contentFolder = path();
        config.dataFolder = path() / "data";
        config.storeInMemory = inMemory;
        auto engine = std::make_unique<platform::Engine>(config);
        return engine;
    }
};

// Loads the scene and runs one frame of 1/60 second, after which the tests expect the defaults to
// be stored and the controls filled in. The menu itself is still closed afterwards: Panel stays
// inactive until openSettingsMenu is called.
void open(platform::Engine& engine) {
    engine.loadScene("Options");
    engine.step(1.0f / 60);
}

template <class W>
W* at(platform::Engine& engine, const char* path) {
    // The found object is used without a null check, so the path must name an object of the loaded
    // scene.
    return engine.find(path)->getComponent<W>();
}

}  // namespace

TEST(Options, TheFirstStartWritesTheDefaultsAndShowsThem) {
    OptionsContent content;
    auto engine = content.start(true);
    open(*engine);
    auto& store = engine->store();
    platform::GameOptions defaults;
    EXPECT_FLOAT_EQ(store.readFloat("camMoveSpeed", 0), defaults.camMoveSpeed);
    EXPECT_EQ(store.readInt("shadowCascades", -1), defaults.shadowCascades);
    // The fallback of -1 differs from the expected 1.0, so this passes only if the key was really
    // written.
    EXPECT_FLOAT_EQ(store.readFloat("volume", -1), 1.0f);
    EXPECT_EQ(at<platform::Label>(*engine, "Panel/Volume value")->text, "100 %");
    // A dropdown holds an index, not the setting: entry 1 of the values 0, 2, 4, 8 is 2 samples.
    EXPECT_EQ(at<platform::Dropdown>(*engine, "Panel/Smooth")->value, 1)
        << "2 samples is the second entry";
    EXPECT_TRUE(at<platform::Toggle>(*engine, "Panel/Sync")->isOn);
    EXPECT_FALSE(engine->find("Panel")->activeSelf()) << "the menu waits to be opened";
}

TEST(Options, ASettingThisRendererCannotHonourIsShownAsSuch) {
    OptionsContent content;
    auto engine = content.start(true);
    open(*engine);
    EXPECT_FALSE(at<platform::Dropdown>(*engine, "Panel/Shadows")->interactable);
    EXPECT_NE(at<platform::Label>(*engine, "Panel/Shadows note")->text.find("no shadows"),
              std::string::npos);
    // Only the shadow control is switched off; another dropdown in the same menu still works.
    EXPECT_TRUE(at<platform::Dropdown>(*engine, "Panel/Smooth")->interactable);
}

TEST(Options, AChangeIsAppliedAtOnceStoredAndTakenAgainByTheNextStart) {
    OptionsContent content;
    {
        // The inner scope destroys this engine before the second one starts on the same data
        // folder.
        auto engine = content.start();
        open(*engine);
        at<platform::Slider>(*engine, "Panel/Volume")->setValue(0.25f);
        // Index 3 selects 8 from the values 0, 2, 4, 8, and that 8, not the index, is what the
        // renderer and the store must receive below.
        at<platform::Dropdown>(*engine, "Panel/Smooth")->setValue(3);
        at<platform::Toggle>(*engine, "Panel/Sync")->setIsOn(false);
        EXPECT_FLOAT_EQ(engine->system<platform::AudioSystem>()->globalVolume(), 0.25f);
        const platform::RenderSettings& render =
            engine->system<platform::RenderSystem>()->settings();
        EXPECT_EQ(render.samples, 8);
        EXPECT_FALSE(render.vsync);
        EXPECT_EQ(at<platform::Label>(*engine, "Panel/Volume value")->text, "25 %");
        EXPECT_EQ(engine->store().readInt("AntiAliasing", -1), 8);
    }
    // A new run on the same data folder, in a scene without the menu.
    content.scene("Plain", json::array());
    // Options stays in the list because this engine opens it at the end to see the slider pick up
    // the stored volume.
    content.setScenes({"Plain", "Options"});
    auto engine = content.start();
    engine->loadScene("Plain");
    engine->step(1.0f / 60);
    // Plain has no objects and therefore no Settings component, so these values must have come
    // from the stored options without the menu's help.
    EXPECT_FLOAT_EQ(engine->system<platform::AudioSystem>()->globalVolume(), 0.25f);
    EXPECT_EQ(engine->system<platform::RenderSystem>()->settings().samples, 8);
    EXPECT_FALSE(engine->system<platform::RenderSystem>()->settings().vsync);
    open(*engine);
    EXPECT_FLOAT_EQ(at<platform::Slider>(*engine, "Panel/Volume")->current(), 0.25f);
}

// A NaN or an infinity in the store would pass the clamps: "ambientLight" NaN drew the world
// black. Each takes its default instead.
TEST(Options, AStoredFloatThatIsNotFiniteTakesItsDefault) {
    const float notFinite[] = {std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity()};
    for (float bad : notFinite) {
        SCOPED_TRACE(bad);
        OptionsContent content;
        auto engine = content.start(true);
        auto& store = engine->store();
        platform::writeGameOptions(store, platform::GameOptions{});
        store.writeFloat("ambientLight", bad);
        store.writeFloat("volume", bad);
        store.writeFloat("camMoveSpeed", bad);
        platform::GameOptions read = platform::readGameOptions(store);
        platform::GameOptions defaults;
        EXPECT_EQ(read.ambientLight, defaults.ambientLight);
        EXPECT_EQ(read.volume, defaults.volume);
        EXPECT_EQ(read.camMoveSpeed, defaults.camMoveSpeed);
        open(*engine);
        EXPECT_EQ(engine->system<platform::RenderSystem>()->settings().ambientScale, 1.0f);
        EXPECT_EQ(engine->system<platform::AudioSystem>()->globalVolume(), 1.0f);
    }
}

TEST(Options, ResetTouchesOnlyTheMenusOwnKeys) {
    OptionsContent content;
    auto engine = content.start(true);
    // The store is filled before the scene loads, so the Settings component finds existing keys on
    // its first frame. Money is not an option and must survive the reset; camMoveSpeed has no
    // control in this menu, yet the reset covers it too.
    engine->store().writeInt("Money", 640);
    engine->store().writeFloat("volume", 0.5f);
    engine->store().writeFloat("camMoveSpeed", 30);
    open(*engine);
    EXPECT_FLOAT_EQ(engine->store().readFloat("volume", -1), 0.5f)
        << "written keys are kept at start";
    engine->findFirst<platform::Settings>()->ResetSettings();
    EXPECT_FLOAT_EQ(engine->store().readFloat("volume", -1), 1.0f);
    EXPECT_FLOAT_EQ(engine->store().readFloat("camMoveSpeed", -1),
                    platform::GameOptions{}.camMoveSpeed);
    EXPECT_EQ(engine->store().readInt("Money", 0), 640);
}

TEST(Options, TheResetOptionOfTheContentWritesTheDefaultsAtStart) {
    OptionsContent content(true);
    auto engine = content.start(true);
    // The same stored values as in the previous test, but with resetSettings on, loading the scene
    // alone must turn 0.5 back into 1.0.
    engine->store().writeFloat("volume", 0.5f);
    engine->store().writeFloat("camMoveSpeed", 30);
    open(*engine);
    EXPECT_FLOAT_EQ(engine->store().readFloat("volume", -1), 1.0f);
    EXPECT_FLOAT_EQ(engine->store().readFloat("camMoveSpeed", -1),
                    platform::GameOptions{}.camMoveSpeed);
}

TEST(Options, OpeningStopsTheClockAndClosingRestoresItsSpeed) {
    OptionsContent content;
    auto engine = content.start(true);
    open(*engine);
    auto* settings = engine->findFirst<platform::Settings>();
    // Opened at 1 or 2, the clock goes to 0 and returns to that speed. Opened at 0, it returns to
    // 1, so closing the menu never leaves the game stopped.
    for (float speed : {1.0f, 2.0f, 0.0f}) {
        engine->clock().setSpeedFactor(speed);
        settings->openSettingsMenu();
        EXPECT_TRUE(engine->find("Panel")->activeSelf());
        EXPECT_EQ(engine->clock().speedFactor(), 0);
        // Opening twice must not remember the menu's own 0 as the speed to restore. With a start
        // speed of 2, that would bring back 1 instead of 2.
        settings->openSettingsMenu();
        settings->closeSettingsMenu();
        EXPECT_FALSE(engine->find("Panel")->activeSelf());
        EXPECT_EQ(engine->clock().speedFactor(), speed == 0 ? 1 : speed) << "opened at " << speed;
    }
}
