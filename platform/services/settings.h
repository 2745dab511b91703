#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/control_binding.h"
#include "platform/core/field_codec.h"
#include "platform/core/object_ref.h"
#include "platform/services/game_options.h"

namespace platform {

class Dropdown;
class Label;
class Slider;
class Toggle;

// One row of the options menu: the control that edits the setting under `key`. A drop-down
// picks one of `values` (empty: its index is the value), a toggle stands for 0 and 1, a slider
// for the value itself. `valueLabel` shows the value; `note` says why a setting does nothing
// here, and its control is then switched off.
struct SettingControl {
    std::string key;
    Ref<Dropdown> dropdown;
    Ref<Toggle> toggle;
    Ref<Slider> slider;
    Ref<Label> valueLabel;
    Ref<Label> note;
    std::vector<float> values;
    bool percent = false;

    static void describe(RecordBuilder<SettingControl>& r);
};

// The options menu of the menu kit: graphics, sound and camera settings, stored under their
// own keys and applied at once. At its start it writes the defaults when they were never
// written (or when `resetSettings` asks for it). Open, it stops the game clock; closing it
// starts the clock again and calls `onClose`.
class Settings : public Behaviour {
    REALM_BEHAVIOUR(Settings)
public:
    ObjectRef menu;
    bool resetSettings = false;
    std::vector<SettingControl> controls;
    std::vector<ControlBinding> onClose;

    void openSettingsMenu();
    void closeSettingsMenu();
    // The defaults again, for this menu's keys only.
    void ResetSettings();
    // Reads every control and applies what changed.
    void Changed();

    bool isOpen() const { return open_; }
    const GameOptions& options() const { return options_; }

    void onStart() override;

private:
    void show();
    void listen();
    void applyAndStore(const GameOptions& next);

    GameOptions options_;
    bool open_ = false;
    bool showing_ = false;
    bool listening_ = false;
    float speedBeforeOpening_ = 1;
};

}  // namespace platform
