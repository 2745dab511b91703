#include "battle/map_departure.h"

#include "battle/character_placement.h"
#include "campaign/map_departure.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/stored_values.h"

namespace battle {

namespace {
constexpr const char* kMapScene = "Campaing";
constexpr const char* kMenuScene = "Menu";
}  // namespace

REALM_DESCRIBE(BattleWayBack) {
    type.field("controls", &BattleWayBack::controls)
        .field("placement", &BattleWayBack::placement)
        .field("transition", &BattleWayBack::transition);
    type.operation("back", &BattleWayBack::back);
    type.routine("fadeAndLeave", &BattleWayBack::fadeAndLeave);
}

void BattleWayBack::onStart() {
    if (!placement.get())
        placement = platform::Ref<CharacterPlacement>(engine().findFirst<CharacterPlacement>());
    if (!placement.get())
        platform::log::error("BattleWayBack on '" + object().path() +
                             "' has no placement to watch, so its way back stays offered after "
                             "the battle starts; the scene needs its CharacterPlacement");
}

void BattleWayBack::onFrame() {
    const CharacterPlacement* battle = placement.get();
    if (!offered_ || !battle || !battle->battleStarted)
        return;
    offered_ = false;
    for (const auto& control : controls)
        platform::setActive(control, false);
}

std::string BattleWayBack::destination() const {
    return campaign::foughtFromMap(engine().store()) ? kMapScene : kMenuScene;
}

void BattleWayBack::back() {
    const CharacterPlacement* battle = placement.get();
    if (!offered_ || (battle && battle->battleStarted)) {
        platform::log::warning("the way back of '" + engine().activeSceneName() +
                               "' was pressed after the battle started; the battle goes on, "
                               "its end panels lead on");
        return;
    }
    if (leaving_)
        return;
    leaving_ = true;
    scene_ = destination();
    if (scene_ == kMapScene)
        campaign::cancelMapBattle(engine().store());
    platform::log::info("battle in '" + engine().activeSceneName() +
                        "' left before it started: nothing paid, nothing lost; back to '" + scene_ +
                        "'");
    startRoutine(fadeAndLeave(), "fadeAndLeave");
}

platform::Routine BattleWayBack::fadeAndLeave() {
    if (platform::Animator* fade = transition.get())
        fade->setTrigger("fade");
    co_await platform::wait(kFadeDelay);
    engine().loadScene(scene_);
}

}  // namespace battle
