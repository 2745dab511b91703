#pragma once

#include <memory>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/navigation/nav_crowd.h"
#include "platform/navigation/nav_mesh.h"

namespace platform {

class NavMeshAgent;

// Navigation for the active scene: builds the mesh from the scene's NavWalkable and
// NavObstacle markers when the scene loads, keeps one crowd of its NavMeshAgents and advances
// it in every physics step, after the behaviours' own physics steps.
class NavigationSystem : public EngineSystem {
public:
    explicit NavigationSystem(Engine& engine);
    ~NavigationSystem() override;

    void sceneLoaded() override;
    void sceneUnloading() override;
    void physicsStep(float dt) override;

    // Builds the mesh again from the markers as they stand now (after obstacles were placed or
    // removed); agents keep their places and destinations. False, with the error logged, when
    // the build fails: the old mesh is then kept.
    bool rebuild();

    // Null while the scene has no mesh.
    const NavMesh* mesh() const { return mesh_.get(); }
    NavCrowd* crowd() const { return crowd_.get(); }

    // The crowd has room for this many agents at once, or twice the agents at load if more.
    static constexpr int kMinCrowdRoom = 1000;

private:
    friend class NavMeshAgent;
    void attach(NavMeshAgent& agent);
    void detach(NavMeshAgent& agent);
    void agentEnabled(NavMeshAgent& agent);
    void agentDisabled(NavMeshAgent& agent);
    void enterCrowd(NavMeshAgent& agent);
    bool build(bool keepOldOnFailure);

    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<NavMeshAgent*> agents_;  // in the order they were first switched on
};

}  // namespace platform
