#include <gtest/gtest.h>

#include <string>

#include "campaign/kingdoom_point.h"
#include "hero/mobile_arpg_player_move.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/stored_keys.h"
#include "support/campaign_session.h"

namespace keys = state::keys;

namespace {

// The map's panels tapped as a finger taps them, on a phone lying down.
class CampaignMapPanels : public testing_support::CampaignSession {
protected:
    void SetUp() override {
        CampaignSession::SetUp();
        play("screen 1688 780");
        ASSERT_TRUE(runUntil([&] { return shown("Canvas/Start info/Close"); }, 5.0));
        play("tap Canvas/Start info/Close");
        engine->run(0.3);
        ASSERT_FALSE(shown("Canvas/Start info"));
    }
    MobileARPGPlayerMove& hero() { return *engine->findFirst<MobileARPGPlayerMove>(); }
    platform::Vec3 heroAt() { return engine->find("Hero")->transform().position(); }
    // Taps and lets the world run a while: a tap that reached the ground sets the hero riding.
    void tapAndWait(const std::string& path) {
        ASSERT_TRUE(shown(path)) << path;
        play("tap " + path);
        engine->run(0.8);
    }
    // Where the hero stands and where he is bound.
    struct Ride {
        platform::Vec3 at, target;
        bool bound;
    };
    Ride ride() { return {heroAt(), hero().currentMoveToPos, hero().hasTargetPosition}; }
    void expectHeroStays(const Ride& before, const std::string& after) {
        EXPECT_EQ(hero().hasTargetPosition, before.bound) << after;
        EXPECT_LT(platform::distance(before.target, hero().currentMoveToPos), 0.01f) << after;
        EXPECT_LT(platform::distance(before.at, heroAt()), 0.05f) << after;
    }
    // The village's own panel and its upgrade choices are one place: never both at once.
    void expectOneOfVillageAndChoices() {
        bool village = shown("Canvas/Point panel/Own") || shown("Canvas/Point panel/Leave");
        bool choices = shown("Canvas/Point panel/Upgrade choices") ||
                       shown("Canvas/Point panel/EconButt") || shown("Canvas/Point panel/MilitaButt");
        EXPECT_FALSE(village && choices) << "the village's panel is drawn over its choices";
    }
};

}  // namespace

TEST_F(CampaignMapPanels, ClosingAPanelOrTappingItsEmptyPartsLeavesTheHeroWhereHeIs) {
    engine->run(1.0);
    Ride at = ride();
    ASSERT_FALSE(at.bound);
    struct Panel {
        const char* open;   // a control, or the panel itself when it is shown by hand
        const char* empty;  // a caption over the panel's bare background
        const char* close;
    };
    // A fresh kingdom has no injured: the heal panel is shown as its offer shows it.
    for (const Panel& p :
         {Panel{"Canvas/Relations", "Canvas/Relations panel/Title", "Canvas/Relations panel/Close"},
          Panel{"Canvas/Top bar/Options", "Canvas/Options menu/Title", "Canvas/Options menu/Close"},
          Panel{"Canvas/Heal panel", "Canvas/Heal panel/Title", "Canvas/Heal panel/Close"}}) {
        if (std::string(p.open) == "Canvas/Heal panel")
            engine->find(p.open)->setActive(true);
        else
            tapAndWait(p.open);
        ASSERT_TRUE(runUntil([&] { return shown(p.close); }, 2.0)) << p.open;
        tapAndWait(p.empty);
        EXPECT_TRUE(shown(p.close)) << "a tap on an empty part keeps " << p.open << " open";
        expectHeroStays(at, std::string("a tap on ") + p.empty);
        tapAndWait(p.close);
        EXPECT_FALSE(shown(p.close)) << p.close;
        expectHeroStays(at, std::string("a tap on ") + p.close);
    }

    // The point panel is no dialog, but its bare parts keep the tap too: the hero stays halted.
    play("touch-ground 18 0 -12");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Enemy"); }, 8.0));
    engine->run(0.5);
    at = ride();
    tapAndWait("Canvas/Point panel/Enemy/Title");
    EXPECT_TRUE(shown("Canvas/Point panel/Enemy"));
    expectHeroStays(at, "a tap on the point panel's title");
}

