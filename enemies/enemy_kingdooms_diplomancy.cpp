#include "enemies/enemy_kingdooms_diplomancy.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/stored_values.h"
#include "state/number_text.h"
#include "state/saturating.h"
#include "state/stored_keys.h"

using E = EnemyKingdoomsDiplomancy;

REALM_DESCRIBE(EnemyKingdoomsDiplomancy) {
    type.field("Rebels", &E::Rebels)
        .field("North", &E::North)
        .field("Elf", &E::Elf)
        .field("Orc", &E::Orc)
        .field("RNeutral", &E::RNeutral)
        .field("RPoor", &E::RPoor)
        .field("RAlert", &E::RAlert)
        .field("RInvasion", &E::RInvasion)
        .field("RWar", &E::RWar)
        .field("RBar", &E::RBar)
        .field("NNeutral", &E::NNeutral)
        .field("NPoor", &E::NPoor)
        .field("NAlert", &E::NAlert)
        .field("NInvasion", &E::NInvasion)
        .field("NWar", &E::NWar)
        .field("NBar", &E::NBar)
        .field("ENeutral", &E::ENeutral)
        .field("EPoor", &E::EPoor)
        .field("EAlert", &E::EAlert)
        .field("EInvasion", &E::EInvasion)
        .field("EWar", &E::EWar)
        .field("EBar", &E::EBar)
        .field("ONeutral", &E::ONeutral)
        .field("OPoor", &E::OPoor)
        .field("OAlert", &E::OAlert)
        .field("OInvasion", &E::OInvasion)
        .field("OWar", &E::OWar)
        .field("OBar", &E::OBar)
        .field("RebelsK", &E::RebelsK)
        .field("NortK", &E::NortK)
        .field("ElfK", &E::ElfK)
        .field("OrcK", &E::OrcK)
        .field("RSuppR", &E::RSuppR)
        .field("RInfilt", &E::RInfilt)
        .field("RSabo", &E::RSabo)
        .field("NSuppR", &E::NSuppR)
        .field("NInfilt", &E::NInfilt)
        .field("NSabo", &E::NSabo)
        .field("ESuppR", &E::ESuppR)
        .field("EInfilt", &E::EInfilt)
        .field("ESabo", &E::ESabo)
        .field("OSuppR", &E::OSuppR)
        .field("OInfilt", &E::OInfilt)
        .field("OSabo", &E::OSabo)
        .field("RebelsKBar", &E::RebelsKBar)
        .field("NortKBar", &E::NortKBar)
        .field("ElfKBar", &E::ElfKBar)
        .field("OrcKBar", &E::OrcKBar)
        .field("EnemySupplyCamp", &E::EnemySupplyCamp)
        .field("AlertEnemyInvasion", &E::AlertEnemyInvasion)
        .field("EnemyInvasion", &E::EnemyInvasion)
        .field("SpawnEnemyRebelsCamp", &E::SpawnEnemyRebelsCamp)
        .field("SpawnEnemyRebels", &E::SpawnEnemyRebels)
        .field("SpawnEnemyNortonCamp", &E::SpawnEnemyNortonCamp)
        .field("SpawnEnemyNort", &E::SpawnEnemyNort)
        .field("SpawnEnemyElfCamp", &E::SpawnEnemyElfCamp)
        .field("SpawnEnemyElf", &E::SpawnEnemyElf)
        .field("SpawnEnemyOrcCamp", &E::SpawnEnemyOrcCamp)
        .field("SpawnEnemyOrc", &E::SpawnEnemyOrc)
        .field("InfoInvasionButOff", &E::InfoInvasionButOff)
        .field("targetRebel", &E::targetRebel)
        .field("targetNort", &E::targetNort)
        .field("targetElf", &E::targetElf)
        .field("targetOrc", &E::targetOrc)
        .field("Percent", &E::Percent)
        .field("NPercent", &E::NPercent)
        .field("EPercent", &E::EPercent)
        .field("OPercent", &E::OPercent)
        .field("PercentText", &E::PercentText)
        .field("RDip", &E::RDip)
        .field("NDip", &E::NDip)
        .field("EDip", &E::EDip)
        .field("ODip", &E::ODip)
        .field("RDipButt", &E::RDipButt)
        .field("NDipButt", &E::NDipButt)
        .field("EDipButt", &E::EDipButt)
        .field("ODipButt", &E::ODipButt)
        .field("TimeBought", &E::TimeBought)
        .field("Kingdom", &E::Kingdom);
    type.operation("AddRebelPoint", &E::AddRebelPoint)
        .operation("AddNortKPoint", &E::AddNortKPoint)
        .operation("AddElfKPoint", &E::AddElfKPoint)
        .operation("AddOrcKPoint", &E::AddOrcKPoint)
        .operation("LessRebelPoint", &E::LessRebelPoint)
        .operation("LessNortKPoint", &E::LessNortKPoint)
        .operation("LessElfKPoint", &E::LessElfKPoint)
        .operation("LessOrcKPoint", &E::LessOrcKPoint)
        .operation("DiplomaciTributeRebel", &E::DiplomaciTributeRebel)
        .operation("DiplomaciTributeNort", &E::DiplomaciTributeNort)
        .operation("DiplomaciTributeElf", &E::DiplomaciTributeElf)
        .operation("DiplomaciTributeOrk", &E::DiplomaciTributeOrk)
        .operation("RebelDestroy", &E::RebelDestroy)
        .operation("NortDestroy", &E::NortDestroy)
        .operation("ElfDestroy", &E::ElfDestroy)
        .operation("OrkDestroy", &E::OrkDestroy)
        .operation("DiplomaciZero", &E::DiplomaciZero)
        .operation("AddPointRebel", &E::AddPointRebel)
        .operation("AddPointNort", &E::AddPointNort)
        .operation("AddPointElf", &E::AddPointElf)
        .operation("AddPointOrc", &E::AddPointOrc)
        .operation("PercentTimeBack", &E::PercentTimeBack)
        .operation("DiplomaciTime", &E::DiplomaciTime)
        .operation("PercentToZero", &E::PercentToZero)
        .operation("AddRebelPercentPenalty", &E::AddRebelPercentPenalty);
    type.routine("UpdateStats", &E::UpdateStats)
        .routine("UpdateStatsRebel", &E::UpdateStatsRebel)
        .routine("UpdateStatsNort", &E::UpdateStatsNort)
        .routine("UpdateStatsElf", &E::UpdateStatsElf)
        .routine("UpdateStatsOrk", &E::UpdateStatsOrk)
        .routine("ActivityOff", &E::ActivityOff)
        .routine("SpawnRebel", &E::SpawnRebel)
        .routine("SpawnNort", &E::SpawnNort)
        .routine("SpawnElf", &E::SpawnElf)
        .routine("SpawnOrc", &E::SpawnOrc)
        .routine("EnemyAlertGuiOff", &E::EnemyAlertGuiOff);
}

