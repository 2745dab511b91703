// The floor a battle step can reach: the same crowd and capsule work done with the bare
// libraries, without the engine or the game around them. Two lines of agents on the battle
// field's ground, made from the game's own troop templates (radius, height, speed,
// acceleration, stopping distance, capsule), each heading for the nearest agent of the other
// side and halting within its stopping distance of it; the crowd has the game's capacity and
// avoidance and walks on a mesh cut with the game's settings; every agent carries a capsule
// built as the game builds a collider without a body, moved to it after the crowd step.
#pragma once

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/navigation/nav_crowd.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_builder.h"
#include "platform/navigation/navigation_system.h"

namespace bare {

// What the game's template gives one troop kind.
struct Kind {
    float radius = 0.4f, height = 1.8f, speed = 3.5f, acceleration = 8, stopping = 1;
    float capsuleRadius = 0.4f, capsuleHeight = 1.8f, capsuleCentreY = 0.9f;
};

inline Kind kindOf(const std::string& name) {
    std::ifstream in(platform::EngineConfig::defaultContentFolder() / "templates" /
                     (name + ".json"));
    nlohmann::json root = nlohmann::json::parse(in);
    Kind k;
    for (const auto& c : root.at("components")) {
        if (c.at("type") == "NavMeshAgent") {
            k.radius = c.value("radius", k.radius);
            k.height = c.value("height", k.height);
            k.speed = c.value("speed", k.speed);
            k.acceleration = c.value("acceleration", k.acceleration);
            k.stopping = c.value("stoppingDistance", k.stopping);
        } else if (c.at("type") == "CapsuleCollider") {
            k.capsuleRadius = c.value("radius", k.capsuleRadius);
            k.capsuleHeight = c.value("height", k.capsuleHeight);
            if (c.contains("center"))
                k.capsuleCentreY = c.at("center").at(1).get<float>();
        }
    }
    return k;
}

class BareBattle {
public:
    // `perSide` agents a side, placed like the benchmark's field of troops: `columns` deep
    // rows 1.6 apart, 20 units from the middle; the kinds cycle as the field's do.
    BareBattle(int perSide, float side) {
        const char* player[] = {"Footman", "Spearman", "Archer",
                                "Cavalry", "Footman",  "Fire wizard"};
        const char* enemy[] = {"Orc warrior",  "Skeleton",      "North archer",
                               "Orc spearman", "North footman", "Elf mage"};
        for (int i = 0; i < 6; ++i) {
            kinds_[0][i] = kindOf(player[i]);
            kinds_[1][i] = kindOf(enemy[i]);
        }
        // One mesh for every agent, cut for the largest, as the navigation system cuts it.
        platform::NavMeshSettings meshSettings;
        meshSettings.agentRadius = 0;
        meshSettings.agentHeight = 0;
        for (const auto& sideKinds : kinds_) {
            for (const Kind& k : sideKinds) {
                meshSettings.agentRadius = std::max(meshSettings.agentRadius, k.radius);
                meshSettings.agentHeight = std::max(meshSettings.agentHeight, k.height);
            }
        }
        platform::NavMeshInput input;
        input.addQuad({0, 0, 0}, {side, side});
        mesh_ = platform::buildNavMesh(input, meshSettings);
        const int agents = perSide * 2;
        settings_ = platform::NavCrowdSettings::forAgents(agents);
        crowd_ = dtAllocCrowd();
        crowd_->init(std::max(platform::NavigationSystem::kMinCrowdRoom, agents * 2),
                     std::max(mesh_->settings().agentRadius, 0.1f), mesh_->detourMesh());
        dtObstacleAvoidanceParams avoidance{};
        avoidance.velBias = 0.5f;
        avoidance.weightDesVel = 2.0f;
        avoidance.weightCurVel = 0.75f;
        avoidance.weightSide = 0.75f;
        avoidance.weightToi = 2.5f;
        avoidance.horizTime = 2.5f;
        avoidance.gridSize = 33;
        bool large = settings_.avoidance == platform::NavAvoidance::Low;
        avoidance.adaptiveDivs = 5;
        avoidance.adaptiveRings = 2;
        avoidance.adaptiveDepth = large ? 1 : 2;
        crowd_->setObstacleAvoidanceParams(0, &avoidance);
        *crowd_->getEditableFilter(0) = mesh_->filter();

        world_.setGravity(btVector3(0, -9.81f, 0));
        int columns = std::max(10, perSide / 25);
        for (int i = 0; i < perSide; ++i) {
            float x = 20 + 1.6f * static_cast<float>(i / columns),
                  z = 1.6f * static_cast<float>(i % columns) - 0.8f * columns;
            add(x, z, 0, kinds_[0][i % 6]);
            add(-x, z, 1, kinds_[1][i % 6]);
        }
        gridSide_ = side;
        cells_ = std::max(1, static_cast<int>(side / kCell));
        grid_.resize(static_cast<size_t>(2 * cells_ * cells_));
    }
    ~BareBattle() {
        for (auto& a : agents_)
            world_.removeRigidBody(a.object.get());
        dtFreeCrowd(crowd_);
    }
    BareBattle(const BareBattle&) = delete;
    BareBattle& operator=(const BareBattle&) = delete;

