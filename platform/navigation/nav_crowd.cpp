/*
 * Wraps one Detour crowd and keeps a record per agent, so that destinations and stop states
 * outlast the agent's stay in the crowd. update() sets each active agent's speed and steering,
 * advances the Detour crowd once, then lets readBack() copy the results out and decide on arrival.
 * An agent follows a Detour path until its goal is close and in plain sight, then
 * steerStraightIn() drives it by velocity. Callers hold a slot and generation, checked by find();
 * crowdIndex is Detour's own index and holds only between enterCrowd() and leaveCrowd().
 */
#include "platform/navigation/nav_crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace platform {

namespace {
// An agent with no stopping distance counts as there this close to its destination: the
// crowd's own slow-down only approaches the goal, it never lands exactly on it.
constexpr float kArriveTolerance = 0.02f;
// At or below this flat speed readBack() keeps the old facing, because the direction of a
// near-zero velocity is mostly noise.
constexpr float kMinTurnSpeed = 0.01f;

// agentSettings() returns a reference, so an unknown id needs an object that outlives the call.
const NavAgentSettings kNoSettings{};

Vec3 toVec3(const float* v) {
    return {v[0], v[1], v[2]};
}

// fmod keeps the sign of its input, hence the shift: 450 becomes 90, while -90 stays -90 and then
// becomes 270.
float normalizeYaw(float yaw) {
    yaw = std::fmod(yaw, 360.0f);
    return yaw < 0 ? yaw + 360.0f : yaw;
}

// The weights are the same at each quality; only the sampling pattern changes. Detour tries up to
// divs x rings + 1 velocities a pass: Low has 5 x 2 + 1 = 11 in one pass, High 7 x 3 + 1 = 22 in
// each of three.
dtObstacleAvoidanceParams avoidanceParams(NavAvoidance quality) {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.5f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    switch (quality) {
        // Off needs no values of its own, since pushParameters() then leaves out the avoidance
        // flag.
        case NavAvoidance::Off:
        case NavAvoidance::Low:
            p.adaptiveDivs = 5, p.adaptiveRings = 2, p.adaptiveDepth = 1;
            break;
        case NavAvoidance::Medium:
            p.adaptiveDivs = 5, p.adaptiveRings = 2, p.adaptiveDepth = 2;
            break;
        case NavAvoidance::Good:
            p.adaptiveDivs = 7, p.adaptiveRings = 2, p.adaptiveDepth = 3;
            break;
        case NavAvoidance::High:
            p.adaptiveDivs = 7, p.adaptiveRings = 3, p.adaptiveDepth = 3;
            break;
    }
    return p;
}

struct Remaining {
    float distance = 0;
    bool endInSight = false;  // the path's end is among the corners, so the distance is exact
};

// Adds up the legs through the few corners Detour looks ahead to. Legs of 3 and 4 with the last
// corner marked as the end give an exact 7; unmarked, with the destination 10 further on, they
// give an estimate of 17.
Remaining measurePath(const dtCrowdAgent& ag, Vec3 from, Vec3 destination) {
    Remaining r;
    Vec3 at = from;
    for (int i = 0; i < ag.ncorners; ++i) {
        Vec3 corner = toVec3(&ag.cornerVerts[i * 3]);
        r.distance += distance(at, corner);
        at = corner;
    }
    // No corners counts as standing at the end, with distance 0. The flag marks the end of the
    // path found, which for an unreachable destination is not the destination itself.
    r.endInSight = ag.ncorners == 0 || (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
    if (!r.endInSight)
        r.distance += distance(at, destination);
    return r;
}
}  // namespace

NavCrowdSettings NavCrowdSettings::forAgents(int maxAgents) {
    NavCrowdSettings settings;
    settings.maxAgents = maxAgents;
    // The limit itself still counts as small: 1000 agents keep the defaults, 1001 get the cheaper
    // settings.
    if (maxAgents > kLargeCrowd) {
        settings.avoidance = NavAvoidance::Low;
        settings.collisionRangeRadii = 4.0f;
        settings.optimizeVisibility = false;
    }
    return settings;
}

NavCrowd::NavCrowd(const NavMesh& mesh, const NavCrowdSettings& settings)
    : mesh_(mesh), settings_(settings) {
    settings_.maxAgents = std::max(1, settings_.maxAgents);
    if (settings_.maxAgentRadius <= 0) {
        settings_.maxAgentRadius = std::max(mesh.settings().agentRadius, 0.1f);
    }
    crowd_ = dtAllocCrowd();
    if (!crowd_ ||
        !crowd_->init(settings_.maxAgents, settings_.maxAgentRadius, mesh.detourMesh())) {
        // Without a crowd no agent can be added; add() reports it each time.
        log::error("navigation: could not set up the crowd for " +
                   std::to_string(settings_.maxAgents) +
                   " agents (out of memory); lower maxAgents");
        // dtFreeCrowd accepts null, so this covers a failed allocation as well as a failed init.
        // The null crowd_ is what enterCrowd() and update() test for.
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    dtObstacleAvoidanceParams avoidance = avoidanceParams(settings_.avoidance);
    // Detour copies the parameters into slot 0, the slot pushParameters() names for each agent.
    // Filter 0 is likewise a copy of the mesh's, so crowd paths obey the same polygon flags as
    // mesh queries.
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
    *crowd_->getEditableFilter(0) = mesh.filter();
}

NavCrowd::~NavCrowd() {
    dtFreeCrowd(crowd_);
}

// An id for slot 3, generation 0 stops matching once remove() raises the slot to generation 1,
// even after add() has reused it. The pointer leads into agents_, so it must not be kept across
// add(), which may reallocate the vector.
NavCrowd::Agent* NavCrowd::find(NavAgentId id) {
    if (id.slot < 0 || id.slot >= static_cast<int>(agents_.size()))
        return nullptr;
    Agent& a = agents_[static_cast<size_t>(id.slot)];
    return a.alive && a.generation == id.generation ? &a : nullptr;
}

const NavCrowd::Agent* NavCrowd::find(NavAgentId id) const {
    return const_cast<NavCrowd*>(this)->find(id);
}

bool NavCrowd::contains(NavAgentId id) const {
    return find(id) != nullptr;
}

int NavCrowd::enabledAgentCount() const {
    return static_cast<int>(std::count_if(agents_.begin(), agents_.end(), [](const Agent& a) {
        return a.alive && a.crowdIndex >= 0;
    }));
}

// Needs a valid crowdIndex. Detour replaces the whole parameter block, so it is built in full on
// each call. With radius 0.5 and 8 collision radii, neighbours count within 4 units and the path
// optimization range is 15. The 0.1 floor gives an agent of radius 0 some range too.
void NavCrowd::pushParameters(const Agent& agent, float maxSpeed) {
    const NavAgentSettings& s = agent.settings;
    dtCrowdAgentParams p{};
    p.radius = std::max(s.radius, 0.0f);
    p.height = std::max(s.height, 0.01f);
    p.maxAcceleration = std::max(s.acceleration, 0.0f);
    p.maxSpeed = std::max(maxSpeed, 0.0f);
    p.collisionQueryRange = std::max(p.radius, 0.1f) * settings_.collisionRangeRadii;
    p.pathOptimizationRange = std::max(p.radius, 0.1f) * 30.0f;
    p.separationWeight = settings_.separationWeight;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO;
    if (settings_.optimizeVisibility)
        p.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
    // On the last straight stretch steering only hinders: velocity sampling takes a goal at the
    // mesh's edge for a wall about to be hit, and separation holds an agent off a place in a
    // line of others; either leaves it hovering short. Contacts are still resolved.
    if (!agent.straightIn) {
        p.updateFlags |= DT_CROWD_SEPARATION;
        if (settings_.avoidance != NavAvoidance::Off)
            p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    }
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    crowd_->updateAgentParameters(agent.crowdIndex, &p);
}

// Works on the record rather than an id, because add() calls it before `alive` is set and find()
// would still refuse. On failure crowdIndex stays -1 and the caller settles the flags.
bool NavCrowd::enterCrowd(Agent& agent) {
    if (!crowd_)
        return false;
    NavPoint start = mesh_.nearestPoint(agent.position);
    const float pos[3] = {start.position.x, start.position.y, start.position.z};
    dtCrowdAgentParams p{};
    p.radius = std::max(agent.settings.radius, 0.0f);
    p.height = std::max(agent.settings.height, 0.01f);
    int index = crowd_->addAgent(pos, &p);
    if (index < 0)
        return false;
    agent.crowdIndex = index;
    pushParameters(agent, agent.settings.speed);
    const dtCrowdAgent* ag = crowd_->getAgent(index);
    // The record takes over the place Detour settled on, and its polygon; holdStill() below needs
    // both to rebuild the corridor.
    agent.position = toVec3(ag->npos);
    agent.positionPolygon = ag->corridor.getFirstPoly();
    agent.velocity = {};
    if (agent.hasDestination && !agent.arrived) {
        // Gives remainingDistance() a sensible value before the first update().
        agent.remaining = distance(agent.position, agent.destination);
    }
    if (agent.stopped) {
        holdStill(agent);
    } else {
        requestPath(agent);
    }
    return true;
}

// Destination, stopped and arrived stay in the record, which lets enterCrowd() pick the journey up
// again.
void NavCrowd::leaveCrowd(Agent& agent) {
    if (agent.crowdIndex < 0)
        return;
    crowd_->removeAgent(agent.crowdIndex);
    agent.crowdIndex = -1;
    agent.velocity = {};
}

// Starts over on a Detour path, so the straight-in stretch ends even when no request follows. An
// arrived agent gets no request: being pushed, warped or switched back on does not set it walking
// until setDestination() clears the flag.
void NavCrowd::requestPath(Agent& agent) {
    agent.straightIn = false;
    if (agent.crowdIndex < 0 || agent.stopped || !agent.hasDestination || agent.arrived)
        return;
    const float target[3] = {agent.destination.x, agent.destination.y, agent.destination.z};
    crowd_->requestMoveTarget(agent.crowdIndex, agent.destinationPolygon, target);
}

// Runs when an agent is stopped and again after each crowd step, where writing the recorded
// position back undoes any shove. The corridor is reset with it so that both start from the same
// place, and the velocities are cleared so that no motion carries into the next step.
void NavCrowd::holdStill(Agent& agent) {
    agent.straightIn = false;
    if (agent.crowdIndex < 0)
        return;
    crowd_->resetMoveTarget(agent.crowdIndex);
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex);
    const float pos[3] = {agent.position.x, agent.position.y, agent.position.z};
    dtVcopy(ag->npos, pos);
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    if (agent.positionPolygon)
        ag->corridor.reset(agent.positionPolygon, pos);
    agent.velocity = {};
}

NavAgentId NavCrowd::add(Vec3 position, const NavAgentSettings& settings, float yawDegrees) {
    int slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<int>(agents_.size());
        agents_.emplace_back();
    }
    Agent& agent = agents_[static_cast<size_t>(slot)];
    std::uint32_t generation = agent.generation;
    agent = Agent{};
    // The generation must survive the wipe, or ids of the slot's former agent could match the new
    // one.
    agent.generation = generation;
    agent.settings = settings;
    agent.position = position;
    agent.yaw = normalizeYaw(yawDegrees);
    if (!enterCrowd(agent)) {
        if (crowd_) {
            log::warning("navigation: the crowd is full (" + std::to_string(settings_.maxAgents) +
                         " agents switched on); the agent was not added: raise maxAgents");
        }
        // No id was handed out, so the slot can go back with its generation unchanged.
        freeSlots_.push_back(slot);
        return {};
    }
    agent.alive = true;
    ++liveAgents_;
    return {slot, agent.generation};
}

