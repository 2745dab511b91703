#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_controller.h"

namespace platform {

// An event marker crossed during one advance.
struct FiredAnimationEvent {
    int layer = 0;
    std::string state;
    float time = 0;       // the marker's normalized time within the state
    float atSeconds = 0;  // when, in seconds after the start of the advance
    std::string operation;
    AnimationEventArgument argument;
};

// One running copy of a controller. Time only moves through advance(), so the same controller,
// the same calls and the same steps always give the same states and events.
class AnimationStateMachine {
public:
    explicit AnimationStateMachine(std::shared_ptr<const AnimationController> controller);

    const AnimationController& controller() const { return *controller_; }

    // Parameters by name. An unknown name or the wrong type logs one warning per name and is
    // otherwise ignored, so a typo in game code shows up without stopping the game.
    void setBool(std::string_view name, bool value);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setFloat(std::string_view name, float value);
    void setInt(std::string_view name, int value);
    bool getBool(std::string_view name) const;
    bool isTriggerSet(std::string_view name) const;
    float getFloat(std::string_view name) const;
    int getInt(std::string_view name) const;

    // Enters a state at once at `normalizedTime` (markers before it do not fire), ending any
    // cross-fade. False (with a warning) when the layer has no such state.
    bool play(std::string_view state, int layer = 0, float normalizedTime = 0);

    // Moves every layer on by `dt` seconds of game time: transitions fire (triggers they use are
    // consumed), states advance, and the event markers crossed are returned in time order.
    std::vector<FiredAnimationEvent> advance(float dt);

    int layerCount() const { return static_cast<int>(layers_.size()); }
    const std::string& currentState(int layer = 0) const;
    int currentStateIndex(int layer = 0) const;
    // Whole part: loops completed; fraction: progress in the loop. A non-looping state stops at 1.
    float normalizedTime(int layer = 0) const;
    // During a cross-fade the current state is still the source; these tell the destination,
    // its normalized time and how far the fade has gone (0..1).
    bool inTransition(int layer = 0) const;
    const std::string& nextState(int layer = 0) const;
    float nextNormalizedTime(int layer = 0) const;
    float transitionProgress(int layer = 0) const;

private:
    struct Playhead {
        int state = 0;
        double time = 0;    // normalized, loops included; clamped at 1 when not looping
        bool fresh = true;  // just entered: a marker at exactly 0 still lies ahead
    };
    struct LayerRun {
        Playhead current;
        Playhead next;
        bool fading = false;
        double fadeLength = 0;
        double fadeLeft = 0;
    };

    int parameterFor(std::string_view name, AnimationParameterType type, const char* call) const;
    bool conditionsHold(const AnimationTransition& t) const;
    void take(int layerIndex, const AnimationTransition& t);
    void enter(LayerRun& run, int state);
    const AnimationTransition* transitionNow(int layerIndex) const;
    // Moves a playhead by `seconds` (to `exactEnd` when given, so a split at an exit time lands
    // on it exactly), appending markers crossed; `startAt` is when, within the advance, it begins.
    void move(int layerIndex, Playhead& head, double seconds, double startAt,
              std::vector<FiredAnimationEvent>& out, double exactEnd = -1) const;
    void advanceLayer(int layerIndex, double dt, std::vector<FiredAnimationEvent>& out);

    std::shared_ptr<const AnimationController> controller_;
    std::vector<double> values_;
    std::vector<LayerRun> layers_;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace platform
