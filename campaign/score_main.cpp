#include "campaign/score_main.h"

#include "enemies/enemy_kingdooms_diplomancy.h"
#include "hero/amulet.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/save_files.h"
#include "platform/store/stored_values.h"
#include "state/kingdoom.h"
#include "state/saturating.h"
#include "state/scene_search.h"
#include "state/stored_keys.h"

REALM_DESCRIBE(ScoreMain) {
    type.field("Score", &ScoreMain::Score)
        .field("g10", &ScoreMain::g10)
        .field("g100", &ScoreMain::g100)
        .field("SaveFiles", &ScoreMain::SaveFiles);
    type.operation("Award", &ScoreMain::Award)
        .operation("StartGame", &ScoreMain::StartGame)
        .operation("LessCoin10", &ScoreMain::LessCoin10)
        .operation("LessCoin100", &ScoreMain::LessCoin100);
}

static constexpr const char* notStarted =
    "The new campaign was not started, since the stored values cannot be written; the campaign "
    "goes on as it was. Free some disk space or make the data folder writable, then start the "
    "game again.";

static Kingdoom* kingdomOf(platform::Engine& engine, platform::ObjectRef& cached) {
    if (platform::Object* o = cached.get())
        if (Kingdoom* k = o->getComponent<Kingdoom>())
            return k;
    Kingdoom* k = engine.findFirst<Kingdoom>();
    cached = k ? k->object().ref() : platform::ObjectRef();
    return k;
}

void ScoreMain::onStart() {
    kingdomOf(engine(), Kingdom);
}

void ScoreMain::Award() {
    if (Kingdoom* k = kingdomOf(engine(), Kingdom))
        k->AddCoin(Score);
}

void ScoreMain::StartGame() {
    auto& store = engine().store();
    // Every key of the reset lands in one commit, so a stop leaves the old campaign or the new.
    platform::StoredValues::Group reset(store, "new campaign");
    if (Kingdoom* k = kingdomOf(engine(), Kingdom)) {
        k->StartCampaing();
        // A new campaign starts with an empty amulet.
        state::callOnFirst(engine(), "Amulet", "RestartGame");
        if (!reset.commit())
            platform::log::error(notStarted);
        return;
    }
    // Away from the map (the title screen) nothing of the old campaign is loaded, so all of it
    // can go: the stored figures, the army's losses, the statistics, the relations and the
    // founded villages.
    Kingdoom::storeNewCampaign(store);
    store.writeInt(state::keys::Losses, 0);
    for (const char* statistic :
         {state::keys::UnitDeployed, state::keys::EnemiesKilled, state::keys::UnitLost,
          state::keys::BattleWin, state::keys::BattleLost})
        store.writeInt(statistic, 0);
    EnemyKingdoomsDiplomancy::storeNewCampaign(store);
    for (int slot = 0; slot < 3; ++slot)
        for (int value = 0; value < Amulet::kValues; ++value)
            store.writeInt(Amulet::slotKey(slot, value), 0);
    // The map's conquests go too: no point counts as won and no attack is pending.
    for (const platform::StoredEntry& entry : store.entries())
        if (entry.type == "int" && entry.key.starts_with("pointWon"))
            store.writeInt(entry.key, 0);
    store.writeInt(state::keys::AttackPoint, -1);
    store.writeInt(state::keys::AttackLevel, -1);
    // The village files carry their campaign's number: those the removal below misses (a stop
    // right after the commit) are known as left over at the next load.
    store.writeInt(state::keys::campaignNumber,
                   state::saturatingAdd(store.readInt(state::keys::campaignNumber, 0), 1));
    if (!reset.commit()) {
        platform::log::error(notStarted);
        return;
    }
    for (const std::string& file : SaveFiles)
        engine().saveFiles().remove(file);
    platform::log::info(
        "a new campaign starts: treasury 0, mana 35, no injury, statistics 0, "
        "the Rebels restless and the other kingdoms at peace, an empty amulet, no villages and no "
        "point won");
}

void ScoreMain::LessCoin10() {
    if (Kingdoom* k = kingdomOf(engine(), Kingdom))
        k->LessCoin(g10);
}

void ScoreMain::LessCoin100() {
    if (Kingdoom* k = kingdomOf(engine(), Kingdom))
        k->LessCoin(g100);
}