void NavCrowd::remove(NavAgentId id) {
    Agent* agent = find(id);
    if (!agent)
        return;
    leaveCrowd(*agent);
    agent->alive = false;
    ++agent->generation;
    freeSlots_.push_back(id.slot);
    --liveAgents_;
}

void NavCrowd::disable(NavAgentId id) {
    Agent* agent = find(id);
    if (!agent || !agent->enabled)
        return;
    leaveCrowd(*agent);
    agent->enabled = false;
}

bool NavCrowd::enable(NavAgentId id, Vec3 position) {
    Agent* agent = find(id);
    if (!agent)
        return false;
    if (agent->enabled) {
        warp(id, position);
        return true;
    }
    agent->position = position;
    // The old polygon belongs to the old place; enterCrowd() fills in the new one.
    agent->positionPolygon = 0;
    if (!enterCrowd(*agent)) {
        log::warning("navigation: the crowd is full (" + std::to_string(settings_.maxAgents) +
                     " agents switched on); the agent stays off: raise maxAgents");
        return false;
    }
    agent->enabled = true;
    return true;
}

bool NavCrowd::isEnabled(NavAgentId id) const {
    const Agent* agent = find(id);
    return agent && agent->enabled;
}

Vec3 NavCrowd::setDestination(NavAgentId id, Vec3 target) {
    Agent* agent = find(id);
    if (!agent)
        return target;
    // Units ask for their target's place every step; while it stands still the path they have
    // is the one they would get, and asking again would only throw the corridor away.
    if (agent->hasDestination && !agent->arrived && agent->askedFor == target)
        return agent->destination;
    NavPoint point = mesh_.nearestPoint(target);
    // With no mesh point found, the earlier destination stays in force and the target comes back
    // unsnapped.
    if (!point.found())
        return target;
    agent->askedFor = target;
    agent->destination = point.position;
    agent->destinationPolygon = point.polygon;
    agent->hasDestination = true;
    agent->arrived = false;
    agent->remaining = distance(agent->position, agent->destination);
    // Does nothing for a stopped or switched-off agent; setStopped() or enable() makes the request
    // later from the stored destination.
    requestPath(*agent);
    return point.position;
}

