#pragma once

#include "platform/core/math.h"

namespace platform {
class Object;
class NavMeshAgent;
}  // namespace platform

namespace battle {

// What a unit asks of its path-finding agent: reach (the stopping distance), speed, a
// destination, and being switched off while frozen. A behaviour may answer it itself (tests
// place units without a navigation mesh); otherwise the engine's NavMeshAgent does.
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

// The agent of a unit's object, whichever kind it is; empty when it has none. Both pointers are
// components of that object, good while it lives.
class AgentLink {
public:
    AgentLink() = default;
    explicit AgentLink(platform::Object& object);

    explicit operator bool() const { return own_ || nav_; }
    float speed() const;
    float stoppingDistance() const;
    void setStoppingDistance(float distance);
    void moveTo(platform::Vec3 destination);
    void setEnabled(bool enabled);

private:
    UnitAgent* own_ = nullptr;
    platform::NavMeshAgent* nav_ = nullptr;
};

}  // namespace battle
