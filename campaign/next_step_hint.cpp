#include "campaign/next_step_hint.h"

#include "campaign/conquest.h"
#include "campaign/kingdoom_point_seeder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/stored_values.h"
#include "state/kingdoom.h"
#include "state/stored_keys.h"

REALM_DESCRIBE(NextStepHint) {
    type.field("Notice", &NextStepHint::Notice)
        .field("Text", &NextStepHint::Text)
        .field("UpgradePrice", &NextStepHint::UpgradePrice);
    type.operation("Refresh", &NextStepHint::Refresh).operation("Close", &NextStepHint::Close);
}

namespace campaign {

// The kingdoms by EnemyTip, as the point panel names them.
const char* kingdomName(int tip) {
    switch (tip) {
        case 0:
            return "North";
        case 1:
            return "Undead lands";
        case 2:
            return "Orcs";
        case 3:
            return "Elves";
        case 4:
            return "Rebels";
        default:
            return "enemy";
    }
}

std::string nextStepText(const Progress& p) {
    if (p.seats > 0 && p.seatsTaken >= p.seats)
        return "Every seat is yours: the realm bows to your crown. Open Record to see your rank.";
    if (!p.wonNotFounded.empty())
        return "You won the battle of " + p.wonNotFounded +
               ". Ride there and found a village: "
               "Found village in its panel.";
    if (p.injured > 0)
        return "Heal your army: " + std::to_string(p.injured) +
               " of its strength lies injured. Tap Heal the injured before the next battle.";
    if (p.pointsHeld == 0 && !p.nextPoint.empty())
        return "Ride to " + p.nextPoint + ", win its battle, then found a village there.";
    if (!p.notUpgraded.empty())
        return "Upgrade your village at " + p.notUpgraded +
               ": ride there and choose its next upgrade in its panel.";
    if (!p.spellForged)
        return "Forge a spell: open the Amulet, set runes in a slot and forge it for your "
               "battles.";
    if (!p.nextSeatOf.empty())
        return "Take the seat of the " + p.nextSeatOf + " at " + p.nextPoint +
               ": win its battle and it falls.";
    if (!p.nextPoint.empty())
        return "Attack " + p.nextPoint + " next: win its battle, then found a village there.";
    return "Hold your lands: the seats still standing wait for a stronger army.";
}

}  // namespace campaign

campaign::Progress NextStepHint::readProgress() const {
    campaign::Progress p;
    auto& store = engine().store();
    int treasury = store.readInt(state::keys::Money, 0);
    if (const Kingdoom* kingdom = engine().findFirst<Kingdoom>()) {
        treasury = kingdom->Money;
        p.injured = kingdom->ArmyInjury;
    } else {
        p.injured = store.readInt(state::keys::ArmyInjury, 0);
    }
    for (char slot : {'A', 'B', 'C'})
        p.spellForged = p.spellForged || store.readInt(state::keys::slotMagic(slot), 0) != 0;
    int nextLevel = 0;
    for (KingdoomPointSeeder* point : engine().findAll<KingdoomPointSeeder>(true)) {
        if (point->PointNumber < 1)
            continue;
        const std::string& name = point->object().name();
        bool seat = point->EnemyMain > 0;
        bool held = point->Team == 1;
        p.seats += seat ? 1 : 0;
        if (held) {
            ++p.pointsHeld;
            p.seatsTaken += seat ? 1 : 0;
            if (!seat && point->ClassPoint == 0 && treasury >= UpgradePrice &&
                p.notUpgraded.empty())
                p.notUpgraded = name;
            continue;
        }
        if (campaign::pointBattleWon(store, point->PointNumber)) {
            if (p.wonNotFounded.empty())
                p.wonNotFounded = name;
            continue;
        }
        if (p.nextPoint.empty() || point->Level < nextLevel) {
            nextLevel = point->Level;
            p.nextPoint = name;
            p.nextSeatOf = seat ? campaign::kingdomName(static_cast<int>(point->EnemyTip)) : "";
        }
    }
    return p;
}

void NextStepHint::Refresh() {
    if (closed_)
        return;
    std::string text = campaign::nextStepText(readProgress());
    if (platform::Label* label = Text.get(); label && label->text != text) {
        label->text = text;
        platform::log::info("next step: the map's notice now reads \"" + text + "\"");
    }
    if (platform::Object* notice = Notice.get(); notice && !notice->activeSelf())
        notice->setActive(true);
}

void NextStepHint::Close() {
    closed_ = true;
    cancelTimers("Refresh");
    platform::setActive(Notice, false);
}

void NextStepHint::onStart() {
    platform::setActive(Notice, false);
    repeat("Refresh", kSettleDelay, kRefreshPeriod);
}