void NavCrowd::clearDestination(NavAgentId id) {
    Agent* agent = find(id);
    if (!agent)
        return;
    agent->hasDestination = false;
    agent->arrived = false;
    agent->straightIn = false;
    agent->remaining = 0;
    // A stopped agent's move target was already reset by holdStill().
    if (agent->crowdIndex >= 0 && !agent->stopped)
        crowd_->resetMoveTarget(agent->crowdIndex);
}

bool NavCrowd::hasDestination(NavAgentId id) const {
    const Agent* agent = find(id);
    return agent && agent->hasDestination;
}

Vec3 NavCrowd::destination(NavAgentId id) const {
    const Agent* agent = find(id);
    return agent && agent->hasDestination ? agent->destination : Vec3{};
}

bool NavCrowd::arrived(NavAgentId id) const {
    const Agent* agent = find(id);
    return agent && agent->arrived;
}

void NavCrowd::setStopped(NavAgentId id, bool stopped) {
    Agent* agent = find(id);
    // Releasing an agent that is not stopped must not request its path again, which would discard
    // the corridor in use.
    if (!agent || agent->stopped == stopped)
        return;
    agent->stopped = stopped;
    if (stopped) {
        holdStill(*agent);
    } else {
        requestPath(*agent);
    }
}

bool NavCrowd::isStopped(NavAgentId id) const {
    const Agent* agent = find(id);
    return agent && agent->stopped;
}

