#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/widgets/label.h"

// Keeps the heal panel's two cures honest: while one cannot act (nobody injured, a price above
// what the treasury's ceiling lets it hold, or too few coins now) it is greyed out and the
// reason stands in the panel, where the healing notice shows while the surgeons work.
class HealActions : public platform::Behaviour {
    REALM_BEHAVIOUR(HealActions)
public:
    platform::ObjectRef HealButtonA, HealButtonB, HealBar;
    platform::Ref<platform::Label> ReasonText;

    // Why a cure of the price cannot act now, or "" when it can; `cure` names it ("Heal 500").
    std::string healBlocked(const std::string& cure, int price) const;

    void onFrame() override;
};
