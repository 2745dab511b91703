#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine_system.h"

namespace platform {

class StoredValues;

// The player's graphics, sound and camera settings, kept in the stored values under their own
// keys. Integers and floats are told apart by the key's kind.
struct GameOptions {
    int QualityLevel = 2;  // 0 low, 1 medium, 2 high, 3 ultra: how soon far models lose detail
    int AntiAliasing = 2;  // samples per pixel: 0, 2, 4 or 8
    int Vsync = 1;
    int textureQuality = 0;
    int shadowDistance = 40;
    int shadowCascades = 2;
    int blendWeights = 4;
    int anisotropicFiltering = 1;
    int shadowProjection = 1;
    float ambientLight = 1;  // scales the scene's ambient light
    float volume = 1;        // the global volume, 0..1
    float camMoveSpeed = 12;
    float camZoomSpeed = 300;
    float camMouseSensitivity = 120;
    float camClampAngle = 80;

    bool operator==(const GameOptions&) const = default;
};

enum class OptionKind { Integer, Float };

// One setting by key: its kind, whether this engine can honour it, and why not.
struct OptionInfo {
    const char* key;
    OptionKind kind;
    bool honoured;
    const char* notHonouredWhy;
};

// Every key of the options, in the order the menu lists them.
const std::vector<OptionInfo>& optionKeys();
const OptionInfo* findOption(std::string_view key);

// By key; false for a key that is not an option.
bool optionValue(const GameOptions& options, std::string_view key, float& out);
bool setOptionValue(GameOptions& options, std::string_view key, float value);

// Reads every key with the defaults above as fallback; writes all of them.
GameOptions readGameOptions(StoredValues& store);
void writeGameOptions(StoredValues& store, const GameOptions& options);
// Writes the defaults when "camMoveSpeed" reads 0 (the keys were never written) or when asked.
// True when it wrote them.
bool writeDefaultOptionsIfMissing(StoredValues& store, bool force);

// Holds the options in force and hands them to the renderer, the window and the audio: read
// from the store at the first scene of every run, and again whenever the options menu applies.
class OptionsSystem : public EngineSystem {
public:
    explicit OptionsSystem(Engine& engine) : EngineSystem(engine) {}

    int order() const override { return -100; }
    void sceneLoaded() override;

    const GameOptions& options() const { return options_; }
    // Takes the options at once (the store is the caller's business).
    void apply(const GameOptions& options);
    // Re-reads the store and applies it.
    void reload();
    bool loaded() const { return loaded_; }

private:
    GameOptions options_;
    bool loaded_ = false;
};

}  // namespace platform