    // One physics step: targets, the crowd, the capsules and the collision pass.
    void step(float dt) {
        retarget();
        crowd_->update(dt, nullptr);
        for (size_t i = 0; i < agents_.size(); ++i) {
            Agent& a = agents_[i];
            const float* p = crowd_->getAgent(static_cast<int>(i))->npos;
            btTransform t;
            t.setIdentity();
            t.setOrigin(btVector3(p[0], p[1] + a.kind.capsuleCentreY, p[2]));
            a.object->setWorldTransform(t);
            a.object->setInterpolationWorldTransform(t);
        }
        world_.stepSimulation(dt, 0, dt);
    }

private:
    static constexpr float kCell = 4;

    struct Agent {
        int side = 0;
        Kind kind;
        std::unique_ptr<btCapsuleShape> capsule;
        std::unique_ptr<btRigidBody> object;
        int target = -1;
        float requested[3] = {0, 0, 0};
        bool moving = false;
    };

    void add(float x, float z, int side, const Kind& kind) {
        platform::NavPoint start = mesh_->nearestPoint({x, 0, z});
        const float pos[3] = {start.position.x, start.position.y, start.position.z};
        dtCrowdAgentParams p{};
        p.radius = kind.radius;
        p.height = kind.height;
        p.maxAcceleration = kind.acceleration;
        p.maxSpeed = kind.speed;
        p.collisionQueryRange = std::max(p.radius, 0.1f) * settings_.collisionRangeRadii;
        p.pathOptimizationRange = std::max(p.radius, 0.1f) * 30.0f;
        p.separationWeight = settings_.separationWeight;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION |
                        DT_CROWD_OBSTACLE_AVOIDANCE;
        if (settings_.optimizeVisibility)
            p.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
        crowd_->addAgent(pos, &p);

        Agent a;
        a.side = side;
        a.kind = kind;
        a.capsule = std::make_unique<btCapsuleShape>(
            kind.capsuleRadius, std::max(0.0f, kind.capsuleHeight - 2 * kind.capsuleRadius));
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, a.capsule.get());
        a.object = std::make_unique<btRigidBody>(info);
        a.object->forceActivationState(DISABLE_DEACTIVATION);
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(x, kind.capsuleCentreY, z));
        a.object->setWorldTransform(t);
        world_.addRigidBody(a.object.get());
        agents_.push_back(std::move(a));
    }

    int cellOf(float v) const {
        return std::clamp(static_cast<int>((v + gridSide_ / 2) / kCell), 0, cells_ - 1);
    }

    // The nearest agent of the other side, by rings of grid cells around the agent.
    int nearestEnemy(int i) const {
        const float* at = crowd_->getAgent(i)->npos;
        int other = 1 - agents_[static_cast<size_t>(i)].side;
        int cx = cellOf(at[0]), cz = cellOf(at[2]);
        int best = -1;
        float bestSq = 0;
        for (int ring = 0; ring < cells_; ++ring) {
            for (int z = cz - ring; z <= cz + ring; ++z) {
                for (int x = cx - ring; x <= cx + ring; ++x) {
                    if (x < 0 || z < 0 || x >= cells_ || z >= cells_ ||
                        (std::abs(x - cx) != ring && std::abs(z - cz) != ring))
                        continue;
                    for (int j : grid_[static_cast<size_t>((other * cells_ + z) * cells_ + x)]) {
                        float d = dtVdist2DSqr(at, crowd_->getAgent(j)->npos);
                        if (best < 0 || d < bestSq)
                            best = j, bestSq = d;
                    }
                }
            }
            // Anything in a further ring is at least `ring` cells away.
            if (best >= 0 && std::sqrt(bestSq) <= static_cast<float>(ring) * kCell)
                break;
        }
        return best;
    }

    // Each agent heads for its nearest enemy, asks for a new path once that one has moved half
    // a unit from where it was asked for, and halts within its stopping distance of it.
    void retarget() {
        for (auto& cell : grid_)
            cell.clear();
        const int n = static_cast<int>(agents_.size());
        for (int i = 0; i < n; ++i) {
            const float* p = crowd_->getAgent(i)->npos;
            grid_[static_cast<size_t>(
                      (agents_[static_cast<size_t>(i)].side * cells_ + cellOf(p[2])) * cells_ +
                      cellOf(p[0]))]
                .push_back(i);
        }
        for (int i = 0; i < n; ++i) {
            Agent& a = agents_[static_cast<size_t>(i)];
            a.target = nearestEnemy(i);
            if (a.target < 0)
                continue;
            const float* at = crowd_->getAgent(i)->npos;
            const float* to = crowd_->getAgent(a.target)->npos;
            if (dtVdist2D(at, to) <= a.kind.stopping) {
                if (a.moving) {
                    crowd_->resetMoveTarget(i);
                    dtCrowdAgent* ag = crowd_->getEditableAgent(i);
                    dtVset(ag->vel, 0, 0, 0);
                    dtVset(ag->nvel, 0, 0, 0);
                    dtVset(ag->dvel, 0, 0, 0);
                    a.moving = false;
                }
                continue;
            }
            if (a.moving && dtVdistSqr(to, a.requested) < 0.25f)
                continue;
            platform::NavPoint point = mesh_->nearestPoint({to[0], to[1], to[2]});
            const float target[3] = {point.position.x, point.position.y, point.position.z};
            crowd_->requestMoveTarget(i, point.polygon, target);
            dtVcopy(a.requested, to);
            a.moving = true;
        }
    }

    Kind kinds_[2][6];
    std::unique_ptr<platform::NavMesh> mesh_;
    platform::NavCrowdSettings settings_;
    dtCrowd* crowd_ = nullptr;
    std::vector<Agent> agents_;
    float gridSide_ = 0;
    int cells_ = 1;
    std::vector<std::vector<int>> grid_;

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
};

}  // namespace bare
