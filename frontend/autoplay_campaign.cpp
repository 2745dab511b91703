/*
 * Takes a snapshot of the campaign for the autoplay to plan from, and answers simple questions
 * about it. The figures come first from the stored values; when the scene holds the kingdom, its
 * live values replace some of them and the snapshot counts as taken on the map. The points are
 * copied out of the scene as plain values, so a snapshot does not follow later changes and has to
 * be read again after each step.
 */
#include "frontend/autoplay_campaign.h"

#include <algorithm>

#include "campaign/conquest.h"
#include "campaign/kingdoom_point_seeder.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/kingdoom.h"
#include "state/stored_keys.h"

namespace autoplay {

int CampaignView::held() const {
    return static_cast<int>(
        std::count_if(points.begin(), points.end(), [](const MapPoint& p) { return p.held; }));
}

// Any nonzero seat counts as a seat, whichever kingdom it belongs to.
int CampaignView::seatsTaken() const {
    return static_cast<int>(std::count_if(points.begin(), points.end(),
                                          [](const MapPoint& p) { return p.seat && p.held; }));
}

int CampaignView::seats() const {
    return static_cast<int>(
        std::count_if(points.begin(), points.end(), [](const MapPoint& p) { return p.seat; }));
}

// The pointer leads into this view's own list: it is null for an unknown number and ends with the
// view.
const MapPoint* CampaignView::byNumber(int number) const {
    for (const MapPoint& p : points)
        if (p.number == number)
            return &p;
    return nullptr;
}

std::string CampaignView::summary() const {
    std::string out = "treasury " + std::to_string(figures.treasury) + ", strength " +
                      std::to_string(figures.strength) + ", level " +
                      std::to_string(figures.level) + ", mana " + std::to_string(figures.mana);
    if (figures.injury > 0)
        out += ", injured " + std::to_string(figures.injury);
    // Off the map the point counts would read "0 of 0", so they are left out.
    if (onTheMap)
        out += " | points held " + std::to_string(held()) + " of " + std::to_string(points.size()) +
               ", seats taken " + std::to_string(seatsTaken()) + " of " + std::to_string(seats());
    return out;
}

CampaignView readCampaign(platform::Engine& engine) {
    CampaignView view;
    auto& store = engine.store();
    view.figures.treasury = store.readInt(state::keys::Money, 0);
    view.figures.ceiling = store.readInt(state::keys::MaxMoney, 0);
    view.figures.strength = store.readInt(state::keys::Kingdom, 0);
    view.figures.level = store.readInt(state::keys::LvLKingdom, 0);
    view.figures.mana = store.readInt(state::keys::Mana, 0);
    view.figures.injury = store.readInt(state::keys::ArmyInjury, 0);
    // Treasury and mana keep their stored values even on the map; only the four figures below are
    // replaced.
    if (Kingdoom* kingdom = engine.findFirst<Kingdoom>()) {
        view.onTheMap = true;
        view.figures.strength = kingdom->Kingdom;
        view.figures.ceiling = kingdom->MaxMoney;
        view.figures.level = kingdom->LvLKingdom;
        view.figures.injury = kingdom->ArmyInjury;
    }
    for (KingdoomPointSeeder* seeder : engine.findAll<KingdoomPointSeeder>(true)) {
        // Numbers start at 1, and a seeder below that is not a territory point.
        if (seeder->PointNumber < 1)
            continue;
        MapPoint p;
        p.name = seeder->object().name();
        p.number = seeder->PointNumber;
        p.kingdom = static_cast<int>(seeder->EnemyTip);
        p.seat = static_cast<int>(seeder->EnemyMain);
        p.level = seeder->Level;
        p.recommended = seeder->MapLvL;
        p.position = seeder->transform().position();
        p.held = seeder->Team == 1;
        // Held and won are separate: one is the point's present team, the other the stored record
        // of its battle.
        p.won = campaign::pointBattleWon(store, p.number);
        view.points.push_back(p);
    }
    // Sorting by number gives the list the same order whatever order the scene returns its seeders
    // in.
    std::sort(view.points.begin(), view.points.end(),
              [](const MapPoint& a, const MapPoint& b) { return a.number < b.number; });
    return view;
}

}  // namespace autoplay
