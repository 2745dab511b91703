/*
 * Runs the options menu, in which each row links a dropdown, toggle or slider to one option key.
 * onStart fills the store with defaults if needed, reads the options, applies them, hooks up the
 * controls and fills the rows. A control change then reaches Changed, which builds a new
 * GameOptions from the rows and passes it to applyAndStore; that writes the store, updates
 * OptionsSystem and calls show to refresh the rows. options_ is the copy that changes are compared
 * against, and showing_ keeps a refresh from starting another change.
 */
#include "platform/services/settings.h"

#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/dropdown.h"
#include "platform/widgets/label.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/toggle.h"

namespace platform {

void SettingControl::describe(RecordBuilder<SettingControl>& r) {
    r.field("key", &SettingControl::key)
        .field("dropdown", &SettingControl::dropdown)
        .field("toggle", &SettingControl::toggle)
        .field("slider", &SettingControl::slider)
        .field("valueLabel", &SettingControl::valueLabel)
        .field("note", &SettingControl::note)
        .field("values", &SettingControl::values)
        .field("percent", &SettingControl::percent);
}

REALM_DESCRIBE(Settings) {
    type.field("menu", &Settings::menu)
        .field("resetSettings", &Settings::resetSettings)
        .field("controls", &Settings::controls)
        .field("onClose", &Settings::onClose);
    type.operation("openSettingsMenu", &Settings::openSettingsMenu)
        .operation("closeSettingsMenu", &Settings::closeSettingsMenu)
        .operation("ResetSettings", &Settings::ResetSettings)
        .operation("Changed", &Settings::Changed);
}

namespace {

std::string formatValue(float value, bool percent) {
    if (percent)
        return std::to_string(static_cast<int>(std::lround(value * 100))) + " %";
    return std::to_string(static_cast<int>(std::lround(value)));
}

// Finds the entry for a value: with values {0, 2, 4, 8}, 4 gives index 2. The match is exact, and
// a value not in the list gives 0. Without values the rounded number itself is the index.
int dropdownIndex(const SettingControl& c, float value) {
    if (c.values.empty())
        return static_cast<int>(std::lround(value));
    for (size_t i = 0; i < c.values.size(); ++i) {
        if (c.values[i] == value)
            return static_cast<int>(i);
    }
    return 0;
}

}  // namespace

void Settings::onStart() {
    StoredValues& store = engine().store();
    // This must come before the read, since resetSettings replaces whatever the store holds.
    if (writeDefaultOptionsIfMissing(store, resetSettings))
        log::info("options: the default graphics, sound and camera settings were written");
    options_ = readGameOptions(store);
    if (auto* system = engine().system<OptionsSystem>())
        system->apply(options_);
    // A row with an unknown key is only reported here; show and Changed skip it.
    for (const SettingControl& c : controls) {
        if (!findOption(c.key))
            log::error("options menu '" + object().path() + "': '" + c.key +
                       "' is not a setting; use one of the option keys (docs/options.md)");
    }
    if (!open_)
        setActive(menu, false);
    listen();
    show();
}

void Settings::listen() {
    // The listeners are added once per object, since a second set would run Changed twice for one
    // edit.
    if (listening_)
        return;
    listening_ = true;
    // The controls keep these callbacks and may outlive the menu, so they capture a Ref that is
    // checked at each call instead of a bare `this`, which could dangle.
    Ref<Settings> self(this);
    auto changed = [self] {
        if (Settings* s = self.get())
            s->Changed();
    };
    for (SettingControl& c : controls) {
        if (Dropdown* d = c.dropdown.get())
            d->addValueListener([changed](int) { changed(); });
        if (Toggle* t = c.toggle.get())
            t->addValueListener([changed](bool) { changed(); });
        if (Slider* s = c.slider.get())
            s->addValueListener([changed](float) { changed(); });
    }
}

void Settings::show() {
    // Changed returns at once while this is set, so a control that reports its new value during
    // the refresh cannot write half-filled rows back.
    showing_ = true;
    for (SettingControl& c : controls) {
        float value = 0;
        if (!optionValue(options_, c.key, value))
            continue;
        const OptionInfo* info = findOption(c.key);
        bool honoured = info && info->honoured;
        if (Dropdown* d = c.dropdown.get()) {
            d->setValueWithoutNotify(dropdownIndex(c, value));
            d->interactable = honoured;
        }
        if (Toggle* t = c.toggle.get()) {
            t->setIsOnWithoutNotify(value != 0);
            t->interactable = honoured;
        }
        if (Slider* s = c.slider.get()) {
            s->setValueWithoutNotify(value);
            s->interactable = honoured;
        }
        if (Label* l = c.valueLabel.get())
            l->text = formatValue(value, c.percent);
        if (Label* n = c.note.get())
            n->text = honoured ? "" : std::string("Not used: ") + info->notHonouredWhy;
    }
    showing_ = false;
}

void Settings::Changed() {
    if (showing_)
        return;
    // Starting from options_ keeps the settings that have no row in this menu.
    GameOptions next = options_;
    for (const SettingControl& c : controls) {
        float value = 0;
        if (!optionValue(next, c.key, value))
            continue;
        // The first control present wins, in the order dropdown, toggle, slider. A dropdown index
        // outside `values` keeps the current value, and so does a row with no control.
        if (Dropdown* d = c.dropdown.get()) {
            int index = d->value;
            value = c.values.empty() ? static_cast<float>(index)
                    : index >= 0 && index < static_cast<int>(c.values.size())
                        ? c.values[static_cast<size_t>(index)]
                        : value;
        } else if (Toggle* t = c.toggle.get()) {
            value = t->isOn ? 1.0f : 0.0f;
        } else if (Slider* s = c.slider.get()) {
            value = s->current();
        }
        setOptionValue(next, c.key, value);
    }
    applyAndStore(next);
}

void Settings::ResetSettings() {
    applyAndStore(GameOptions{});
    log::info("options: the settings are back to their defaults");
}

void Settings::applyAndStore(const GameOptions& next) {
    StoredValues& store = engine().store();
    for (const OptionInfo& info : optionKeys()) {
        float before = 0, after = 0;
        optionValue(options_, info.key, before);
        optionValue(next, info.key, after);
        if (before == after && store.readFloat("camMoveSpeed", 0) != 0)
            continue;
        if (info.kind == OptionKind::Integer)
            store.writeInt(info.key, static_cast<int>(after));
        else
            store.writeFloat(info.key, after);
    }
    options_ = next;
    if (auto* system = engine().system<OptionsSystem>())
        system->apply(options_);
    show();
}

void Settings::openSettingsMenu() {
    // The speed is saved only on the first open; a second call while open would read the 0 set
    // below and lose the real speed.
    if (!open_) {
        open_ = true;
        speedBeforeOpening_ = engine().clock().speedFactor();
    }
    options_ = readGameOptions(engine().store());
    show();
    setActive(menu, true);
    engine().clock().setSpeedFactor(0);
}

void Settings::closeSettingsMenu() {
    setActive(menu, false);
    // The clock is touched only when the menu was open, but onClose runs on each call. A saved
    // speed of 0 or less is replaced by 1.
    if (open_) {
        open_ = false;
        // Back to the speed it had, so a game that was running at double speed still does.
        engine().clock().setSpeedFactor(speedBeforeOpening_ > 0 ? speedBeforeOpening_ : 1);
    }
    invokeAll(onClose);
}

}  // namespace platform