// Rows: Rebels, North, Elf, Orc; columns: levels 1 … 5.
const std::array<std::array<double, 5>, 4> E::kStartupPeriods = {{
    {5, 3, 2.1, 1.1, 0.5},
    {5, 2.2, 1.2, 0.5, 0.3},
    {4, 2.1, 1.5, 1.1, 0.5},
    {3, 2, 1.5, 1.1, 0.3},
}};
// Periods in seconds after a tribute, none shorter than its start-up counterpart. Rebels at level
// 3 tick every 2.1 s after a load; a tribute takes them to level 2 and a tick every 5 s.
const std::array<std::array<double, 5>, 4> E::kTributePeriods = {{
    {10, 5, 2.5, 1.5, 1},
    {10, 5, 2.5, 2, 1},
    {4, 2.1, 1.5, 1.2, 1},
    {4, 2, 1.5, 1.1, 0.8},
}};

namespace {

using platform::setActive;
namespace keys = state::keys;

// Indexed by Realm, like the period tables, so the order must follow the enum's values.
constexpr const char* kRealmNames[] = {"the Rebels", "the North", "the Elves", "the Orcs"};

}  // namespace

// Pointers to one kingdom's fields, with its store keys and timer name. The struct owns nothing:
// writing through level or percent changes the component itself, and a copy must not outlive it.
struct E::Members {
    std::array<platform::ObjectRef*, 5> markers;  // Neutral, Poor, Alert, Invasion, War
    platform::ObjectRef* bar;
    platform::Ref<platform::Slider>* slider;
    platform::ObjectRef* dip;
    platform::ObjectRef* dipButton;
    platform::ObjectRef* camp;
    platform::ObjectRef* invasion;
    int* level;
    int* percent;
    const char* levelKey;
    const char* percentKey;
    const char* tickOperation;
};

