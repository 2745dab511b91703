#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/control_binding.h"
#include "platform/core/math.h"

namespace battle {

// Gives the Animator beside it the parameters the battle's panels are driven by, and shows
// them: while `visibleBool` equals `visibleWhen` the panel's rectangle slides to
// `shownPosition`, otherwise to `hiddenPosition` (over `slideSeconds`; a panel that hides
// completely is switched off at the end of the slide, its children stay as they are). Each
// trigger leads to a state of its own name, and entering it switches on the child of that name
// ("victory", "defeat", "fade"); `shakeState` shakes the object itself (the camera) for a
// moment.
// Calls made as a panel enters a state (the defeat panel reports the lost battle).
struct PanelStateCall {
    std::string state;
    std::vector<platform::ControlBinding> calls;
    static void describe(platform::RecordBuilder<PanelStateCall>& r);
};

class PanelStates : public platform::Behaviour {
    REALM_BEHAVIOUR(PanelStates)
public:
    std::vector<std::string> bools;
    std::vector<std::string> triggers;
    std::string visibleBool;
    bool visibleWhen = true;
    platform::Vec2 shownPosition;
    platform::Vec2 hiddenPosition;
    float slideSeconds = 0.35f;
    std::string shakeState;
    float shakeAmount = 0.25f;
    std::vector<PanelStateCall> stateCalls;

    // Whether the panel counts as shown now (its bool says so).
    bool shown() const;

    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;

private:
    // An Animator starts over when its object is switched back on; the panels keep their state
    // across the opening canvas switching the game's canvas off and on.
    std::vector<bool> keptBools_;
    std::string lastState_;
    float shakeLeft_ = 0;
    platform::Vec3 shakeOrigin_;
    bool hasVisibility_ = false;
};

}  // namespace battle