void NavCrowd::warp(NavAgentId id, Vec3 position) {
    Agent* agent = find(id);
    if (!agent)
        return;
    if (agent->crowdIndex < 0) {
        agent->position = mesh_.nearestPoint(position).position;
        agent->positionPolygon = 0;
        return;
    }
    // Re-entering gives the agent a fresh corridor from its new place.
    leaveCrowd(*agent);
    agent->position = position;
    if (!enterCrowd(*agent))
        agent->enabled = false;
}

// The reference leads into agents_, so copy the settings if they are needed past the next add().
const NavAgentSettings& NavCrowd::agentSettings(NavAgentId id) const {
    const Agent* agent = find(id);
    return agent ? agent->settings : kNoSettings;
}

void NavCrowd::setAgentSettings(NavAgentId id, const NavAgentSettings& settings) {
    Agent* agent = find(id);
    if (!agent)
        return;
    agent->settings = settings;
    // A stopped agent keeps speed 0 here, as it does in update().
    if (agent->crowdIndex >= 0)
        pushParameters(*agent, agent->stopped ? 0 : settings.speed);
}

void NavCrowd::setSpeed(NavAgentId id, float speed) {
    if (const Agent* a = find(id)) {
        NavAgentSettings s = a->settings;
        s.speed = speed;
        setAgentSettings(id, s);
    }
}