// Builds the table afresh on each call; only addresses are copied. The initialisers are
// positional, so a field added to Members must be added at the same place in all four lists.
E::Members E::members(Realm realm) {
    switch (realm) {
        case kRebels:
            return {{&RNeutral, &RPoor, &RAlert, &RInvasion, &RWar},
                    &RBar,
                    &RebelsKBar,
                    &RDip,
                    &RDipButt,
                    &SpawnEnemyRebelsCamp,
                    &SpawnEnemyRebels,
                    &RebelsK,
                    &Percent,
                    keys::RebelsK,
                    keys::Percent,
                    "AddPointRebel"};
        case kNorth:
            return {{&NNeutral, &NPoor, &NAlert, &NInvasion, &NWar},
                    &NBar,
                    &NortKBar,
                    &NDip,
                    &NDipButt,
                    &SpawnEnemyNortonCamp,
                    &SpawnEnemyNort,
                    &NortK,
                    &NPercent,
                    keys::NortK,
                    keys::NPercent,
                    "AddPointNort"};
        case kElves:
            return {{&ENeutral, &EPoor, &EAlert, &EInvasion, &EWar},
                    &EBar,
                    &ElfKBar,
                    &EDip,
                    &EDipButt,
                    &SpawnEnemyElfCamp,
                    &SpawnEnemyElf,
                    &ElfK,
                    &EPercent,
                    keys::ElfK,
                    keys::EPercent,
                    "AddPointElf"};
        case kOrcs:
            break;
    }
    return {{&ONeutral, &OPoor, &OAlert, &OInvasion, &OWar},
            &OBar,
            &OrcKBar,
            &ODip,
            &ODipButt,
            &SpawnEnemyOrcCamp,
            &SpawnEnemyOrc,
            &OrcK,
            &OPercent,
            keys::OrcK,
            keys::OPercent,
            "AddPointOrc"};
}

int E::level(Realm realm) const {
    // members() is not const because it hands out writable pointers; the cast here serves a plain
    // read, and nothing is written through it.
    return *const_cast<E*>(this)->members(realm).level;
}

int E::percent(Realm realm) const {
    return *const_cast<E*>(this)->members(realm).percent;
}

void E::onCreated() {
    setActive(SpawnEnemyRebels, false);
    setActive(EnemyInvasion, false);
    thisTransform = transform().position();
    auto& store = engine().store();
    // The field's current value is the fallback, so a missing key leaves the value the object came
    // with.
    for (Realm r : {kRebels, kNorth, kElves, kOrcs}) {
        Members m = members(r);
        *m.level = store.readInt(m.levelKey, *m.level);
    }
    for (Realm r : {kRebels, kNorth, kElves, kOrcs}) {
        Members m = members(r);
        *m.percent = store.readInt(m.percentKey, *m.percent);
    }
    // The one label is shared by all kingdoms. It starts with the Rebels' percent and later shows
    // the kingdom whose tick or penalty came last.
    if (platform::Label* text = PercentText.get())
        text->text = state::numberText(Percent, true);
    // Draws the stored levels after a wait. This has to come after the reset in onStart(), which
    // would otherwise wipe the markers and camps again.
    startRoutine(UpdateStats(), "UpdateStats");
}

void E::onStart() {
    for (Realm r : {kRebels, kNorth, kElves, kOrcs}) {
        Members m = members(r);
        setActive(*m.dip, false);
        setActive(*m.dipButton, true);
    }
    setActive(TimeBought, false);
    for (Realm r : {kRebels, kNorth, kElves, kOrcs}) {
        Members m = members(r);
        setActive(*m.markers[0], true);
        for (int i = 1; i < 5; ++i)
            setActive(*m.markers[static_cast<size_t>(i)], false);
        setActive(*m.bar, false);
    }
    setActive(EnemySupplyCamp, false);
    setActive(AlertEnemyInvasion, false);
    setActive(InfoInvasionButOff, false);
    for (Realm r : {kRebels, kNorth, kElves, kOrcs})
        setActive(*members(r).camp, false);
}

