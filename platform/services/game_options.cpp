#include "platform/services/game_options.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/render/render_system.h"
#include "platform/store/stored_values.h"

namespace platform {

REALM_ENGINE_SYSTEM(OptionsSystem);

namespace {

constexpr const char* kNoShadows = "this renderer draws no shadows";
constexpr const char* kNoModelTextures = "models here are coloured, not textured";
constexpr const char* kNoSkinning = "figures are posed parts, not skinned meshes";

// Calls `f` with a reference to the field behind `key` and returns what `f` returns, or false for
// an unknown key. The field is an int or a float, so `f` must compile for both.
template <class F>
bool visit(GameOptions& o, std::string_view key, F&& f) {
    if (key == "QualityLevel")
        return f(o.QualityLevel);
    if (key == "AntiAliasing")
        return f(o.AntiAliasing);
    if (key == "Vsync")
        return f(o.Vsync);
    if (key == "textureQuality")
        return f(o.textureQuality);
    if (key == "shadowDistance")
        return f(o.shadowDistance);
    if (key == "shadowCascades")
        return f(o.shadowCascades);
    if (key == "blendWeights")
        return f(o.blendWeights);
    if (key == "anisotropicFiltering")
        return f(o.anisotropicFiltering);
    if (key == "shadowProjection")
        return f(o.shadowProjection);
    if (key == "ambientLight")
        return f(o.ambientLight);
    if (key == "volume")
        return f(o.volume);
    if (key == "camMoveSpeed")
        return f(o.camMoveSpeed);
    if (key == "camZoomSpeed")
        return f(o.camZoomSpeed);
    if (key == "camMouseSensitivity")
        return f(o.camMouseSensitivity);
    if (key == "camClampAngle")
        return f(o.camClampAngle);
    return false;
}

// Far models switch to coarser meshes this much sooner (above 1) or later (below 1).
float detailScaleFor(int qualityLevel) {
    // The index is clamped, so a stored level of 7 uses 0.6 like ultra and -1 uses 2.0 like low.
    static const float scales[] = {2.0f, 1.4f, 1.0f, 0.6f};
    return scales[std::clamp(qualityLevel, 0, 3)];
}

}  // namespace

const std::vector<OptionInfo>& optionKeys() {
    // The list is built once and never changed, so the pointers findOption returns into it stay
    // valid.
    static const std::vector<OptionInfo> keys = {
        {"QualityLevel", OptionKind::Integer, true, ""},
        {"AntiAliasing", OptionKind::Integer, true, ""},
        {"Vsync", OptionKind::Integer, true, ""},
        {"textureQuality", OptionKind::Integer, false, kNoModelTextures},
        {"shadowDistance", OptionKind::Integer, false, kNoShadows},
        {"shadowCascades", OptionKind::Integer, false, kNoShadows},
        {"blendWeights", OptionKind::Integer, false, kNoSkinning},
        {"anisotropicFiltering", OptionKind::Integer, false, kNoModelTextures},
        {"shadowProjection", OptionKind::Integer, false, kNoShadows},
        {"ambientLight", OptionKind::Float, true, ""},
        {"volume", OptionKind::Float, true, ""},
        {"camMoveSpeed", OptionKind::Float, true, ""},
        {"camZoomSpeed", OptionKind::Float, true, ""},
        {"camMouseSensitivity", OptionKind::Float, true, ""},
        {"camClampAngle", OptionKind::Float, true, ""},
    };
    return keys;
}

const OptionInfo* findOption(std::string_view key) {
    for (const OptionInfo& info : optionKeys()) {
        if (key == info.key)
            return &info;
    }
    return nullptr;
}

bool optionValue(const GameOptions& options, std::string_view key, float& out) {
    // visit needs a mutable struct, so the lookup runs on a copy; `out` stays untouched when the
    // key is unknown.
    GameOptions copy = options;
    return visit(copy, key, [&](auto& v) {
        out = static_cast<float>(v);
        return true;
    });
}

bool setOptionValue(GameOptions& options, std::string_view key, float value) {
    if (!std::isfinite(value))
        return false;
    return visit(options, key, [&](auto& v) {
        using T = std::decay_t<decltype(v)>;
        v = static_cast<T>(value);
        return true;
    });
}

GameOptions readGameOptions(StoredValues& store) {
    GameOptions o;
    for (const OptionInfo& info : optionKeys()) {
        visit(o, info.key, [&](auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) {
                v = store.readInt(info.key, v);
            } else {
                // A NaN or an infinity from a damaged store would pass every clamp below.
                float stored = store.readFloat(info.key, v);
                if (std::isfinite(stored))
                    v = stored;
            }
            return true;
        });
    }
    return o;
}

void writeGameOptions(StoredValues& store, const GameOptions& options) {
    GameOptions o = options;
    for (const OptionInfo& info : optionKeys()) {
        visit(o, info.key, [&](auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>)
                store.writeInt(info.key, v);
            else
                store.writeFloat(info.key, v);
            return true;
        });
    }
}

bool writeDefaultOptionsIfMissing(StoredValues& store, bool force) {
    // A stored speed other than 0 marks the store as filled, and then nothing is written unless
    // `force` is set. Otherwise all keys are overwritten, including values set earlier.
    if (!force && store.readFloat("camMoveSpeed", 0) != 0)
        return false;
    writeGameOptions(store, GameOptions{});
    return true;
}

// apply sets loaded_, so when options were applied before the first scene loads, this neither
// reads the store nor logs the summary.
void OptionsSystem::sceneLoaded() {
    if (loaded_)
        return;
    reload();
    const GameOptions& o = options_;
    static const char* qualities[] = {"low", "medium", "high", "ultra"};
    auto whole = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    log::info(std::string("options in force: quality ") +
              qualities[std::clamp(o.QualityLevel, 0, 3)] + ", smooth edges " +
              (o.AntiAliasing >= 2 ? std::to_string(o.AntiAliasing) + "x" : "off") + ", vsync " +
              (o.Vsync ? "on" : "off") + ", ambient light " + whole(o.ambientLight * 100) +
              " %, volume " + whole(o.volume * 100) + " %, camera slide " + whole(o.camMoveSpeed) +
              ", zoom " + whole(o.camZoomSpeed) + ", turn " + whole(o.camMouseSensitivity) +
              ", tilt limit " + whole(o.camClampAngle) + " (change them in the options menu)");
}

void OptionsSystem::reload() {
    StoredValues& store = engine().store();
    // Before the menu has ever written its keys they all read as missing; a speed of 0 would
    // freeze the battle camera, so the defaults stand in until then.
    apply(store.readFloat("camMoveSpeed", 0) == 0 ? GameOptions{} : readGameOptions(store));
}

void OptionsSystem::apply(const GameOptions& options) {
    options_ = options;
    loaded_ = true;
    if (auto* audio = engine().system<AudioSystem>())
        audio->setGlobalVolume(clamp(options.volume, 0.0f, 1.0f));
    if (auto* render = engine().system<RenderSystem>()) {
        RenderSettings settings;
        settings.samples = std::clamp(options.AntiAliasing, 0, 8);
        settings.vsync = options.Vsync != 0;
        settings.detailScale = detailScaleFor(options.QualityLevel);
        settings.ambientScale = std::isfinite(options.ambientLight)
                                    ? clamp(options.ambientLight, 0.0f, 2.0f)
                                    : GameOptions{}.ambientLight;
        render->setSettings(settings);
    }
}

}  // namespace platform
