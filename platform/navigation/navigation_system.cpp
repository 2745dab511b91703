/*
 * Owns the scene's mesh and the crowd that walks on it, and keeps the agent components in step
 * with both. Loading a scene gathers enabled ground and obstacles, builds the mesh and enters the
 * agents already registered; later ones enter as they attach. Each physics step sends changes from
 * the components to the crowd, advances it and writes positions and rotations back. An agent's id_
 * ties it to its place in the crowd, and its placed_ tells moves made here from moves made by game
 * code.
 */
#include "platform/navigation/navigation_system.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_builder.h"
#include "platform/navigation/nav_obstacle.h"
#include "platform/navigation/nav_walkable.h"

namespace platform {

namespace {
std::string plural(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}
}  // namespace

NavigationSystem::NavigationSystem(Engine& engine) : EngineSystem(engine) {}

NavigationSystem::~NavigationSystem() {
    // The crowd points into the mesh.
    crowd_.reset();
    mesh_.reset();
}

void NavigationSystem::sceneLoaded() {
    build(false);
}

void NavigationSystem::sceneUnloading() {
    // Cuts the links before the crowd goes, so an agent that outlives the scene finds no crowd,
    // and its disable and remove calls do nothing. Enabling it again looks the system up anew.
    for (NavMeshAgent* agent : agents_) {
        agent->system_ = nullptr;
        agent->id_ = {};
    }
    agents_.clear();
    crowd_.reset();
    mesh_.reset();
}

bool NavigationSystem::rebuild() {
    return build(true);
}

bool NavigationSystem::build(bool keepOldOnFailure) {
    const std::string& scene = engine().activeSceneName();
    NavMeshInput input;
    size_t walkables = 0, obstacles = 0;
    for (NavWalkable* walkable : engine().findAll<NavWalkable>()) {
        if (!walkable->enabled())
            continue;
        walkable->addTo(input);
        ++walkables;
    }
    for (NavObstacle* obstacle : engine().findAll<NavObstacle>()) {
        if (!obstacle->enabled())
            continue;
        input.obstacles.push_back(obstacle->box());
        ++obstacles;
    }
    // The flag only affects this wording. Neither crowd_ nor mesh_ is touched until a new mesh has
    // been built.
    const char* outcome =
        keepOldOnFailure && mesh_ ? "the old mesh is kept" : "its agents stay where they are";
    if (walkables == 0) {
        // A scene without navigation is fine; agents without ground are a content mistake.
        if (!agents_.empty()) {
            log::error("navigation: the scene '" + scene + "' has " +
                       plural(agents_.size(), "NavMeshAgent", "NavMeshAgents") +
                       " but no NavWalkable ground; add a NavWalkable to its ground object (" +
                       outcome + ")");
        }
        return false;
    }

    // One mesh serves every agent, so it is cut for the largest of them.
    NavMeshSettings settings;
    if (!agents_.empty()) {
        // The defaults are cleared first so they do not take part in the maximum: radii of 0.2 and
        // 0.3 give 0.3, not 0.5. A scene without agents keeps the defaults.
        settings.agentRadius = 0;
        settings.agentHeight = 0;
        for (const NavMeshAgent* agent : agents_) {
            settings.agentRadius = std::max(settings.agentRadius, agent->radius);
            settings.agentHeight = std::max(settings.agentHeight, agent->height);
        }
    }
    // Wall-clock time only goes to the log, never into the game.
    auto started = std::chrono::steady_clock::now();
    std::unique_ptr<NavMesh> mesh = buildNavMesh(input, settings);
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    if (!mesh) {
        log::error("navigation: the scene '" + scene + "' got no new navigation mesh (" + outcome +
                   "); fix the ground or obstacles named in the error above");
        return false;
    }
    char line[256];
    std::snprintf(line, sizeof line,
                  "navigation: mesh for '%s' built in %.1f ms: %d polygons from %s and %s "
                  "(cell size %.3g, agent radius %.3g)",
                  scene.c_str(), ms, mesh->polygonCount(),
                  plural(walkables, "walkable surface", "walkable surfaces").c_str(),
                  plural(obstacles, "obstacle", "obstacles").c_str(), mesh->settings().cellSize,
                  mesh->settings().agentRadius);
    log::info(line);

    // The agents carry over to the new crowd with their destinations.
    std::vector<std::optional<Vec3>> destinations;
    for (NavMeshAgent* agent : agents_) {
        NavCrowd* old = agent->crowd();
        // Must be read while the old crowd and id still exist. An agent outside the crowd passes
        // on its waiting target instead, if it has one.
        destinations.push_back(old && old->hasDestination(agent->id_)
                                   ? std::optional<Vec3>(old->destination(agent->id_))
                                   : agent->pendingDestination_);
        agent->id_ = {};
    }
    NavCrowdSettings crowdSettings = NavCrowdSettings::forAgents(static_cast<int>(agents_.size()));
    // Leaves room for agents that attach later: twice the present number, but at least
    // kMinCrowdRoom.
    crowdSettings.maxAgents = std::max(kMinCrowdRoom, static_cast<int>(agents_.size()) * 2);
    auto crowd = std::make_unique<NavCrowd>(*mesh, crowdSettings);
    crowd_ = std::move(crowd);  // the old crowd goes before the old mesh it points into
    mesh_ = std::move(mesh);
    for (size_t i = 0; i < agents_.size(); ++i) {
        // Entering the crowd picks the target up from here, the same way as one set before the
        // mesh existed.
        agents_[i]->pendingDestination_ = destinations[i];
        enterCrowd(*agents_[i]);
    }
    return true;
}

void NavigationSystem::enterCrowd(NavMeshAgent& agent) {
    Transform& t = agent.transform();
    NavAgentId id = crowd_->add(t.position(), agent.agentSettings(), t.eulerAngles().y);
    // Without a place the agent keeps its waiting target and stays registered; agentEnabled or the
    // next build tries again.
    if (!id.valid())
        return;
    agent.id_ = id;
    crowd_->setStopped(id, agent.isStopped);
    if (agent.pendingDestination_) {
        crowd_->setDestination(id, *agent.pendingDestination_);
        agent.pendingDestination_.reset();
    }
    // The crowd may have moved the agent to fit the mesh, so the object follows. placed_ is read
    // back from the transform, so that physicsStep compares values that went through the same
    // conversion.
    t.setPosition(crowd_->position(id));
    agent.placed_ = t.position();
    // A switched-off agent still takes a place, for instance after a rebuild, and is suspended
    // only once it is set up.
    if (!agent.isActiveAndEnabled())
        crowd_->disable(id);
}

void NavigationSystem::attach(NavMeshAgent& agent) {
    // Enabling comes here each time, so a known agent is resumed rather than listed twice.
    if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) {
        agentEnabled(agent);
        return;
    }
    agents_.push_back(&agent);
    // Before the mesh exists the agent is only listed; build() enters it later.
    if (crowd_)
        enterCrowd(agent);
}