void E::onFrame() {
    // Closes part of the gap each frame: at 0.02 s the fraction is 0.06, so a bar at 0 with a
    // percent of 50 moves to 3. The cap of 1 keeps a frame longer than a third of a second from
    // overshooting.
    float fraction = std::min(1.0f, 3.0f * engine().clock().frameTime());
    for (Realm r : {kRebels, kNorth, kElves, kOrcs}) {
        Members m = members(r);
        // Set without notifying, so that the animation does not run the slider's change handlers.
        if (platform::Slider* bar = m.slider->get())
            bar->setValueWithoutNotify(
                platform::lerp(bar->value, static_cast<float>(*m.percent), fraction));
    }
}

// ---------------------------------------------------------------------------------------------
// Levels

void E::raise(Realm realm) {
    Members m = members(realm);
    // At kMaxLevel nothing changes and nothing is written. The period tables have five columns, so
    // kMaxLevel must not be above 5.
    if (*m.level > kMaxLevel - 1)
        return;
    ++*m.level;
    engine().store().writeInt(m.levelKey, *m.level);
    platform::log::info(std::string("relations: ") + kRealmNames[realm] + " now at level " +
                        std::to_string(*m.level) +
                        " (shown on the map from the next load or tribute)");
}

void E::lower(Realm realm, int value) {
    Members m = members(realm);
    if (*m.level < 2)
        return;
    *m.level = state::saturatingSub(*m.level, value);
    engine().store().writeInt(m.levelKey, *m.level);
}

void E::AddRebelPoint() {
    raise(kRebels);
}
void E::AddNortKPoint() {
    raise(kNorth);
}
void E::AddElfKPoint() {
    raise(kElves);
}
void E::AddOrcKPoint() {
    raise(kOrcs);
}
void E::LessRebelPoint(int value) {
    lower(kRebels, value);
}
void E::LessNortKPoint(int value) {
    lower(kNorth, value);
}
void E::LessElfKPoint(int value) {
    lower(kElves, value);
}
void E::LessOrcKPoint(int value) {
    lower(kOrcs, value);
}

void E::DiplomaciZero() {
    auto& store = engine().store();
    for (Realm r : {kRebels, kNorth, kElves, kOrcs}) {
        Members m = members(r);
        *m.level = 0;
        store.writeInt(m.levelKey, 0);
    }
}

// Writes to the given store only, so a live component keeps its own fields. kNewCampaignLevels is
// read by position and must list Rebels, North, Elf, Orc in that order.
void E::storeNewCampaign(platform::StoredValues& store) {
    const char* levelKeys[] = {keys::RebelsK, keys::NortK, keys::ElfK, keys::OrcK};
    for (size_t i = 0; i < 4; ++i)
        store.writeInt(levelKeys[i], kNewCampaignLevels[i]);
    for (const char* key : {keys::Percent, keys::NPercent, keys::EPercent, keys::OPercent})
        store.writeInt(key, 0);
}

// Leaves the camp, the dipButton and the timer alone; destroy() deals with those.
void E::hideLevel(Realm realm) {
    Members m = members(realm);
    for (platform::ObjectRef* marker : m.markers)
        setActive(*marker, false);
    setActive(*m.bar, false);
}

void E::showMarkers(Realm realm) {
    Members m = members(realm);
    int lvl = std::min(*m.level, kMaxLevel);
    if (lvl < 1) {
        hideLevel(realm);
        return;
    }
    for (int i = 0; i < 5; ++i) {
        bool on = lvl > i;
        // The Rebels never show war, whatever their level.
        if (i == 4 && realm == kRebels)
            on = false;
        setActive(*m.markers[static_cast<size_t>(i)], on);
    }
    setActive(*m.bar, true);
}

void E::showBars() {
    // The bars glide on the game's clock, which stands still while the relations panel is
    // open: what was just paid for would not show there until it closed.
    for (Realm r : {kRebels, kNorth, kElves, kOrcs}) {
        Members m = members(r);
        if (platform::Slider* bar = m.slider->get())
            bar->setValueWithoutNotify(static_cast<float>(*m.percent));
    }
}

