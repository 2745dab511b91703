#include "campaign/point_actions.h"

#include "campaign/kingdoom_point.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/button.h"
#include "state/stored_keys.h"

REALM_DESCRIBE(PointActions) {
    type.field("SpyButton", &PointActions::SpyButton)
        .field("SabotageButton", &PointActions::SabotageButton)
        .field("ReasonText", &PointActions::ReasonText)
        .field("SpyPrice", &PointActions::SpyPrice)
        .field("SpyMana", &PointActions::SpyMana)
        .field("SabotagePrice", &PointActions::SabotagePrice);
}

std::string PointActions::lowestLevelReason() const {
    const KingdoomPoint* point = engine().findFirst<KingdoomPoint>();
    if (!point)
        return {};
    // Each action lowers the battle by one level, a running one too; below the first there is
    // nothing to fight.
    int lowered = static_cast<int>(point->pointLess) +
                  (platform::activeInHierarchy(point->SpyEfekt) ? 1 : 0) +
                  (platform::activeInHierarchy(point->SabotageEfekt) ? 1 : 0);
    if (point->BattleScene - lowered <= 0)
        return "This battle is already at its lowest level.";
    return {};
}

std::string PointActions::spyBlocked() const {
    auto& store = engine().store();
    // The first failing check wins, so the level is reported before mana and mana before money.
    if (std::string why = lowestLevelReason(); !why.empty())
        return why;
    // A missing entry reads as 0, and having exactly the price is enough: 20 mana passes a SpyMana
    // of 20, 19 does not.
    if (int mana = store.readInt(state::keys::Mana, 0); mana < SpyMana)
        return "Spying needs " + std::to_string(SpyMana) + " mana; you have " +
               std::to_string(mana) + ".";
    if (int money = store.readInt(state::keys::Money, 0); money < SpyPrice)
        return "Spying costs " + std::to_string(SpyPrice) + " coins; the treasury holds " +
               std::to_string(money) + ".";
    return {};
}

std::string PointActions::sabotageBlocked() const {
    if (std::string why = lowestLevelReason(); !why.empty())
        return why;
    if (int money = engine().store().readInt(state::keys::Money, 0); money < SabotagePrice)
        return "Sabotage costs " + std::to_string(SabotagePrice) + " coins; the treasury holds " +
               std::to_string(money) + ".";
    return {};
}

void PointActions::onFrame() {
    std::string spy = spyBlocked();
    std::string sabotage = sabotageBlocked();
    platform::setInteractable(SpyButton, spy.empty());
    platform::setInteractable(SabotageButton, sabotage.empty());
    bool spyShown = platform::activeInHierarchy(SpyButton) && !spy.empty();
    bool sabotageShown = platform::activeInHierarchy(SabotageButton) && !sabotage.empty();
    std::string reason = spyShown ? spy : "";
    if (sabotageShown && sabotage != reason)
        reason += (reason.empty() ? "" : " ") + sabotage;
    if (platform::Label* label = ReasonText.get())
        label->text = reason;
}
