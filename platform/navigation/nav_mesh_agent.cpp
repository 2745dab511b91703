/*
 * Passes an agent's requests to the crowd once it has a place there, and until then keeps its
 * target in the component. The lookup in crowd() makes that choice for the calls that set or query
 * movement. Enabling registers the component with the navigation system, which fills in id_ and
 * placed_; disabling suspends it and removal ends the registration. Speed, size and the like stay
 * plain fields, which the system compares with the crowd's copy each physics step.
 */
#include "platform/navigation/nav_mesh_agent.h"

#include "platform/core/engine.h"
#include "platform/navigation/navigation_system.h"

namespace platform {

NavCrowd* NavMeshAgent::crowd() const {
    return system_ && id_.valid() ? system_->crowd() : nullptr;
}

NavAgentSettings NavMeshAgent::agentSettings() const {
    NavAgentSettings s;
    s.radius = radius;
    s.height = height;
    s.speed = speed;
    s.angularSpeed = angularSpeed;
    s.acceleration = acceleration;
    s.stoppingDistance = stoppingDistance;
    return s;
}

void NavMeshAgent::setDestination(Vec3 target) {
    if (NavCrowd* c = crowd()) {
        c->setDestination(id_, target);
    } else {
        // Handed over when the agent enters the crowd; a later call before then replaces it.
        pendingDestination_ = target;
    }
}

void NavMeshAgent::resetPath() {
    // Cleared even when a crowd exists, so no old target can return on a later entry.
    pendingDestination_.reset();
    if (NavCrowd* c = crowd())
        c->clearDestination(id_);
}

Vec3 NavMeshAgent::destination() const {
    if (NavCrowd* c = crowd())
        return c->destination(id_);
    return pendingDestination_.value_or(Vec3{});
}

bool NavMeshAgent::hasDestination() const {
    if (NavCrowd* c = crowd())
        return c->hasDestination(id_);
    return pendingDestination_.has_value();
}

bool NavMeshAgent::arrived() const {
    NavCrowd* c = crowd();
    return c && c->arrived(id_);
}

float NavMeshAgent::remainingDistance() const {
    NavCrowd* c = crowd();
    return c ? c->remainingDistance(id_) : 0.0f;
}

Vec3 NavMeshAgent::velocity() const {
    NavCrowd* c = crowd();
    return c ? c->velocity(id_) : Vec3{};
}

void NavMeshAgent::setStopped(bool stopped) {
    // The field must change too: physicsStep copies it to the crowd and would undo a change made
    // only there.
    isStopped = stopped;
    if (NavCrowd* c = crowd())
        c->setStopped(id_, stopped);
}

void NavMeshAgent::warp(Vec3 position) {
    if (NavCrowd* c = crowd()) {
        c->warp(id_, position);
        // Takes the crowd's own position, which may differ from the one asked for.
        position = c->position(id_);
    }
    transform().setPosition(position);
    // Matches the new place, so the next physics step does not take this move for another
    // teleport.
    placed_ = transform().position();
}

void NavMeshAgent::onEnabled() {
    if (!system_)
        system_ = engine().system<NavigationSystem>();
    if (system_)
        system_->attach(*this);
}

void NavMeshAgent::onDisabled() {
    if (system_)
        system_->agentDisabled(*this);
}

void NavMeshAgent::onRemoved() {
    if (system_)
        system_->detach(*this);
}

REALM_DESCRIBE(NavMeshAgent) {
    type.field("speed", &NavMeshAgent::speed)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("isStopped", &NavMeshAgent::isStopped);
    type.operation("SetStopped", &NavMeshAgent::setStopped);
    type.operation("ResetPath", &NavMeshAgent::resetPath);
}

}  // namespace platform
