#pragma once

#include "battle/unit_agent.h"
#include "platform/core/behaviour.h"

namespace battle {

// The agent of a unit on the campaign map, which has no navigation mesh: it walks straight at
// its destination over open ground, turning to face where it goes, and stops within its
// stopping distance.
class MapWalker : public platform::Behaviour, public UnitAgent {
    REALM_BEHAVIOUR(MapWalker)
public:
    float walkSpeed = 3;
    float stopping = 1.6f;
    bool on = true;
    platform::Vec3 destination;
    bool hasDestination = false;

    float speed() const override { return walkSpeed; }
    float stoppingDistance() const override { return stopping; }
    void setStoppingDistance(float distance) override { stopping = distance; }
    void moveTo(platform::Vec3 to) override;
    bool agentEnabled() const override { return on; }
    void setAgentEnabled(bool enabled) override { on = enabled; }

    void onPhysicsStep() override;
};

}  // namespace battle
