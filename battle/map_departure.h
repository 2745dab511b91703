#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"

namespace platform {
class Animator;
}

namespace battle {

class CharacterPlacement;

// The free way back from a battle not yet started: to the map for a battle the map opened, to
// the level menu for one of the menu. Nothing is charged; the map's pending attack is
// forgotten. Its controls go once the battle starts, as the end panels then lead on.
class BattleWayBack : public platform::Behaviour {
    REALM_BEHAVIOUR(BattleWayBack)
public:
    std::vector<platform::ObjectRef> controls;
    platform::Ref<CharacterPlacement> placement;
    platform::Ref<platform::Animator> transition;

    static constexpr double kFadeDelay = 0.5;

    void back();
    // The scene the way back leads to, from the stored values of this battle.
    std::string destination() const;
    bool offered() const { return offered_; }

    void onStart() override;
    void onFrame() override;

private:
    platform::Routine fadeAndLeave();
    std::string scene_;
    bool offered_ = true;
    bool leaving_ = false;
};

}  // namespace battle