TEST_F(CampaignMapPanels, TheVillagesUpgradeChoicesTakeItsPlaceAndBackReturns) {
    // Brookford's battle is won and the treasury holds a village's price.
    engine->store().writeInt(keys::pointWon(1), 1);
    engine->store().writeInt(keys::Money, 250);
    play("touch-ground 18 0 -12");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Found village"); }, 8.0));
    play("tap Canvas/Point panel/Found village");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Own/Upgrades"); }, 3.0));
    expectOneOfVillageAndChoices();

    play("tap Canvas/Point panel/Own/Upgrades");
    engine->run(0.2);
    EXPECT_TRUE(shown("Canvas/Point panel/Upgrade choices/Title"));
    // A new village (class 0) is offered the economy and the military paths.
    EXPECT_TRUE(shown("Canvas/Point panel/EconButt"));
    EXPECT_TRUE(shown("Canvas/Point panel/MilitaButt"));
    EXPECT_FALSE(shown("Canvas/Point panel/Own"));
    EXPECT_FALSE(shown("Canvas/Point panel/Leave"));
    EXPECT_TRUE(shown("Canvas/Point panel/Back")) << "the panel can still be closed";
    expectOneOfVillageAndChoices();

    play("tap Canvas/Point panel/Upgrade choices/Back");
    engine->run(0.2);
    EXPECT_FALSE(shown("Canvas/Point panel/Upgrade choices"));
    EXPECT_FALSE(shown("Canvas/Point panel/EconButt"));
    EXPECT_TRUE(shown("Canvas/Point panel/Own/Upgrades"));
    EXPECT_TRUE(shown("Canvas/Point panel/Leave"));
    expectOneOfVillageAndChoices();

    // Close from the choices, and the next visit opens on the village again.
    play("tap Canvas/Point panel/Own/Upgrades");
    engine->run(0.2);
    play("tap Canvas/Point panel/Back");
    engine->run(0.2);
    EXPECT_FALSE(shown("Canvas/Point panel"));
    EXPECT_EQ(hero().moveSpeed, MobileARPGPlayerMove::kReleasedSpeed);
    play("touch-ground 9 0 -6");
    engine->run(2.5);
    play("touch-ground 18 0 -12");
    ASSERT_TRUE(runUntil([&] { return shown("Canvas/Point panel/Own/Upgrades"); }, 8.0));
    EXPECT_FALSE(shown("Canvas/Point panel/Upgrade choices"));
    play("tap Canvas/Point panel/Leave");
    engine->run(0.2);
    EXPECT_FALSE(shown("Canvas/Point panel"));
}

TEST_F(CampaignMapPanels, AnEnemyArmyTakesThePointPanelsPlaceUntilItIsLetPass) {
    engine->run(1.0);
    // As an army that marches into the hero opens it.
    engine->findFirst<KingdoomPoint>()->MapPointEnemy();
    engine->step(1.0f / 60);
    ASSERT_TRUE(shown("Canvas/Point panel/Enemy army/Let it pass"));
    EXPECT_EQ(engine->clock().speedFactor(), 0);
    for (const char* replaced : {"Enemy", "Spy", "Sabotage", "Back", "Found village"})
        EXPECT_FALSE(shown(std::string("Canvas/Point panel/") + replaced))
            << replaced << " is drawn under the enemy army";
    // A dialog: a tap beside it reaches neither the map's controls nor the ground, and the
    // point panel's Leave under it is out of reach.
    play("tap Canvas/Top bar/Options");
    engine->step(1.0f / 60);
    EXPECT_FALSE(shown("Canvas/Options menu"));
    play("tap Canvas/Point panel/Leave");
    engine->run(0.2);
    EXPECT_TRUE(shown("Canvas/Point panel/Enemy army/Let it pass"));

    play("tap Canvas/Point panel/Enemy army/Let it pass");
    engine->run(0.2);
    EXPECT_FALSE(shown("Canvas/Point panel"));
    EXPECT_FALSE(shown("Canvas/Point panel/Enemy army"));
    EXPECT_EQ(engine->clock().speedFactor(), 1);
}
