#include "state/heal_actions.h"

#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/button.h"
#include "state/kingdoom.h"
#include "state/stored_keys.h"

REALM_DESCRIBE(HealActions) {
    type.field("HealButtonA", &HealActions::HealButtonA)
        .field("HealButtonB", &HealActions::HealButtonB)
        .field("HealBar", &HealActions::HealBar)
        .field("ReasonText", &HealActions::ReasonText);
}

namespace keys = state::keys;

std::string HealActions::healBlocked(const std::string& cure, int price) const {
    auto& store = engine().store();
    if (store.readInt(keys::ArmyInjury, 0) < Kingdoom::kSmallestInjury)
        return "Nobody is injured: there is nothing to heal.";
    int money = store.readInt(keys::Money, 0);
    if (money >= price)
        return {};
    // Taxes stop at the ceiling, so a price above it is out of reach until the ceiling grows.
    if (int ceiling = store.readInt(keys::MaxMoney, 0); price > ceiling)
        return cure + " needs a treasury ceiling of " + std::to_string(price) + "; yours is " +
               std::to_string(ceiling) + ": found and upgrade villages to raise it.";
    return cure + " costs " + std::to_string(price) + " coins; the treasury holds " +
           std::to_string(money) + ".";
}

void HealActions::onFrame() {
    std::string a =
        healBlocked("Heal " + std::to_string(Kingdoom::kHealAmountA), Kingdoom::kHealPriceA);
    std::string b =
        healBlocked("Heal " + std::to_string(Kingdoom::kHealAmountB), Kingdoom::kHealPriceB);
    platform::setInteractable(HealButtonA, a.empty());
    platform::setInteractable(HealButtonB, b.empty());
    std::string reason = a;
    if (b != a)
        reason += (reason.empty() ? "" : " ") + b;
    // While the surgeons work their notice has the line.
    if (platform::activeInHierarchy(HealBar))
        reason.clear();
    if (platform::Label* label = ReasonText.get())
        label->text = reason;
}
