#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// The description of an animation state machine as content writes it: parameters, and layers of
// states joined by transitions. It is read-only once loaded; AnimationStateMachine runs it.
namespace platform {

// A broken controller file: the message names the file and the place (state, transition, field).
class AnimationControllerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class AnimationParameterType { Bool, Trigger, Float, Int };
const char* animationParameterTypeName(AnimationParameterType type);

struct AnimationParameter {
    std::string name;
    AnimationParameterType type = AnimationParameterType::Bool;
    // Bools and triggers hold 0 or 1, ints hold whole numbers: one representation keeps
    // conditions simple and every int a game uses is exact in a double.
    double defaultValue = 0;
};

enum class AnimationConditionMode { IsTrue, IsFalse, TriggerSet, Greater, Less, Equals, NotEquals };

struct AnimationCondition {
    int parameter = 0;
    AnimationConditionMode mode = AnimationConditionMode::IsTrue;
    double threshold = 0;
};

// An operation called when a state's normalized time crosses `time`. Its argument is what an
// operation called by name can take: nothing, a number or a flag.
using AnimationEventArgument = std::variant<std::monostate, bool, double>;
struct AnimationEventMarker {
    float time = 0;
    std::string operation;
    AnimationEventArgument argument;
};

struct AnimationState {
    std::string name;
    float length = 1;  // seconds at speed 1
    bool loop = true;
    float speed = 1;
    std::vector<AnimationEventMarker> events;  // sorted by time
};

constexpr int kAnyState = -1;

struct AnimationTransition {
    int from = kAnyState;
    int to = 0;
    std::vector<AnimationCondition> conditions;
    bool hasExitTime = false;
    float exitTime =
        0;  // normalized time of the source state, loops included (1.5 = halfway into loop 2)
    float duration = 0;   // seconds of cross-fade; 0 switches at once
    bool toSelf = false;  // an any-state transition may restart the state it is already in
};

struct AnimationLayer {
    std::string name;
    std::vector<AnimationState> states;
    std::vector<AnimationTransition> transitions;  // in evaluation order
    int defaultState = 0;

    int findState(std::string_view name) const;
};

struct AnimationController {
    std::string name;    // the file's stem, used in log lines
    std::string source;  // where it was read from, for messages
    std::vector<AnimationParameter> parameters;
    std::vector<AnimationLayer> layers;

    int findParameter(std::string_view name) const;
};

// Reads a controller. The document has "parameters" and either "layers" (each with "states",
// "transitions" and an optional "defaultState") or those three keys at the top for a single
// layer. Throws AnimationControllerError naming `source` and the place.
AnimationController parseAnimationController(const nlohmann::json& document, std::string name,
                                             std::string source);
AnimationController parseAnimationControllerText(std::string_view text, std::string name,
                                                 std::string source);
std::shared_ptr<const AnimationController> loadAnimationController(
    const std::filesystem::path& path);

}  // namespace platform
