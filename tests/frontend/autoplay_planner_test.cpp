#include <gtest/gtest.h>

#include "frontend/autoplay_planner.h"

using namespace autoplay;

namespace {

// A small map: the castle's first villages, a harder point and one seat.
CampaignView campaign() {
    CampaignView view;
    view.onTheMap = true;
    view.figures = {400, 1000, 1500, 1, 100, 0};
    view.points = {{"Brookford", 1, 4, 0, 0, 0, {18, 0, -12}, true, true},
                   {"Ashwick", 2, 0, 0, 1, 0, {-16, 0, 16}, false, false},
                   {"Redmarsh", 3, 4, 0, 3, 0, {10, 0, -38}, false, false},
                   {"Cinderhall", 4, 4, 1, 7, 0, {-34, 0, -56}, false, false}};
    return view;
}

Plan plan(const CampaignView& view, const PlannerMemory& memory = {}, int percent = 0,
          bool emptySlot = false) {
    PlannerInput in;
    in.view = &view;
    in.highestInvasionPercent = percent;
    in.emptySlot = emptySlot;
    return nextPlan(in, memory);
}

}  // namespace

// What comes first: healing, then founding where a battle was won, then paying off a near
// invasion, forging and mana, and only then the next attack, on the easiest point.
TEST(AutoplayPlanner, TakesCareOfTheKingdomBeforeTheNextAttack) {
    CampaignView view = campaign();
    EXPECT_EQ(plan(view).action, Action::Attack);
    EXPECT_EQ(plan(view).point->name, "Ashwick");

    CampaignView injured = view;
    injured.figures.injury = 200;
    EXPECT_EQ(plan(injured).action, Action::Heal);
    injured.figures.treasury = 40;  // less than the smallest cure
    EXPECT_EQ(plan(injured).action, Action::Attack);
    injured.figures.injury = 400;  // more than a fifth of the army
    EXPECT_EQ(plan(injured).action, Action::Earn);

    CampaignView won = view;
    won.points[2].won = true;
    Plan found = plan(won);
    EXPECT_EQ(found.action, Action::Found);
    EXPECT_EQ(found.point->name, "Redmarsh");

    EXPECT_EQ(plan(view, {}, 85).action, Action::Tribute);
    PlannerMemory paid;
    paid.paidOnLoad = paid.mapLoads;
    EXPECT_EQ(plan(view, paid, 85).action, Action::Attack) << "once a load";

    EXPECT_EQ(plan(view, {}, 0, true).action, Action::Forge);
    CampaignView drained = view;
    drained.figures.mana = 10;
    EXPECT_EQ(plan(drained).action, Action::RefillMana);
}

// After a defeat a player builds and saves before attacking again, and after two at one
// point tries an easier one first.
TEST(AutoplayPlanner, AfterADefeatComesBackStrongerAndElsewhere) {
    CampaignView view = campaign();
    PlannerMemory memory;
    memory.lostAt[2] = 1;
    memory.lostInARow = 1;
    Plan next = plan(view, memory);
    EXPECT_EQ(next.action, Action::Upgrade);
    EXPECT_EQ(next.point->name, "Brookford");
    memory.upgradedOnLoad[1] = memory.mapLoads;
    view.figures.treasury = 100;
    EXPECT_EQ(plan(view, memory).action, Action::Earn);
    view.figures.treasury = 400;
    EXPECT_EQ(plan(view, memory).point->name, "Ashwick") << "one defeat: try again";
    memory.lostAt[2] = 2;
    EXPECT_EQ(plan(view, memory).point->name, "Redmarsh") << "two: another point first";
}

TEST(AutoplayPlanner, IsDoneOnceEverySeatIsHeld) {
    CampaignView view = campaign();
    view.points[3].held = true;
    EXPECT_EQ(plan(view).action, Action::Done);
}
