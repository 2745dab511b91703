/*
 * Holds a coin count and mirrors it into linked widgets. Whatever changes the count through the
 * operations ends in show(), which refreshes the label, bar and radial image together, while the
 * drop-down and toggle handlers write to the status label. Each widget link is optional and tested
 * before use.
 */
#include "platform/demo/demo_counter.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace platform {

void DemoCounter::onStart() {
    show();
}

void DemoCounter::AddCoins(int amount) {
    // Stops at the goal: with 490 of 500, adding 25 gives 500.
    coins = std::min(goal, coins + amount);
    show();
}

void DemoCounter::Reset() {
    coins = 0;
    show();
}

void DemoCounter::SpeedChanged() {
    if (!speed || !statusText)
        return;
    int index = speed->value;
    const auto& options = speed->options;
    // An index outside the options, such as a negative one, shows as "?" instead of reading past
    // the list.
    std::string name =
        index >= 0 && index < static_cast<int>(options.size()) ? options[index] : "?";
    statusText->text = "Game speed: " + name;
}

void DemoCounter::SoundChanged() {
    if (sound && statusText)
        statusText->text = sound->isOn ? "Sound on" : "Sound off";
}

void DemoCounter::show() {
    // A goal of 0 or less gives an empty bar instead of a division by zero; 125 of 500 gives 0.25.
    float share = goal > 0 ? static_cast<float>(coins) / static_cast<float>(goal) : 0;
    if (coinsText)
        coinsText->text = std::to_string(coins) + " / " + std::to_string(goal);
    if (bar)
        bar->setValue(share);
    if (radial)
        radial->fillAmount = share;
}

REALM_DESCRIBE(DemoCounter) {
    type.field("coins", &DemoCounter::coins)
        .field("goal", &DemoCounter::goal)
        .field("coinsText", &DemoCounter::coinsText)
        .field("statusText", &DemoCounter::statusText)
        .field("bar", &DemoCounter::bar)
        .field("radial", &DemoCounter::radial)
        .field("speed", &DemoCounter::speed)
        .field("sound", &DemoCounter::sound);
    type.operation("AddCoins", &DemoCounter::AddCoins)
        .operation("Reset", &DemoCounter::Reset)
        .operation("SpeedChanged", &DemoCounter::SpeedChanged)
        .operation("SoundChanged", &DemoCounter::SoundChanged);
}

}  // namespace platform
