#pragma once

#include <optional>

#include "platform/core/behaviour.h"
#include "platform/navigation/nav_crowd.h"

namespace platform {

class NavigationSystem;

// Walks its object over the scene's navigation mesh. Each physics step the object's transform
// follows the agent and turns at `angularSpeed` towards where it is going. Switched off (or its
// object made inactive), the agent keeps its place; switched on again it carries on from where
// its object stands. Moving the object's transform from game code teleports the agent there.
class NavMeshAgent : public Behaviour {
    REALM_BEHAVIOUR(NavMeshAgent)
public:
    float speed = 3.5f;
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    // Holds its place with zero velocity while true; game code may set it directly.
    bool isStopped = false;

    // Heads for the mesh point nearest `target` (kept until the mesh exists, when set before
    // the scene's mesh is built).
    void setDestination(Vec3 target);
    void resetPath();
    // The mesh point it is heading for (the target itself until the mesh exists).
    Vec3 destination() const;
    bool hasDestination() const;
    // Came within its stopping distance and stopped.
    bool arrived() const;
    float remainingDistance() const;
    Vec3 velocity() const;
    void setStopped(bool stopped);
    // Moves the agent and its object to the mesh point nearest `position` at once.
    void warp(Vec3 position);
    // Empty while the scene has no mesh or the crowd had no room for it.
    NavAgentId crowdId() const { return id_; }

    NavAgentSettings agentSettings() const;

    void onEnabled() override;
    void onDisabled() override;
    void onRemoved() override;

private:
    friend class NavigationSystem;
    NavCrowd* crowd() const;

    NavigationSystem* system_ = nullptr;
    NavAgentId id_;
    std::optional<Vec3> pendingDestination_;
    Vec3 placed_;  // where the system last put the object, to tell a teleport from game code
};

}  // namespace platform
