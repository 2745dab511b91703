/*
 * Runs the states of a loaded controller through time and reports the event markers passed on the
 * way. Callers set parameter values, which all layers share; each advance then handles the layers
 * one by one, alternating between taking transitions that are ready and moving playheads until the
 * time step is used up. A transition either switches at once or starts a cross-fade, during which
 * two playheads move and no further transition is considered.
 */
#include "platform/animation/animation_state_machine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace platform {

namespace {
// Transitions that keep firing into each other (A->B->A on the same condition) stop here, so
// one advance always ends; the cap is far above what a sane controller chains.
constexpr int kMaxTransitionsPerAdvance = 8;

// An any-state transition is skipped while its target is already the current state, unless toSelf
// allows the restart. Otherwise a condition that stays true would restart the state again and
// again.
bool matches(const AnimationTransition& t, int current) {
    return t.from == kAnyState ? (t.to != current || t.toSelf) : t.from == current;
}
}  // namespace

AnimationStateMachine::AnimationStateMachine(std::shared_ptr<const AnimationController> controller)
    : controller_(std::move(controller)) {
    // Values and layer runs sit at the same indices as the controller's parameters and layers,
    // which lets conditions store plain indices. The controller must not be null.
    for (const AnimationParameter& p : controller_->parameters)
        values_.push_back(p.defaultValue);
    layers_.resize(controller_->layers.size());
    for (size_t i = 0; i < layers_.size(); ++i)
        enter(layers_[i], controller_->layers[i].defaultState);
}

int AnimationStateMachine::parameterFor(std::string_view name, AnimationParameterType type,
                                        const char* call) const {
    int index = controller_->findParameter(name);
    std::string problem;
    if (index < 0) {
        problem = "has no parameter \"" + std::string(name) + "\"";
    } else if (controller_->parameters[index].type != type) {
        problem = "has \"" + std::string(name) + "\" as a " +
                  animationParameterTypeName(controller_->parameters[index].type) + ", not a " +
                  animationParameterTypeName(type);
    } else {
        return index;
    }
    // The call is part of the key, so a misspelt name warns once for setBool and once more for
    // getBool; repeats stay silent.
    std::string key = std::string(name) + '\n' + call;
    if (warned_.insert(key).second) {
        log::warning("Animation controller \"" + controller_->name + "\" (" + controller_->source +
                     ") " + problem + "; " + call +
                     " was ignored. Fix the name in the code or declare the parameter in the "
                     "controller.");
    }
    return -1;
}

void AnimationStateMachine::setBool(std::string_view name, bool value) {
    int i = parameterFor(name, AnimationParameterType::Bool, "setBool");
    if (i >= 0)
        values_[i] = value ? 1 : 0;
}

void AnimationStateMachine::setTrigger(std::string_view name) {
    int i = parameterFor(name, AnimationParameterType::Trigger, "setTrigger");
    // Stays 1 until a transition with a TriggerSet condition on it is taken or resetTrigger clears
    // it, so setting it twice before that counts once.
    if (i >= 0)
        values_[i] = 1;
}

void AnimationStateMachine::resetTrigger(std::string_view name) {
    int i = parameterFor(name, AnimationParameterType::Trigger, "resetTrigger");
    if (i >= 0)
        values_[i] = 0;
}

void AnimationStateMachine::setFloat(std::string_view name, float value) {
    int i = parameterFor(name, AnimationParameterType::Float, "setFloat");
    if (i >= 0)
        values_[i] = value;
}

void AnimationStateMachine::setInt(std::string_view name, int value) {
    int i = parameterFor(name, AnimationParameterType::Int, "setInt");
    if (i >= 0)
        values_[i] = value;
}

bool AnimationStateMachine::getBool(std::string_view name) const {
    int i = parameterFor(name, AnimationParameterType::Bool, "getBool");
    return i >= 0 && values_[i] != 0;
}

bool AnimationStateMachine::isTriggerSet(std::string_view name) const {
    int i = parameterFor(name, AnimationParameterType::Trigger, "isTriggerSet");
    return i >= 0 && values_[i] != 0;
}

float AnimationStateMachine::getFloat(std::string_view name) const {
    int i = parameterFor(name, AnimationParameterType::Float, "getFloat");
    return i >= 0 ? static_cast<float>(values_[i]) : 0.0f;
}

int AnimationStateMachine::getInt(std::string_view name) const {
    int i = parameterFor(name, AnimationParameterType::Int, "getInt");
    return i >= 0 ? static_cast<int>(values_[i]) : 0;
}

