/*
 * Forwards a unit's movement requests to one of two agents on its object: a component that
 * implements UnitAgent or, failing that, the NavMeshAgent. The choice is made once, at
 * construction. With neither, reads give 0 and writes do nothing.
 */
#include "battle/unit_agent.h"

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/navigation/nav_mesh_agent.h"

namespace battle {

AgentLink::AgentLink(platform::Object& object) {
    for (const auto& c : object.components()) {
        // UnitAgent is a plain interface, so each component is cast to find it; the first match
        // wins and nav_ stays null.
        if (auto* agent = dynamic_cast<UnitAgent*>(c.get())) {
            own_ = agent;
            return;
        }
    }
    nav_ = object.getComponent<platform::NavMeshAgent>();
}

float AgentLink::speed() const {
    return own_ ? own_->speed() : nav_ ? nav_->speed : 0;
}

float AgentLink::stoppingDistance() const {
    return own_ ? own_->stoppingDistance() : nav_ ? nav_->stoppingDistance : 0;
}

void AgentLink::setStoppingDistance(float distance) {
    if (own_)
        own_->setStoppingDistance(distance);
    else if (nav_)
        nav_->stoppingDistance = distance;
}

void AgentLink::moveTo(platform::Vec3 destination) {
    if (own_) {
        own_->moveTo(destination);
    } else if (nav_) {
        nav_->setStopped(false);
        nav_->setDestination(destination);
    }
}

void AgentLink::setEnabled(bool enabled) {
    if (own_)
        own_->setAgentEnabled(enabled);
    else if (nav_)
        nav_->setEnabled(enabled);
}

}  // namespace battle
