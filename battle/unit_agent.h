#pragma once

#include "platform/core/math.h"

namespace platform {
class Object;
}

namespace battle {

// What a unit asks of its path-finding agent: reach (the stopping distance), speed, a
// destination, and being switched off while frozen. The engine's navigation agent answers it;
// a behaviour may also implement it itself (tests place units without a navigation mesh).
class UnitAgent {
public:
    virtual ~UnitAgent() = default;
    virtual float speed() const = 0;
    virtual float stoppingDistance() const = 0;
    virtual void setStoppingDistance(float distance) = 0;
    // Lets the agent move (clears a stop) and heads it for the point.
    virtual void moveTo(platform::Vec3 destination) = 0;
    virtual bool agentEnabled() const = 0;
    virtual void setAgentEnabled(bool enabled) = 0;
};

// The agent of a unit's object, or nullptr when it has none.
UnitAgent* agentOf(platform::Object& object);

}  // namespace battle