void NavigationSystem::detach(NavMeshAgent& agent) {
    // The place is given up while the id is still known; clearing it first would leave the agent
    // in the crowd.
    if (crowd_ && agent.id_.valid())
        crowd_->remove(agent.id_);
    agent.id_ = {};
    agent.system_ = nullptr;
    std::erase(agents_, &agent);
}

void NavigationSystem::agentEnabled(NavMeshAgent& agent) {
    if (!crowd_)
        return;
    if (!agent.id_.valid()) {
        enterCrowd(agent);  // there was no room for it before
        return;
    }
    Transform& t = agent.transform();
    // The object may have moved while the agent was off, so it resumes from where the object
    // stands. If the crowd refuses, the transform is left alone.
    if (crowd_->enable(agent.id_, t.position())) {
        t.setPosition(crowd_->position(agent.id_));
        agent.placed_ = t.position();
    }
}

void NavigationSystem::agentDisabled(NavMeshAgent& agent) {
    // The id is kept, so enabling the agent again finds the same place.
    if (crowd_ && agent.id_.valid())
        crowd_->disable(agent.id_);
}

void NavigationSystem::physicsStep(float dt) {
    if (!crowd_)
        return;
    // Changes game code made since the last step: settings, the stop flag, a moved object.
    for (NavMeshAgent* agent : agents_) {
        NavAgentId id = agent->id_;
        if (!id.valid() || !crowd_->isEnabled(id))
            continue;
        NavAgentSettings settings = agent->agentSettings();
        if (!(settings == crowd_->agentSettings(id)))
            crowd_->setAgentSettings(id, settings);
        if (agent->isStopped != crowd_->isStopped(id))
            crowd_->setStopped(id, agent->isStopped);
        Vec3 here = agent->transform().position();
        // The limit is a squared distance, so moves of up to 0.001 units count as rounding and not
        // as a teleport.
        if ((here - agent->placed_).lengthSquared() > 1e-6f)
            crowd_->warp(id, here);
    }
    crowd_->update(dt);
    for (NavMeshAgent* agent : agents_) {
        NavAgentId id = agent->id_;
        if (!id.valid() || !crowd_->isEnabled(id))
            continue;
        Transform& t = agent->transform();
        t.setPosition(crowd_->position(id));
        t.setRotation(crowd_->rotation(id));
        // Becomes the reference for the next step; without it the crowd's own movement would look
        // like a teleport.
        agent->placed_ = t.position();
    }
}

REALM_ENGINE_SYSTEM(NavigationSystem);

}  // namespace platform
