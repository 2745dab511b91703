#pragma once

#include <string>

#include "battle/archer.h"
#include "battle/unit.h"
#include "battle/unit_agent.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "support/temp_content.h"

namespace battle_test {

// An agent that stands where it is put and only remembers where it was sent: target choice and
// damage need no navigation mesh.
class StandingAgent : public platform::Behaviour, public battle::UnitAgent {
    REALM_BEHAVIOUR(StandingAgent)
public:
    float reach = 1.5f;
    float walkSpeed = 3;
    bool on = true;
    platform::Vec3 destination;
    int moves = 0;

    float speed() const override { return walkSpeed; }
    float stoppingDistance() const override { return reach; }
    void setStoppingDistance(float d) override { reach = d; }
    void moveTo(platform::Vec3 d) override {
        destination = d;
        ++moves;
    }
    bool agentEnabled() const override { return on; }
    void setAgentEnabled(bool e) override { on = e; }
};

// A scene made in code: units of both sides at chosen points.
class Battlefield {
public:
    explicit Battlefield(uint64_t seed = 1) : engine_(content_.engine(seed)) {}

    platform::Engine& engine() { return *engine_; }

    battle::Unit& unit(const std::string& tag, platform::Vec3 at, float lives = 100,
                       bool archer = false, float reach = 1.5f) {
        auto& o = engine_->createObject(tag + " " + std::to_string(++made_));
        o.setTag(tag);
        o.transform().setPosition(at);
        auto& agent = o.addComponent<StandingAgent>();
        agent.reach = reach;
        auto& u = o.addComponent<battle::Unit>();
        u.lives = lives;
        u.Type = tag == "Knight" ? 1.0f : 0.0f;
        u.attackTag = tag == "Knight" ? "Enemy" : "Knight";
        if (archer)
            o.addComponent<battle::Archer>();
        return u;
    }

    // One frame of exactly one physics step.
    void step() { engine_->step(0.02f); }

private:
    testing_support::TestContent content_;
    std::unique_ptr<platform::Engine> engine_;
    int made_ = 0;
};

}  // namespace battle_test
