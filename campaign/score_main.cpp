#include "campaign/score_main.h"

#include "platform/core/engine.h"
#include "state/kingdoom.h"
#include "state/scene_search.h"

REALM_DESCRIBE(ScoreMain) {
    type.field("Score", &ScoreMain::Score)
        .field("g10", &ScoreMain::g10)
        .field("g100", &ScoreMain::g100);
    type.operation("Award", &ScoreMain::Award)
        .operation("StartGame", &ScoreMain::StartGame)
        .operation("LessCoin10", &ScoreMain::LessCoin10)
        .operation("LessCoin100", &ScoreMain::LessCoin100);
}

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
    if (Kingdoom* k = kingdomOf(engine(), Kingdom))
        k->StartCampaing();
    // A new campaign starts with an empty amulet.
    state::callOnFirst(engine(), "Amulet", "RestartGame");
}

void ScoreMain::LessCoin10() {
    if (Kingdoom* k = kingdomOf(engine(), Kingdom))
        k->LessCoin(g10);
}

void ScoreMain::LessCoin100() {
    if (Kingdoom* k = kingdomOf(engine(), Kingdom))
        k->LessCoin(g100);
}