bool AnimationStateMachine::play(std::string_view state, int layer, float normalizedTime) {
    if (layer < 0 || layer >= layerCount()) {
        log::warning("Animation controller \"" + controller_->name + "\" has no layer " +
                     std::to_string(layer) + "; play(\"" + std::string(state) +
                     "\") was ignored. Use a layer index below " + std::to_string(layerCount()) +
                     ".");
        return false;
    }
    int index = controller_->layers[layer].findState(state);
    if (index < 0) {
        log::warning("Animation controller \"" + controller_->name + "\" (" + controller_->source +
                     ") has no state \"" + std::string(state) + "\" in layer \"" +
                     controller_->layers[layer].name +
                     "\"; play was ignored. Fix the state name or add the state.");
        return false;
    }
    enter(layers_[layer], index);
    // This playhead is not fresh, so a marker exactly at the start is skipped as well: play at 0.5
    // passes over a marker at 0.5. Starting at 0 keeps the fresh playhead from enter, and a marker
    // at 0 still fires.
    if (normalizedTime > 0)
        layers_[layer].current = Playhead{index, normalizedTime, false};
    return true;
}

void AnimationStateMachine::enter(LayerRun& run, int state) {
    run.current = Playhead{state, 0, true};
    run.fading = false;
    run.fadeLeft = run.fadeLength = 0;
}

// Every condition must hold; an empty list holds at once, which leaves the transition to its exit
// time, if it has one.
bool AnimationStateMachine::conditionsHold(const AnimationTransition& t) const {
    for (const AnimationCondition& c : t.conditions) {
        double v = values_[c.parameter];
        bool ok = false;
        switch (c.mode) {
            case AnimationConditionMode::IsTrue:
            case AnimationConditionMode::TriggerSet:
                ok = v != 0;
                break;
            case AnimationConditionMode::IsFalse:
                ok = v == 0;
                break;
            case AnimationConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimationConditionMode::Less:
                ok = v < c.threshold;
                break;
            case AnimationConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case AnimationConditionMode::NotEquals:
                ok = v != c.threshold;
                break;
        }
        if (!ok)
            return false;
    }
    return true;
}

const AnimationTransition* AnimationStateMachine::transitionNow(int layerIndex) const {
    const AnimationLayer& layer = controller_->layers[layerIndex];
    const Playhead& head = layers_[layerIndex].current;
    // Any-state transitions first: they are the interruptions (death) that must win.
    for (bool anyPass : {true, false}) {
        for (const AnimationTransition& t : layer.transitions) {
            if ((t.from == kAnyState) != anyPass || !matches(t, head.state))
                continue;
            // Exit times count loops, so 1.5 is reached in the second loop. While time moves
            // forward it then stays reached, and only the conditions decide.
            if (t.hasExitTime && head.time < t.exitTime)
                continue;
            if (conditionsHold(t))
                return &t;
        }
    }
    return nullptr;
}

void AnimationStateMachine::take(int layerIndex, const AnimationTransition& t) {
    // Layers share the values and advance in index order, so a trigger used by layer 0 is already
    // clear when layer 1 is advanced.
    for (const AnimationCondition& c : t.conditions) {
        if (c.mode == AnimationConditionMode::TriggerSet)
            values_[c.parameter] = 0;
    }
    LayerRun& run = layers_[layerIndex];
    if (t.duration > 0) {
        run.next = Playhead{t.to, 0, true};
        run.fading = true;
        run.fadeLength = run.fadeLeft = t.duration;
    } else {
        enter(run, t.to);
    }
}

void AnimationStateMachine::move(int layerIndex, Playhead& head, double seconds, double startAt,
                                 std::vector<FiredAnimationEvent>& out, double exactEnd) const {
    const AnimationState& s = controller_->layers[layerIndex].states[head.state];
    // Normalized time per second: at speed 2, a state 4 seconds long covers 0.5 each second.
    double rate = static_cast<double>(s.speed) / s.length;
    double from = head.time;
    double to = exactEnd >= 0 ? exactEnd : from + seconds * rate;
    if (!s.loop)
        to = std::min(to, 1.0);

    // A marker fires when the time passes over it: (from, to]. Right after entering, the start
    // itself counts, so a marker at 0 fires on the first step and never twice.
    auto crossed = [&](double v) { return (v > from || (head.fresh && v == from)) && v <= to; };
    auto fire = [&](const AnimationEventMarker& e, double v) {
        // Converts the crossing back to seconds within the advance: from 0.9 at rate 0.5, a marker
        // crossed at 1.1 lies 0.4 seconds after startAt. At rate 0 only a marker at a fresh start
        // can fire, and the division is avoided.
        double at = rate > 0 ? startAt + (v - from) / rate : startAt;
        out.push_back(
            {layerIndex, s.name, e.time, static_cast<float>(at), e.operation, e.argument});
    };
    // A finished non-looping state has `to` equal to `from` and is no longer fresh, so its marker
    // at 1 does not repeat.
    if (!s.events.empty() && (to > from || head.fresh)) {
        if (s.loop) {
            // A long step can pass several loops, so each one touched is checked. From 0.9 to 1.2,
            // a marker at 0.1 is tried as 0.1, which is behind, and as 1.1, which fires.
            for (double k = std::floor(from); k <= std::floor(to); k += 1) {
                for (const AnimationEventMarker& e : s.events) {
                    if (crossed(k + e.time))
                        fire(e, k + e.time);
                }
            }
        } else {
            for (const AnimationEventMarker& e : s.events) {
                if (crossed(e.time))
                    fire(e, e.time);
            }
        }
    }
    head.time = to;
    head.fresh = false;
}

