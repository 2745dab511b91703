// The floor a battle step can reach: the same crowd and capsule work done with the bare
// libraries, without the engine or the game around them. Two lines of agents on the battle
// field's ground walk at each other, each towards one agent of the other side; every agent
// carries a Bullet capsule that is moved to it after the crowd step.
#pragma once

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/navigation/nav_crowd.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_builder.h"

namespace bare {

class BareBattle {
public:
    // `perSide` agents a side, placed like the benchmark's field of troops: `columns` deep
    // rows 1.6 apart, 20 units from the middle.
    BareBattle(int perSide, float side) {
        platform::NavMeshInput input;
        input.addQuad({0, 0, 0}, {side, side});
        mesh_ = platform::buildNavMesh(input);
        const int agents = perSide * 2;
        // The game's crowd settings for a crowd of this size.
        settings_ = platform::NavCrowdSettings::forAgents(agents);
        crowd_ = dtAllocCrowd();
        crowd_->init(agents, std::max(mesh_->settings().agentRadius, 0.1f), mesh_->detourMesh());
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
            add(x, z, 0);
            add(-x, z, 1);
        }
    }
    ~BareBattle() {
        for (auto& object : objects_)
            world_.removeCollisionObject(object.get());
        dtFreeCrowd(crowd_);
    }
    BareBattle(const BareBattle&) = delete;
    BareBattle& operator=(const BareBattle&) = delete;

    // One physics step: targets, the crowd, the capsules and the collision pass.
    void step(float dt) {
        retarget();
        crowd_->update(dt, nullptr);
        for (size_t i = 0; i < sides_.size(); ++i) {
            const float* p = crowd_->getAgent(static_cast<int>(i))->npos;
            btTransform t;
            t.setIdentity();
            t.setOrigin(btVector3(p[0], p[1] + 1.0f, p[2]));
            objects_[i]->setWorldTransform(t);
        }
        world_.stepSimulation(dt, 0, dt);
    }

private:
    void add(float x, float z, int side) {
        platform::NavPoint start = mesh_->nearestPoint({x, 0, z});
        const float pos[3] = {start.position.x, start.position.y, start.position.z};
        dtCrowdAgentParams p{};
        p.radius = 0.4f;
        p.height = 2.0f;
        p.maxAcceleration = 8.0f;
        p.maxSpeed = 3.6f;
        p.collisionQueryRange = p.radius * settings_.collisionRangeRadii;
        p.pathOptimizationRange = p.radius * 30.0f;
        p.separationWeight = settings_.separationWeight;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION |
                        DT_CROWD_OBSTACLE_AVOIDANCE;
        if (settings_.optimizeVisibility)
            p.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
        crowd_->addAgent(pos, &p);
        sides_.push_back(side);
        requested_.insert(requested_.end(), {0, 0, 0});
        hasRequest_.push_back(false);

        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&capsule_);
        object->setCollisionFlags(object->getCollisionFlags() |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(x, 1.0f, z));
        object->setWorldTransform(t);
        world_.addCollisionObject(object.get());
        objects_.push_back(std::move(object));
    }

    // Each agent heads for its opposite number on the other side (agents alternate sides), and
    // asks for a new path once that one has moved half a unit from where it was asked for.
    void retarget() {
        const int n = static_cast<int>(sides_.size());
        for (int i = 0; i < n; ++i) {
            const float* to = crowd_->getAgent(i ^ 1)->npos;
            float* last = &requested_[static_cast<size_t>(i) * 3];
            if (hasRequest_[static_cast<size_t>(i)] && dtVdistSqr(to, last) < 0.25f)
                continue;
            platform::NavPoint point = mesh_->nearestPoint({to[0], to[1], to[2]});
            const float target[3] = {point.position.x, point.position.y, point.position.z};
            crowd_->requestMoveTarget(i, point.polygon, target);
            dtVcopy(last, to);
            hasRequest_[static_cast<size_t>(i)] = true;
        }
    }

    std::unique_ptr<platform::NavMesh> mesh_;
    platform::NavCrowdSettings settings_;
    dtCrowd* crowd_ = nullptr;
    std::vector<int> sides_;
    std::vector<float> requested_;
    std::vector<bool> hasRequest_;

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    btCapsuleShape capsule_{0.4f, 1.2f};
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

}  // namespace bare
