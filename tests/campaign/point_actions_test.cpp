/*
 * Checks when a campaign point refuses spying or sabotage. Each test sets the point's battle level
 * and the stored mana and coins, then reads the texts from spyBlocked and sabotageBlocked, where
 * an empty text means the action is open. The fixture fixes the prices and switches both effect
 * objects off first, because an active effect also changes the answer.
 */
#include "campaign/point_actions.h"

#include <gtest/gtest.h>

#include "campaign/map_fixture.h"
#include "state/stored_keys.h"

using namespace map_fixture;
namespace keys = state::keys;

namespace {

class PointActionsTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        // Only the spy has a mana price, and the coin prices differ, so 120 coins pay for the spy
        // and not for sabotage.
        load(json::array({object("Actions", {{{"type", "PointActions"},
                                              {"SpyPrice", 100},
                                              {"SpyMana", 20},
                                              {"SabotagePrice", 150}}})}));
        actions = engine->findFirst<PointActions>();
        // No spy or saboteur at work yet.
        for (const char* effect : {"Panel/SpyEfekt", "Panel/SabotageEfekt"})
            engine->find(effect)->setActive(false);
    }
    PointActions* actions = nullptr;
};

}  // namespace

// Each control says the first thing that stops it, and nothing once it can act.
TEST_F(PointActionsTest, SpyAndSabotageNameWhatStopsThem) {
    // Level 3 leaves room to go lower; level 0 has none, and level 2 with 2 already taken off is
    // also at 0, so both actions refuse despite enough mana and coins.
    struct Case {
        int battle, lowered, mana, money;
        const char* spy;  // a part of the reason, "" when it can act
        const char* sabotage;
    } cases[] = {
        {3, 0, 50, 500, "", ""},
        {3, 0, 10, 500, "needs 20 mana; you have 10", ""},
        {3, 0, 50, 120, "", "costs 150 coins; the treasury holds 120"},
        {3, 0, 50, 90, "costs 100 coins; the treasury holds 90", "costs 150 coins"},
        {0, 0, 50, 500, "lowest level", "lowest level"},
        {2, 2, 50, 500, "lowest level", "lowest level"},  // both reductions already bought
    };
    for (const Case& c : cases) {
        point->BattleScene = c.battle;
        point->pointLess = static_cast<float>(c.lowered);
        store().writeInt(keys::Mana, c.mana);
        store().writeInt(keys::Money, c.money);
        std::string spy = actions->spyBlocked(), sabotage = actions->sabotageBlocked();
        if (*c.spy == '\0')
            EXPECT_EQ(spy, "") << c.battle << " " << c.mana << " " << c.money;
        else
            EXPECT_NE(spy.find(c.spy), std::string::npos) << spy;
        if (*c.sabotage == '\0')
            EXPECT_EQ(sabotage, "") << c.battle << " " << c.money;
        else
            EXPECT_NE(sabotage.find(c.sabotage), std::string::npos) << sabotage;
    }
}

// At level 1 sabotage is open until the spy's effect is active; the pending reduction then makes 1
// - 1 = 0, although pointLess has not been written here.
TEST_F(PointActionsTest, ASpyStillAtWorkCountsAsAReduction) {
    point->BattleScene = 1;
    store().writeInt(keys::Mana, 50);
    store().writeInt(keys::Money, 500);
    EXPECT_EQ(actions->sabotageBlocked(), "");
    engine->find("Panel/SpyEfekt")->setActive(true);  // the spy's three and a half seconds
    EXPECT_NE(actions->sabotageBlocked().find("lowest level"), std::string::npos)
        << "sabotage now would take the attack below the first level";
}