void NavCrowd::setAngularSpeed(NavAgentId id, float degreesPerSecond) {
    // The facing is turned by readBack(), not by Detour, so there is nothing to push. The same
    // goes for the stopping distance.
    if (Agent* a = find(id))
        a->settings.angularSpeed = degreesPerSecond;
}

void NavCrowd::setAcceleration(NavAgentId id, float acceleration) {
    if (const Agent* a = find(id)) {
        NavAgentSettings s = a->settings;
        s.acceleration = acceleration;
        setAgentSettings(id, s);
    }
}

void NavCrowd::setStoppingDistance(NavAgentId id, float distance) {
    if (Agent* a = find(id))
        a->settings.stoppingDistance = distance;
}

Vec3 NavCrowd::position(NavAgentId id) const {
    const Agent* agent = find(id);
    return agent ? agent->position : Vec3{};
}

Vec3 NavCrowd::velocity(NavAgentId id) const {
    const Agent* agent = find(id);
    return agent ? agent->velocity : Vec3{};
}

float NavCrowd::yaw(NavAgentId id) const {
    const Agent* agent = find(id);
    return agent ? agent->yaw : 0.0f;
}

float NavCrowd::remainingDistance(NavAgentId id) const {
    const Agent* agent = find(id);
    return agent && agent->hasDestination ? agent->remaining : 0.0f;
}

float NavCrowd::brakingSpeed(const Agent& agent, float distanceLeft) const {
    const NavAgentSettings& s = agent.settings;
    if (s.acceleration <= 0)
        return s.speed;
    // The speed from which the agent can still halt at its stopping point; the tolerance keeps
    // it creeping on until it is there.
    float room = std::max(distanceLeft - s.stoppingDistance + kArriveTolerance, 0.0f);
    // From v² = 2·a·s. With speed 3.5, acceleration 8 and no stopping distance, 1 unit left allows
    // 4.04 and is capped at 3.5, 0.5 left gives 2.88, and 0 left still gives 0.57.
    return std::min(s.speed, std::sqrt(2.0f * s.acceleration * room));
}

void NavCrowd::steerStraightIn(Agent& agent) {
    Vec3 to = agent.pathEnd - agent.position;
    to.y = 0;
    float d = to.length();
    Vec3 v = d > 1e-6f ? to * (brakingSpeed(agent, d) / d) : Vec3{};
    const float vel[3] = {v.x, v.y, v.z};
    // This switches the agent's targetState to velocity mode, so it no longer reads as VALID. That
    // is why update() and readBack() test straightIn before targetState.
    crowd_->requestMoveVelocity(agent.crowdIndex, vel);
}

