#include "battle/unit_agent.h"

#include "platform/core/behaviour.h"
#include "platform/core/object.h"

namespace battle {

UnitAgent* agentOf(platform::Object& object) {
    for (const auto& c : object.components()) {
        if (auto* agent = dynamic_cast<UnitAgent*>(c.get()))
            return agent;
    }
    return nullptr;
}

}  // namespace battle