void E::showLevel(Realm realm, bool startUp) {
    Members m = members(realm);
    int lvl = std::min(*m.level, kMaxLevel);
    if (lvl < 1) {
        hideLevel(realm);
        return;
    }
    showMarkers(realm);
    if (startUp)
        setActive(*m.dipButton, false);
    setActive(*m.camp, true);
    const auto& periods = startUp ? kStartupPeriods : kTributePeriods;
    double period = periods[realm][static_cast<size_t>(lvl - 1)];
    repeat(m.tickOperation, period, period);
}

platform::Routine E::UpdateStats() {
    co_await platform::wait(kUpdateDelay);
    std::string hostile;
    for (Realm r : {kRebels, kElves, kNorth, kOrcs}) {
        showLevel(r, true);
        if (level(r) > 0)
            hostile += std::string(hostile.empty() ? "" : ", ") + kRealmNames[r] + " at level " +
                       std::to_string(level(r));
    }
    platform::log::info("relations: " + (hostile.empty() ? std::string("every kingdom at peace")
                                                         : hostile + " march on their percents"));
}

// Waits first, so tribute() has already cancelled the timers when showLevel() sets a new one. If
// its level is still 1 or more, the kingdom that was paid marches on at its tribute period; the
// other kingdoms' timers are not set again here.
platform::Routine E::afterTribute(Realm realm) {
    co_await platform::wait(kUpdateDelay);
    showLevel(realm, false);
}

platform::Routine E::UpdateStatsRebel() {
    return afterTribute(kRebels);
}
platform::Routine E::UpdateStatsNort() {
    return afterTribute(kNorth);
}
platform::Routine E::UpdateStatsElf() {
    return afterTribute(kElves);
}
platform::Routine E::UpdateStatsOrk() {
    return afterTribute(kOrcs);
}

platform::Routine E::ActivityOff() {
    co_await platform::wait(kTributeNoticeTime);
    for (Realm r : {kRebels, kNorth, kElves, kOrcs})
        setActive(*members(r).dip, false);
    setActive(TimeBought, false);
}

void E::showTimeBought() {
    setActive(TimeBought, true);
    startRoutine(ActivityOff(), "ActivityOff");
    platform::log::info("relations: time bought; the invasion percents now stand at " +
                        std::to_string(Percent) + ", " + std::to_string(NPercent) + ", " +
                        std::to_string(EPercent) + " and " + std::to_string(OPercent) +
                        " (Rebels, North, Elves, Orcs)");
}

void E::tribute(Realm realm) {
    static constexpr const char* kUpdates[] = {"UpdateStatsRebel", "UpdateStatsNort",
                                               "UpdateStatsElf", "UpdateStatsOrk"};
    lower(realm, 1);
    // The timers wait for the routine below, but the panel that sold the tribute shows it now.
    showMarkers(realm);
    showBars();
    setActive(*members(realm).dip, true);
    startRoutine(kUpdates[realm]);
    startRoutine(ActivityOff(), "ActivityOff");
    // A tribute halts every kingdom's march until its next tribute or the next load.
    cancelTimers();
    platform::log::info(std::string("relations: a tribute to ") + kRealmNames[realm] +
                        " leaves them at level " + std::to_string(level(realm)) +
                        "; every invasion percent holds until the next load");
}

void E::DiplomaciTributeRebel() {
    tribute(kRebels);
}
void E::DiplomaciTributeNort() {
    tribute(kNorth);
}
void E::DiplomaciTributeElf() {
    tribute(kElves);
}
void E::DiplomaciTributeOrk() {
    tribute(kOrcs);
}

// Takes the kingdom's markers, bar and camp off the map. Only its own timer is cancelled, unlike
// in tribute(), so the other kingdoms march on. Level and percent keep their values.
void E::destroy(Realm realm) {
    Members m = members(realm);
    hideLevel(realm);
    setActive(*m.dipButton, true);
    setActive(*m.camp, false);
    cancelTimers(m.tickOperation);
}

void E::RebelDestroy() {
    destroy(kRebels);
}
void E::NortDestroy() {
    destroy(kNorth);
}
void E::ElfDestroy() {
    destroy(kElves);
}
void E::OrkDestroy() {
    destroy(kOrcs);
}

