#pragma once

#include "platform/core/behaviour.h"
#include "platform/widgets/dropdown.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/toggle.h"

namespace platform {

// Widget demo: the buttons of the demo scene count coins into a label, fill a bar and a radial
// image, and the drop-down and toggle report their choice, so every control visibly does
// something.
class DemoCounter : public Behaviour {
    REALM_BEHAVIOUR(DemoCounter)
public:
    int coins = 0;
    int goal = 500;
    Ref<Label> coinsText;
    Ref<Label> statusText;
    Ref<Slider> bar;
    Ref<Image> radial;
    Ref<Dropdown> speed;
    Ref<Toggle> sound;

    void onStart() override;
    void AddCoins(int amount);
    void Reset();
    void SpeedChanged();
    void SoundChanged();

private:
    void show();
};

}  // namespace platform
