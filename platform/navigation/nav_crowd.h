#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/navigation/nav_mesh.h"

class dtCrowd;

namespace platform {

// An agent of a NavCrowd: reads empty once the agent is removed.
struct NavAgentId {
    int slot = -1;
    std::uint32_t generation = 0;
    bool valid() const { return slot >= 0; }
    friend bool operator==(NavAgentId a, NavAgentId b) {
        return a.slot == b.slot && a.generation == b.generation;
    }
};

struct NavAgentSettings {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;           // units per second
    float angularSpeed = 120.0f;  // degrees per second the facing turns towards the velocity
    float acceleration = 8.0f;    // units per second squared, also used to brake
    float stoppingDistance = 0.0f;
    friend bool operator==(const NavAgentSettings&, const NavAgentSettings&) = default;
};

// How hard the crowd works to steer agents round each other. Each step up samples more
// velocities per agent; see docs/navigation.md for the cost at 5,000 agents.
enum class NavAvoidance { Off, Low, Medium, Good, High };

struct NavCrowdSettings {
    int maxAgents = 5000;         // enabled agents at one time
    float maxAgentRadius = 0.0f;  // 0: the mesh's agent radius
    NavAvoidance avoidance = NavAvoidance::Medium;
    // Neighbours and walls within this many agent radii are steered round.
    float collisionRangeRadii = 8.0f;
    float separationWeight = 2.0f;
    // Straightens each agent's path by a ray along the mesh every step.
    bool optimizeVisibility = true;

    // The settings for a crowd of up to `maxAgents`: above kLargeCrowd the per-agent work is
    // cut (Low avoidance, 4 radii, no per-step straightening) so 5,000 agents stay affordable.
    static NavCrowdSettings forAgents(int maxAgents);
    static constexpr int kLargeCrowd = 1000;
};

// dtCrowd with the game's agent controls on top: destinations snapped onto the mesh, braking
// to a stopping distance, holding place when stopped, switching agents off and on, and a facing
// that turns at the agent's angular speed. Steps are deterministic: the same calls in the same
// order give the same positions. The mesh must outlive the crowd.
class NavCrowd {
public:
    explicit NavCrowd(const NavMesh& mesh, const NavCrowdSettings& settings = {});
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Places the agent on the mesh point nearest `position`, facing `yawDegrees`. Returns an
    // empty id (and logs why) when the crowd is full.
    NavAgentId add(Vec3 position, const NavAgentSettings& settings = {}, float yawDegrees = 0);
    void remove(NavAgentId id);
    bool contains(NavAgentId id) const;
    int agentCount() const { return liveAgents_; }
    int enabledAgentCount() const;
    const NavCrowdSettings& settings() const { return settings_; }

    // Switched off, the agent keeps its place and destination but the crowd skips it. Switched
    // on again it starts from `position` (where its object stands now), snapped onto the mesh,
    // and carries on to its destination. Returns false when the crowd is full.
    void disable(NavAgentId id);
    bool enable(NavAgentId id, Vec3 position);
    bool isEnabled(NavAgentId id) const;

    // Heads for the mesh point nearest `target`; returns that point. Setting a destination
    // clears `arrived`.
    Vec3 setDestination(NavAgentId id, Vec3 target);
    void clearDestination(NavAgentId id);
    bool hasDestination(NavAgentId id) const;
    Vec3 destination(NavAgentId id) const;
    // True once the agent came within its stopping distance and stopped.
    bool arrived(NavAgentId id) const;

    // A stopped agent holds its place with zero velocity (others steer round it) and resumes
    // its path when released.
    void setStopped(NavAgentId id, bool stopped);
    bool isStopped(NavAgentId id) const;

    // Moves the agent to the mesh point nearest `position` at once, keeping its destination.
    void warp(NavAgentId id, Vec3 position);

    const NavAgentSettings& agentSettings(NavAgentId id) const;
    void setAgentSettings(NavAgentId id, const NavAgentSettings& settings);
    void setSpeed(NavAgentId id, float speed);
    void setAngularSpeed(NavAgentId id, float degreesPerSecond);
    void setAcceleration(NavAgentId id, float acceleration);
    void setStoppingDistance(NavAgentId id, float distance);

    Vec3 position(NavAgentId id) const;
    Vec3 velocity(NavAgentId id) const;
    // Facing as a yaw in degrees [0, 360): 0 looks along +Z, 90 along +X.
    float yaw(NavAgentId id) const;
    Quat rotation(NavAgentId id) const { return Quat::fromEuler(0, yaw(id), 0); }
    // Along the path to the destination; 0 without one. Exact once the destination is among
    // the next corners the agent looks ahead to, a straight-line lower bound before that.
    float remainingDistance(NavAgentId id) const;

    // Advances every enabled agent by `dt` seconds.
    void update(float dt);

private:
    struct Agent {
        bool alive = false;
        std::uint32_t generation = 0;
        NavAgentSettings settings;
        bool enabled = true;
        bool stopped = false;
        bool hasDestination = false;
        bool arrived = false;
        bool straightIn = false;  // the last stretch, steered by velocity with the goal in sight
        Vec3 pathEnd;             // where the path ends: the destination, or the reachable point
                                  // nearest it
        Vec3 destination;
        Vec3 askedFor;  // the target given, before it was snapped onto the mesh
        NavPolyRef destinationPolygon = 0;
        Vec3 position;
        NavPolyRef positionPolygon = 0;
        Vec3 velocity;
        float yaw = 0;
        float remaining = 0;
        int crowdIndex = -1;  // -1 while switched off
    };

    Agent* find(NavAgentId id);
    const Agent* find(NavAgentId id) const;
    bool enterCrowd(Agent& agent);
    void leaveCrowd(Agent& agent);
    void pushParameters(const Agent& agent, float maxSpeed);
    void requestPath(Agent& agent);
    void holdStill(Agent& agent);
    void readBack(Agent& agent, float dt);
    float brakingSpeed(const Agent& agent, float distanceLeft) const;
    void steerStraightIn(Agent& agent);

    const NavMesh& mesh_;
    NavCrowdSettings settings_;
    dtCrowd* crowd_ = nullptr;
    std::vector<Agent> agents_;
    std::vector<int> freeSlots_;
    int liveAgents_ = 0;
};

}  // namespace platform