// ---------------------------------------------------------------------------------------------
// Percents

void E::storePercent(Realm realm) {
    Members m = members(realm);
    engine().store().writeInt(m.percentKey, *m.percent);
}

void E::showPercent(int value) {
    if (platform::Label* text = PercentText.get())
        text->text = state::numberText(value, false);
}

void E::tick(Realm realm) {
    static constexpr const char* kInvasions[] = {"SpawnRebel", "SpawnNort", "SpawnElf", "SpawnOrc"};
    Members m = members(realm);
    // A stored percent is taken as it is, however large.
    *m.percent = state::saturatingAdd(*m.percent, 1);
    storePercent(realm);
    showPercent(*m.percent);
    if (*m.percent == kSupplyCampAt) {
        setActive(EnemySupplyCamp, true);
        startRoutine(EnemyAlertGuiOff(), "EnemyAlertGuiOff");
    }
    if (*m.percent == kAlertAt) {
        setActive(AlertEnemyInvasion, true);
        startRoutine(EnemyAlertGuiOff(), "EnemyAlertGuiOff");
    }
    if (*m.percent >= kInvasionAt) {
        startRoutine(kInvasions[realm]);
        setActive(EnemyInvasion, true);
        startRoutine(EnemyAlertGuiOff(), "EnemyAlertGuiOff");
        *m.percent = 0;
        storePercent(realm);
        platform::log::info(std::string("relations: ") + kRealmNames[realm] +
                            " invade; their force reaches the map in 1.5 s and the percent "
                            "starts again from 0");
    }
}

void E::AddPointRebel() {
    tick(kRebels);
}
void E::AddPointNort() {
    tick(kNorth);
}
void E::AddPointElf() {
    tick(kElves);
}
void E::AddPointOrc() {
    tick(kOrcs);
}

// Brings the force out a moment after the notice. For the Rebels it starts EnemyAlertGuiOff() once
// more, which hides their force again after kNoticeTime.
platform::Routine E::invade(Realm realm) {
    co_await platform::wait(kInvasionDelay);
    setActive(*members(realm).invasion, true);
    setActive(InfoInvasionButOff, true);
    if (realm == kRebels)
        startRoutine(EnemyAlertGuiOff(), "EnemyAlertGuiOff");
}

platform::Routine E::SpawnRebel() {
    return invade(kRebels);
}
platform::Routine E::SpawnNort() {
    return invade(kNorth);
}
platform::Routine E::SpawnElf() {
    return invade(kElves);
}
platform::Routine E::SpawnOrc() {
    return invade(kOrcs);
}

// Clears the forces of all four kingdoms as well as the notices, whichever kingdom started it.
platform::Routine E::EnemyAlertGuiOff() {
    co_await platform::wait(kNoticeTime);
    setActive(SpawnEnemyRebels, false);
    setActive(SpawnEnemyElf, false);
    setActive(SpawnEnemyOrc, false);
    setActive(SpawnEnemyNort, false);
    setActive(AlertEnemyInvasion, false);
    setActive(EnemySupplyCamp, false);
    setActive(EnemyInvasion, false);
}

void E::PercentTimeBack(int value) {
    for (Realm r : {kRebels, kNorth, kElves, kOrcs}) {
        Members m = members(r);
        if (*m.percent >= kTimeBackFloor) {
            *m.percent = state::saturatingSub(*m.percent, value);
            storePercent(r);
        }
        if (*m.percent < kTimeBackFloor) {
            *m.percent = 0;
            storePercent(r);
        }
    }
    showBars();
}

void E::DiplomaciTime() {
    PercentTimeBack(30);
}

// The label is not redrawn here, while the sliders glide down towards 0 over the next frames.
void E::PercentToZero() {
    for (Realm r : {kRebels, kNorth, kElves, kOrcs}) {
        *members(r).percent = 0;
        storePercent(r);
    }
}

void E::AddRebelPercentPenalty() {
    auto step = [&](int add) {
        Percent = state::saturatingAdd(Percent, add);
        storePercent(kRebels);
        showPercent(Percent);
    };
    if (Percent <= 50)
        step(30);
    if (Percent >= 60 && Percent <= 70)
        step(20);
    if (Percent >= 70 && Percent <= 80)
        step(10);
}