void AnimationStateMachine::advanceLayer(int layerIndex, double dt,
                                         std::vector<FiredAnimationEvent>& out) {
    const AnimationLayer& layer = controller_->layers[layerIndex];
    LayerRun& run = layers_[layerIndex];
    double remaining = std::max(0.0, dt);
    double elapsed = 0;
    int taken = 0;
    // Each round takes one transition or spends part of the step, and `elapsed` keeps the offset
    // for event times. Take a looping 2 second state at 0.9, speed 1, a step of 0.5 and an exit at
    // 1.0 with a 0.1 second fade: the rounds spend 0.2 up to the exit, 0.1 fading and the last 0.2
    // in the next state.
    while (true) {
        if (!run.fading && taken < kMaxTransitionsPerAdvance) {
            if (const AnimationTransition* t = transitionNow(layerIndex)) {
                take(layerIndex, *t);
                ++taken;
                continue;
            }
        }
        // Checked after the transitions, so a step of zero can still change state. A state entered
        // with no time left stays fresh and fires its marker at 0 on a later advance.
        if (remaining <= 0)
            break;

        if (run.fading) {
            double step = std::min(remaining, run.fadeLeft);
            move(layerIndex, run.current, step, elapsed, out);
            move(layerIndex, run.next, step, elapsed, out);
            run.fadeLeft -= step;
            remaining -= step;
            elapsed += step;
            if (run.fadeLeft <= 0) {
                // The destination carries on from where the fade brought it: after a 0.3 second
                // fade, a 1 second state at speed 1 stands at 0.3, not back at 0.
                run.current = run.next;
                run.fading = false;
            }
            continue;
        }

        // Stop exactly at the earliest exit time inside this step, so the rest of the step is
        // spent in the next state and the outcome does not hang on the frame rate.
        const AnimationState& s = layer.states[run.current.state];
        double rate = static_cast<double>(s.speed) / s.length;
        double from = run.current.time;
        double reach = from + remaining * rate;
        if (!s.loop)
            reach = std::min(reach, 1.0);
        double exit = -1;
        if (taken < kMaxTransitionsPerAdvance && rate > 0) {
            for (const AnimationTransition& t : layer.transitions) {
                if (!t.hasExitTime || !matches(t, run.current.state))
                    continue;
                // Exits at or behind `from` were already considered by transitionNow; asking for a
                // later one means each stop moves time forward. Parameters do not change before
                // the exit is reached, so the conditions can be tested now.
                if (t.exitTime > from && t.exitTime <= reach && (exit < 0 || t.exitTime < exit) &&
                    conditionsHold(t)) {
                    exit = t.exitTime;
                }
            }
        }
        if (exit >= 0) {
            double seconds = std::min(remaining, (exit - from) / rate);
            // Passing the exit puts the playhead exactly on it. Rounding in from + seconds * rate
            // could end just short, and transitionNow would then not see the exit as reached.
            move(layerIndex, run.current, seconds, elapsed, out, exit);
            remaining -= seconds;
            elapsed += seconds;
            continue;
        }
        move(layerIndex, run.current, remaining, elapsed, out);
        break;
    }
}

std::vector<FiredAnimationEvent> AnimationStateMachine::advance(float dt) {
    std::vector<FiredAnimationEvent> out;
    for (int i = 0; i < layerCount(); ++i)
        advanceLayer(i, dt, out);
    // Each layer appended its whole step in turn, so the events need merging by time. A stable
    // sort keeps layer order for events at the same moment.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.atSeconds < b.atSeconds; });
    return out;
}

const std::string& AnimationStateMachine::currentState(int layer) const {
    // at() throws std::out_of_range for a layer that does not exist, here and in the queries
    // below.
    return controller_->layers.at(layer).states[layers_.at(layer).current.state].name;
}

int AnimationStateMachine::currentStateIndex(int layer) const {
    return layers_.at(layer).current.state;
}

float AnimationStateMachine::normalizedTime(int layer) const {
    return static_cast<float>(layers_.at(layer).current.time);
}

bool AnimationStateMachine::inTransition(int layer) const {
    return layers_.at(layer).fading;
}

const std::string& AnimationStateMachine::nextState(int layer) const {
    const LayerRun& run = layers_.at(layer);
    return controller_->layers[layer].states[run.fading ? run.next.state : run.current.state].name;
}

float AnimationStateMachine::nextNormalizedTime(int layer) const {
    const LayerRun& run = layers_.at(layer);
    return static_cast<float>(run.fading ? run.next.time : run.current.time);
}

float AnimationStateMachine::transitionProgress(int layer) const {
    const LayerRun& run = layers_.at(layer);
    if (!run.fading || run.fadeLength <= 0)
        return 0;
    // With 0.1 seconds left of a 0.4 second fade this gives 0.75.
    return static_cast<float>(1.0 - run.fadeLeft / run.fadeLength);
}

}  // namespace platform
