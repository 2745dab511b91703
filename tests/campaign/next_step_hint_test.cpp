#include <gtest/gtest.h>

#include <string>

#include "campaign/next_step_hint.h"

namespace {

campaign::Progress fresh() {
    campaign::Progress p;
    p.seats = 4;
    p.nextPoint = "Brookford";
    return p;
}

}  // namespace

TEST(NextStepHint, TheNoticeNamesTheStepThatComesFirst) {
    struct Case {
        const char* what;
        campaign::Progress progress;
        const char* expected;
    };
    campaign::Progress won = fresh();
    won.wonNotFounded = "Brookford";
    won.nextPoint = "Redmarsh";
    campaign::Progress founded = fresh();
    founded.pointsHeld = 1;
    founded.nextPoint = "Redmarsh";
    campaign::Progress upgrade = founded;
    upgrade.notUpgraded = "Brookford";
    campaign::Progress injuredToo = upgrade;
    injuredToo.injured = 150;
    campaign::Progress lostFirst = fresh();
    lostFirst.injured = 200;
    campaign::Progress forged = founded;
    forged.spellForged = true;
    campaign::Progress seat = forged;
    seat.nextPoint = "Cinderhall";
    seat.nextSeatOf = "Rebels";
    campaign::Progress allSeats = seat;
    allSeats.seatsTaken = 4;
    allSeats.injured = 90;
    campaign::Progress nothingLeft = forged;
    nothingLeft.nextPoint.clear();
    const Case cases[] = {
        {"a new kingdom", fresh(),
         "Ride to Brookford, win its battle, then found a village there."},
        {"a won battle waits for its village, even before healing", won,
         "You won the battle of Brookford. Ride there and found a village: Found village in "
         "its panel."},
        {"the first village founded, no spell yet", founded,
         "Forge a spell: open the Amulet, set runes in a slot and forge it for your battles."},
        {"a village without an upgrade and the coins for one", upgrade,
         "Upgrade your village at Brookford: ride there and choose its next upgrade in its "
         "panel."},
        {"injury before upgrades", injuredToo,
         "Heal your army: 150 of its strength lies injured. Tap Heal the injured before the "
         "next battle."},
        {"the first battle lost", lostFirst,
         "Heal your army: 200 of its strength lies injured. Tap Heal the injured before the "
         "next battle."},
        {"a spell forged: the next battle", forged,
         "Attack Redmarsh next: win its battle, then found a village there."},
        {"the next battle is a seat", seat,
         "Take the seat of the Rebels at Cinderhall: win its battle and it falls."},
        {"every seat taken outweighs the rest", allSeats,
         "Every seat is yours: the realm bows to your crown. Open Record to see your rank."},
        {"no battle left while seats stand", nothingLeft,
         "Hold your lands: the seats still standing wait for a stronger army."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(campaign::nextStepText(c.progress), c.expected) << c.what;
}
