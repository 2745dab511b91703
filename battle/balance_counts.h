#pragma once

#include "platform/core/behaviour.h"
#include "platform/widgets/label.h"

namespace battle {

// The balance bar's two captions count each side's units ("Knight" and "Enemy"), so the
// strength of both shows while troops are placed, before the bar itself starts to move.
class BalanceCounts : public platform::Behaviour {
    REALM_BEHAVIOUR(BalanceCounts)
public:
    platform::Ref<platform::Label> us, them;
    void onFrame() override;
};

}  // namespace battle
