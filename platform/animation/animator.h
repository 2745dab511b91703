#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/animation/animation_controller_ref.h"
#include "platform/animation/animation_state_machine.h"
#include "platform/core/behaviour.h"

namespace platform {

// Runs an animation controller on its object. It advances in the frame step on scaled game
// time; the event markers it crosses call the operation of that name on every behaviour of its
// object that has one. Each time the object switches on again it starts over from the default
// state with the parameters' defaults, so a unit taken from a pool starts idle.
class Animator : public Behaviour {
    REALM_BEHAVIOUR(Animator)
public:
    AnimationControllerRef controller;  // content: "controller": "footman"
    float speed = 1;                    // a multiplier on the game clock

    // For code that builds objects itself.
    void setController(std::shared_ptr<const AnimationController> controller);
    bool hasController() const { return machine_.has_value(); }

    void setBool(std::string_view name, bool value);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setFloat(std::string_view name, float value);
    void setInt(std::string_view name, int value);
    bool getBool(std::string_view name) const;
    float getFloat(std::string_view name) const;
    int getInt(std::string_view name) const;
    // From `normalizedTime` into the state (0.5: half way), skipping the markers before it.
    void play(std::string_view state, int layer = 0, float normalizedTime = 0);

    // Empty / 0 without a controller.
    const std::string& currentState(int layer = 0) const;
    bool isInState(std::string_view state, int layer = 0) const {
        return currentState(layer) == state;
    }
    float normalizedTime(int layer = 0) const;
    bool inTransition(int layer = 0) const;
    const std::string& nextState(int layer = 0) const;
    float nextNormalizedTime(int layer = 0) const;
    float transitionProgress(int layer = 0) const;

    void onCreated() override;
    void onEnabled() override;
    void onFrame() override;

private:
    AnimationStateMachine* machineFor(const char* call);
    const AnimationStateMachine* machineFor(const char* call) const;
    void deliver(const FiredAnimationEvent& event);

    std::optional<AnimationStateMachine> machine_;
    bool enabledBefore_ = false;
    mutable bool warnedNoController_ = false;
    std::set<std::string, std::less<>> missingOperations_;
};

}  // namespace platform
