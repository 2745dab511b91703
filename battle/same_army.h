#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/widgets/label.h"

namespace platform {
class Engine;
}

namespace battle {

class CharacterPlacement;

// "Same army as last time": the formation (cell -> troop) placed when the battle of this scene
// last started, kept in a save file of its own per scene, is placed again as far as the budget
// and the unlocked troops allow. The control's words say when it cannot, and why.
class SameArmy : public platform::Behaviour {
    REALM_BEHAVIOUR(SameArmy)
public:
    platform::Ref<platform::Label> text;

    // The save file that keeps a battle scene's last formation.
    static std::string fileFor(std::string_view scene);
    // Keeps the placed formation of the active scene; the battle calls it as it starts.
    static void remember(CharacterPlacement& placement);
    // The active scene's last formation, cell -> troop; empty when none is kept or the file
    // does not fit this battle (then set aside with a logged reason).
    static std::map<int, int> formation(platform::Engine& engine,
                                        const CharacterPlacement& placement);
    // Why the last formation cannot be placed whole now; empty when it can.
    std::string reason() const;

    void placeAgain();
    void onFrame() override;

private:
    static std::string reasonFor(const CharacterPlacement& placement,
                                 const std::map<int, int>& cells);
};

}  // namespace battle
