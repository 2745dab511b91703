#include "enemies/camp_battle.h"

#include "campaign/kingdoom_point.h"
#include "platform/core/engine.h"

REALM_DESCRIBE(CampBattle) {
    type.field("Level", &CampBattle::Level)
        .field("EnemyTip", &CampBattle::EnemyTip)
        .field("ArmySize", &CampBattle::ArmySize)
        .field("EndedBy", &CampBattle::EndedBy)
        .field("Note", &CampBattle::Note);
}

std::string CampBattle::noteFor(const std::string& pointName) {
    return "Found a village at " + pointName + ", beside this camp: the camp breaks up and its " +
           "strikes end.";
}

void CampBattle::onTriggerEnter(const platform::Collision& other) {
    if (other.tag() != "Player")
        return;
    auto* point = engine().findFirst<KingdoomPoint>();
    if (!point)
        return;
    point->Team = 0;
    point->Class = 0;
    point->Uprgading = 0;
    point->ArmyClass = static_cast<float>(EnemyTip);
    point->BattleScene = Level;
    point->ArmySize = ArmySize;
    // A camp is no point to settle: its battle opens no village.
    point->PointNumber = -1;
    // The panel's title is the camp's, not the last point's the hero visited.
    if (platform::Object* camp = object().parent())
        point->PointName = camp->name();
    point->MapPointNoBuild();
    if (platform::Label* note = Note.get()) {
        platform::Object* by = EndedBy.get();
        note->text = noteFor(by ? by->name() : "the point beside it");
        platform::setActive(Note.object(), true);
    }
}

void CampBattle::onTriggerLeave(const platform::Collision& other) {
    if (other.tag() != "Player")
        return;
    hideNote();
    if (auto* point = engine().findFirst<KingdoomPoint>())
        point->PointExit();
}

void CampBattle::onDisabled() {
    // The strike hides the standard, or the camp falls, with the hero still beside it.
    hideNote();
}

void CampBattle::hideNote() {
    if (Note.get())
        platform::setActive(Note.object(), false);
}