void NavCrowd::update(float dt) {
    // Written as a negation so that a NaN step is refused too.
    if (!crowd_ || !(dt > 0))
        return;
    for (Agent& agent : agents_) {
        if (!agent.alive || agent.crowdIndex < 0)
            continue;
        float speed = agent.settings.speed;
        if (agent.stopped) {
            speed = 0;
        } else if (agent.hasDestination && !agent.arrived) {
            const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex);
            // For radius 0.5 this is 1 unit: straight-in steering starts with at most 1 unit left
            // and is given up beyond 1.5. The gap keeps an agent near the limit from switching
            // back and forth.
            const float slowDown = std::max(agent.settings.radius, 0.1f) * 2;
            if (agent.straightIn && distance(agent.position, agent.pathEnd) > slowDown * 1.5f) {
                // Pushed well away from the destination: find the way back by path again.
                agent.straightIn = false;
                requestPath(agent);
            } else if (agent.straightIn) {
                steerStraightIn(agent);
            } else if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
                Remaining left = measurePath(*ag, agent.position, agent.destination);
                if (left.endInSight && ag->ncorners == 1 && left.distance <= slowDown) {
                    // Detour eases into the goal ever slower and never lands on it; with the
                    // goal in plain sight the agent brakes onto it by itself instead.
                    agent.straightIn = true;
                    agent.pathEnd = toVec3(ag->cornerVerts);
                    steerStraightIn(agent);
                } else if (left.endInSight) {
                    speed = brakingSpeed(agent, left.distance);
                }
            }
        }
        // Has to follow the choice above, since straightIn decides which steering flags are sent,
        // and precede the crowd step that uses them.
        pushParameters(agent, speed);
    }
    crowd_->update(dt, nullptr);
    for (Agent& agent : agents_) {
        if (agent.alive && agent.crowdIndex >= 0)
            readBack(agent, dt);
    }
}

void NavCrowd::readBack(Agent& agent, float dt) {
    if (agent.stopped) {
        holdStill(agent);
        return;
    }
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex);
    agent.position = toVec3(ag->npos);
    agent.positionPolygon = ag->corridor.getFirstPoly();
    agent.velocity = toVec3(ag->vel);

    if (agent.hasDestination && !agent.arrived) {
        Remaining left;
        if (agent.straightIn) {
            left = {distance(agent.position, agent.pathEnd), true};
        } else if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            left = measurePath(*ag, agent.position, agent.destination);
        } else {
            // No path yet: the straight line is all that is known.
            left = {distance(agent.position, agent.destination), false};
        }
        agent.remaining = left.distance;
        // Both tests matter: an agent behind a wall can be within its stopping distance in a
        // straight line while its path is still long.
        if (left.endInSight &&
            left.distance <= std::max(agent.settings.stoppingDistance, kArriveTolerance)) {
            agent.arrived = true;
            agent.straightIn = false;
            // Without the reset and the zeroed velocities the agent would coast on past its
            // stopping point.
            crowd_->resetMoveTarget(agent.crowdIndex);
            dtCrowdAgent* editable = crowd_->getEditableAgent(agent.crowdIndex);
            dtVset(editable->vel, 0, 0, 0);
            dtVset(editable->nvel, 0, 0, 0);
            dtVset(editable->dvel, 0, 0, 0);
            agent.velocity = {};
        }
    } else if (agent.hasDestination) {
        // Arrived agents can still be pushed; the distance follows them.
        agent.remaining = distance(agent.position, agent.destination);
    }

    float flatSpeed =
        std::sqrt(agent.velocity.x * agent.velocity.x + agent.velocity.z * agent.velocity.z);
    if (flatSpeed > kMinTurnSpeed) {
        // x comes before z so that 0 looks along +Z and 90 along +X. At 120 degrees per second and
        // a step of 0.02 the facing turns by at most 2.4 degrees.
        float heading = std::atan2(agent.velocity.x, agent.velocity.z) * kRadToDeg;
        agent.yaw = normalizeYaw(
            moveTowardsAngle(agent.yaw, heading, std::max(agent.settings.angularSpeed, 0.0f) * dt));
    }
}

}  // namespace platform
