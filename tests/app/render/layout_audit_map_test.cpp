#include "app/render/layout_audit.h"
#include "campaign/kingdoom_point.h"
#include "enemies/enemy_kingdoom_seeder.h"
#include "state/change_feed.h"
#include "state/stored_keys.h"

namespace {

using MapLayoutAudit = layout_audit::LayoutAudit;

// The campaign map and every panel a player reaches there, opened and closed as a finger
// would; the panels whose moment is hard to bring about quickly are shown by hand.
TEST_P(MapLayoutAudit, TheCampaignMapAndItsPanels) {
    start("Campaing");
    // The start notice shows at every load while the kingdom holds only its castle.
    ASSERT_TRUE(runUntil("Canvas/Start info/Close", 3.0));
    check("map, start notice");
    play("tap Canvas/Start info/Close");
    run(0.3);
    ASSERT_FALSE(shown("Canvas/Start info"));
    check("map");
    // The back key on the bare map asks before leaving.
    play("key-press Escape");
    ASSERT_TRUE(runUntil("Canvas/Leave question/Close", 1.0));
    check("map, leave question");
    play("tap Canvas/Leave question/Close");
    run(0.2);
    // The camps as 40 s into their cycle, preparing their strikes: a row each.
    for (EnemyKingdoomSeeder* camp : engine->findAll<EnemyKingdoomSeeder>())
        camp->Percent = EnemyKingdoomSeeder::kPrepare;
    run(0.2);
    ASSERT_TRUE(shown("Canvas/Camps/Rows/Orcs"));
    check("map, strikes in preparation");

    // Brookford, a Rebel village east of the castle; lying down the bar hides the far ground,
    // so the hero rides half-way first.
    play("touch-ground 9 0 -6");
    run(1.5);
    play("touch-ground 18 0 -12");
    ASSERT_TRUE(runUntil("Canvas/Point panel/Enemy", 8.0));
    check("point panel, enemy point");
    play("tap Canvas/Point panel/Leave");
    run(0.3);
    ASSERT_FALSE(shown("Canvas/Point panel"));

    // The castle's mana well.
    engine->store().writeInt(state::keys::Mana, 10);
    play("touch-ground -10 0 4");
    ASSERT_TRUE(runUntil("Canvas/Point panel/Mana well/Refill", 8.0));
    check("point panel, mana well");
    play("tap Canvas/Point panel/Mana well/Close");
    run(0.3);
    ASSERT_FALSE(shown("Canvas/Point panel"));

    // The castle's own panel, opened as the castle's point opens it.
    KingdoomPoint* point = engine->findFirst<KingdoomPoint>();
    ASSERT_NE(point, nullptr);
    point->Team = 1;
    point->PointName = "Castle";
    point->MapPointCastle();
    ASSERT_TRUE(runUntil("Canvas/Point panel/Own castle", 1.0));
    check("point panel, own castle");
    play("tap Canvas/Point panel/Back");
    run(0.3);
    ASSERT_FALSE(shown("Canvas/Point panel"));

    // Brookford's battle won and coins for a village: the village is founded and its panel,
    // then its upgrade choices, show.
    engine->store().writeInt(state::keys::pointWon(1), 1);
    engine->store().writeInt(state::keys::Money, 250);
    engine->find("Hero")->transform().setPosition({11.75f, 0.05f, -7});
    run(0.2);
    play("touch-ground 18 0 -12");
    ASSERT_TRUE(runUntil("Canvas/Point panel/Found village", 8.0));
    check("point panel, a won point to found a village on");
    play("tap Canvas/Point panel/Found village");
    ASSERT_TRUE(runUntil("Canvas/Point panel/Own", 3.0));
    check("point panel, own village");
    play("tap Canvas/Point panel/Own/Upgrades");
    ASSERT_TRUE(runUntil("Canvas/Point panel/Upgrade choices", 2.0));
    check("point panel, upgrade choices");
    play("tap Canvas/Point panel/Upgrade choices/Back");
    ASSERT_TRUE(runUntil("Canvas/Point panel/Own", 2.0));
    play("tap Canvas/Point panel/Leave");
    run(0.3);

    // The attack refused and the enemy army, as the point panel shows them when their moment
    // comes.
    show("Canvas/Point panel");
    show("Canvas/Point panel/Attack refused");
    check("point panel, attack refused");
    run(0.5);
    play("tap Canvas/Point panel/Attack refused/OK");
    run(0.2);
    ASSERT_FALSE(shown("Canvas/Point panel/Attack refused"));
    show("Canvas/Point panel", false);
    show("Canvas/Point panel/Enemy army");
    show("Canvas/Point panel");
    check("point panel, enemy army");
    show("Canvas/Point panel/Enemy army", false);
    show("Canvas/Point panel", false);

    play("tap Canvas/Relations");
    ASSERT_TRUE(runUntil("Canvas/Relations panel/Close", 2.0));
    check("relations");
    play("tap Canvas/Relations panel/Close");
    run(0.2);
    ASSERT_FALSE(shown("Canvas/Relations panel"));

    play("tap Canvas/Top bar/Record");
    ASSERT_TRUE(runUntil("Canvas/Realm panel/Close", 2.0));
    check("realm, war record");
    play("tap Canvas/Realm panel/Close");
    run(0.2);
    ASSERT_FALSE(shown("Canvas/Realm panel"));

    play("tap Canvas/Top bar/Options");
    ASSERT_TRUE(runUntil("Canvas/Options menu/Close", 2.0));
    run(0.5);
    check("options");
    play("tap Canvas/Options menu/How to play");
    ASSERT_TRUE(runUntil("Canvas/Map help/Close", 1.0));
    check("options, how to play");
    play("tap Canvas/Map help/Close");
    run(0.2);
    play("tap Canvas/Options menu/Leave");
    ASSERT_TRUE(runUntil("Canvas/Leave question/Close", 1.0));
    check("options, leave to title");
    play("tap Canvas/Leave question/Close");
    run(0.2);
    ASSERT_FALSE(shown("Canvas/Leave question"));
    play("tap Canvas/Options menu/Close");
    run(0.2);
    ASSERT_FALSE(shown("Canvas/Options menu"));

    play("tap Canvas/Top bar/Amulet");
    ASSERT_TRUE(runUntil("Canvas/Amulet panel/Close", 2.0));
    check("amulet");
    play("tap Canvas/Amulet panel/Slot A button");
    run(0.5);
    check("amulet, first slot");
    play("tap Canvas/Amulet panel/Edit slot A");
    run(0.5);
    play("tap Canvas/Amulet panel/Combinator/Position A");
    ASSERT_TRUE(runUntil("Canvas/Amulet panel/Rune book A/Done", 2.0));
    check("amulet, rune book");
    play("tap Canvas/Amulet panel/Rune book A/Done");
    run(0.5);
    play("tap Canvas/Amulet panel/Close");
    run(0.2);
    ASSERT_FALSE(shown("Canvas/Amulet panel"));

    // A treasury above its ceiling, as a pickup or a carrier leaves it: the line under the bar
    // says what the next tax tick cuts.
    engine->store().writeInt(state::keys::Money, 450);
    ASSERT_TRUE(runUntil("Canvas/Over ceiling", 1.0));
    check("map, treasury over its ceiling");
    // Back within the ceiling, and past any figure in flight: the panels below are walked as a
    // fresh kingdom shows them.
    engine->store().writeInt(state::keys::Money, 250);
    run(engine->findFirst<ChangeFeed>()->Life + 0.1);
    ASSERT_FALSE(shown("Canvas/Over ceiling"));

    // A fresh kingdom has no injured to heal, has not won the war and meets no mission yet:
    // these panels and notices are shown by hand, one at a time.
    for (const char* panel :
         {"Canvas/Heal panel", "Canvas/Mission Burned mill", "Canvas/Mission Ford of Ashes",
          "Canvas/Mission Tusk raid", "Canvas/Mission Old shrine", "Canvas/Battle Old watchtower",
          "Canvas/Battle Barrow gate", "Canvas/Gate panel", "Canvas/Battle refused",
          "Canvas/No money", "Canvas/Supply camp notice", "Canvas/Invasion alert",
          "Canvas/Invasion notice", "Canvas/Invaders on the map", "Canvas/Agents at work",
          "Canvas/Amulet forged", "Canvas/Teleport"}) {
        show(panel);
        check(panel);
        show(panel, false);
    }

    // The win summary, as the top bar's Victory opens it.
    show("Canvas/Top bar/Victory");
    play("tap Canvas/Top bar/Victory");
    ASSERT_TRUE(runUntil("Canvas/Realm panel/Close summary", 2.0));
    check("win summary");
    play("tap Canvas/Realm panel/Close summary");
    run(0.2);
    ASSERT_FALSE(shown("Canvas/Realm panel"));
}

INSTANTIATE_TEST_SUITE_P(MapScreens, MapLayoutAudit, ::testing::ValuesIn(layout_audit::kScreens),
                         layout_audit::screenName);

}  // namespace
