#include "platform/animation/animation_controller.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/json_text.h"
#include "platform/core/safe_file.h"

namespace platform {

using nlohmann::json;

// These are the same words that readParameter accepts in a "type" field, so a message names the
// type as the file spells it. A value outside the cases reads as bool.
const char* animationParameterTypeName(AnimationParameterType type) {
    switch (type) {
        case AnimationParameterType::Bool:
            return "bool";
        case AnimationParameterType::Trigger:
            return "trigger";
        case AnimationParameterType::Float:
            return "float";
        case AnimationParameterType::Int:
            return "int";
    }
    return "bool";
}

// The match is exact, case included, and -1 means absent. readLayer relies on that twice: to
// refuse a second state of the same name and to turn names into indices.
int AnimationLayer::findState(std::string_view wanted) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

// Conditions store the index returned here, so the order of the parameters must not change once
// layers have been read.
int AnimationController::findParameter(std::string_view wanted) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == wanted)
            return static_cast<int>(i);
    }
    return -1;
}

namespace {

// Builds messages of the form "file: layer 0, state 2 ("Attack"), field "length": problem".
class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    // With source a.json, layer place layer 0 ("Base") and place state 2, the text starts a.json:
    // layer 0 ("Base"), state 2: and the problem follows. An empty place drops its part together
    // with the comma. Callers use a value straight after their check, so this must never return.
    [[noreturn]] void fail(const std::string& place, const std::string& problem) const {
        std::string text = source_ + ": ";
        if (!layerPlace_.empty())
            text += layerPlace_ + (place.empty() ? "" : ", ");
        text += place + (place.empty() && layerPlace_.empty() ? "" : ": ") + problem;
        throw AnimationControllerError(text);
    }

    // The place set here goes in front of every later message until it is set again; an empty
    // string removes it.
    void setLayerPlace(std::string place) { layerPlace_ = std::move(place); }

    // Has to run before onlyKeys, whose iterator has keys only when the value is an object.
    const json& object(const json& value, const std::string& place) const {
        if (!value.is_object())
            fail(place, "must be an object");
        return value;
    }

    // A misspelt optional field would otherwise be ignored and its default used in silence; here
    // "sped" in a state is reported as unknown.
    void onlyKeys(const json& value, const std::string& place,
                  std::initializer_list<std::string_view> allowed) const {
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
                fail(place, "unknown field \"" + it.key() + "\"");
            }
        }
    }

    // Empty text is refused like a wrong type, so the names of parameters, states and layers read
    // through here are never empty.
    std::string string(const json& value, std::string_view key, const std::string& place) const {
        auto it = value.find(key);
        if (it == value.end())
            fail(place, "field \"" + std::string(key) + "\" is missing");
        if (!it->is_string() || it->get<std::string>().empty()) {
            fail(place, "field \"" + std::string(key) + "\" must be a non-empty string");
        }
        return it->get<std::string>();
    }

    // The fallback stands in only for an absent field; a present one of the wrong type is an
    // error. With `required` set the fallback is never used.
    double number(const json& value, std::string_view key, const std::string& place,
                  double fallback, bool required = false) const {
        auto it = value.find(key);
        if (it == value.end()) {
            if (required)
                fail(place, "field \"" + std::string(key) + "\" is missing");
            return fallback;
        }
        if (!it->is_number())
            fail(place, "field \"" + std::string(key) + "\" must be a number");
        double v = it->get<double>();
        // Most callers narrow the result to float, so the limit is that of float: 1e39 is a fine
        // double but is refused here.
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
            fail(place, "field \"" + std::string(key) + "\" must be a finite float number");
        return v;
    }

    // Numbers are not taken for flags: 1 or 0 in place of true or false is an error.
    bool boolean(const json& value, std::string_view key, const std::string& place,
                 bool fallback) const {
        auto it = value.find(key);
        if (it == value.end())
            return fallback;
        if (!it->is_boolean())
            fail(place, "field \"" + std::string(key) + "\" must be true or false");
        return it->get<bool>();
    }

    // Absent and empty are different answers: nullptr for no field, a pointer to an empty list for
    // []. The pointer leads into the document and holds only as long as that does.
    const json* array(const json& value, std::string_view key, const std::string& place) const {
        auto it = value.find(key);
        if (it == value.end())
            return nullptr;
        if (!it->is_array())
            fail(place, "field \"" + std::string(key) + "\" must be a list");
        return &*it;
    }

private:
    std::string source_;
    // Empty while the document's own fields are read, and throughout a document without "layers".
    std::string layerPlace_;
};

std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}

AnimationParameter readParameter(const Reader& r, const json& value, const std::string& place) {
    r.object(value, place);
    r.onlyKeys(value, place, {"name", "type", "default"});
    AnimationParameter p;
    p.name = r.string(value, "name", place);
    std::string type = r.string(value, "type", place);
    // From here on messages carry the name too, as in parameter 3 ("Speed"), which is why name and
    // type are read first.
    std::string at = place + " (" + inQuotes(p.name) + ")";
    // Looked up without a check, because what counts as a valid default depends on the type.
    auto def = value.find("default");
    if (type == "bool") {
        p.type = AnimationParameterType::Bool;
        if (def != value.end()) {
            if (!def->is_boolean())
                r.fail(at, "field \"default\" must be true or false");
            // All types share one numeric default, so a bool is kept as 1 or 0.
            p.defaultValue = def->get<bool>() ? 1 : 0;
        }
    } else if (type == "trigger") {
        p.type = AnimationParameterType::Trigger;
        if (def != value.end())
            r.fail(at, "a trigger has no \"default\"; it starts unset");
    } else if (type == "float") {
        p.type = AnimationParameterType::Float;
        p.defaultValue = r.number(value, "default", at, 0);
    } else if (type == "int") {
        p.type = AnimationParameterType::Int;
        p.defaultValue = r.number(value, "default", at, 0);
        // The test is on the value and not on how it is written: 2.0 passes for an int, 2.5 does
        // not.
        if (p.defaultValue != std::floor(p.defaultValue)) {
            r.fail(at, "field \"default\" must be a whole number for an int");
        }
    } else {
        r.fail(at, "field \"type\" is " + inQuotes(type) + "; use bool, trigger, float or int");
    }
    return p;
}

// `loop` is that of the owning state and decides whether a marker at the very end is allowed.
AnimationEventMarker readEvent(const Reader& r, const json& value, const std::string& place,
                               bool loop) {
    r.object(value, place);
    r.onlyKeys(value, place, {"time", "operation", "argument"});
    AnimationEventMarker e;
    e.time = static_cast<float>(r.number(value, "time", place, 0, true));
    // Checked after narrowing to float, so 1.00000001 has already become 1 and counts as the end
    // of the state.
    if (e.time < 0 || e.time > 1) {
        r.fail(place, "field \"time\" is a normalized time and must lie in [0, 1]");
    }
    if (loop && e.time == 1) {
        // In a loop the end is the next loop's start; one marker at 0 says it without firing twice.
        r.fail(place, "field \"time\" 1 in a looping state is the same moment as 0; write 0");
    }
    e.operation = r.string(value, "operation", place);
    auto arg = value.find("argument");
    // A missing argument and an explicit null come to the same: e.argument keeps its initial
    // value.
    if (arg != value.end()) {
        if (arg->is_boolean()) {
            e.argument = arg->get<bool>();
        } else if (arg->is_number()) {
            e.argument = arg->get<double>();
        } else if (!arg->is_null()) {
            r.fail(place, "field \"argument\" must be a number or true/false");
        }
    }
    return e;
}

AnimationState readState(const Reader& r, const json& value, const std::string& place) {
    r.object(value, place);
    r.onlyKeys(value, place, {"name", "length", "loop", "speed", "events"});
    AnimationState s;
    s.name = r.string(value, "name", place);
    std::string at = place + " (" + inQuotes(s.name) + ")";
    s.length = static_cast<float>(r.number(value, "length", at, 1, true));
    // Narrowing comes first here too: a length such as 1e-50 turns into 0 as a float and is
    // refused.
    if (!(s.length > 0))
        r.fail(at, "field \"length\" must be a number of seconds above 0");
    // Read before the events, since readEvent needs it. A state that says nothing about looping
    // loops.
    s.loop = r.boolean(value, "loop", at, true);
    s.speed = static_cast<float>(r.number(value, "speed", at, 1));
    // Speed 0 is allowed, only values below it are refused.
    if (s.speed < 0)
        r.fail(at, "field \"speed\" must not be negative");
    if (const json* events = r.array(value, "events", at)) {
        for (size_t i = 0; i < events->size(); ++i) {
            // The event number in a message is the position in the file, as sorting happens only
            // after all of them are read.
            s.events.push_back(
                readEvent(r, (*events)[i], at + ", event " + std::to_string(i), s.loop));
        }
        // Leaves the markers in rising time whatever their order in the file; a stable sort keeps
        // markers of equal time in file order.
        std::stable_sort(s.events.begin(), s.events.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
    }
    return s;
}

// Needs the controller's full parameter list, because the parameter's type decides which
// comparisons are valid and what a missing one means.
AnimationCondition readCondition(const Reader& r, const AnimationController& c, const json& value,
                                 const std::string& place) {
    r.object(value, place);
    r.onlyKeys(value, place, {"parameter", "equals", "notEquals", "greater", "less"});
    std::string name = r.string(value, "parameter", place);
    AnimationCondition cond;
    cond.parameter = c.findParameter(name);
    if (cond.parameter < 0)
        r.fail(place, "parameter " + inQuotes(name) + " is not declared");
    const AnimationParameter& p = c.parameters[cond.parameter];
    // Counts how many of the four comparison fields are present. More than one is refused at once;
    // none is right for a trigger, allowed for a bool, and refused further down for a float or an
    // int.
    int modes = 0;
    for (const char* key : {"equals", "notEquals", "greater", "less"})
        modes += value.contains(key);
    if (modes > 1)
        r.fail(place, "give one of equals, notEquals, greater or less");
    std::string at =
        place + " (" + inQuotes(name) + ", a " + animationParameterTypeName(p.type) + ")";

    switch (p.type) {
        case AnimationParameterType::Trigger:
            if (modes != 0)
                r.fail(at, "a trigger condition only names the parameter");
            cond.mode = AnimationConditionMode::TriggerSet;
            break;
        case AnimationParameterType::Bool: {
            // With no comparison the condition asks for true. "equals": false and "notEquals":
            // true both end as IsFalse, "notEquals": false as IsTrue.
            bool want = true;
            if (value.contains("greater") || value.contains("less")) {
                r.fail(at, "a bool is compared with equals or notEquals");
            }
            if (value.contains("equals"))
                want = r.boolean(value, "equals", at, true);
            if (value.contains("notEquals"))
                want = !r.boolean(value, "notEquals", at, false);
            cond.mode = want ? AnimationConditionMode::IsTrue : AnimationConditionMode::IsFalse;
            break;
        }
        case AnimationParameterType::Float:
            if (value.contains("greater")) {
                cond.mode = AnimationConditionMode::Greater;
                cond.threshold = r.number(value, "greater", at, 0);
            } else if (value.contains("less")) {
                cond.mode = AnimationConditionMode::Less;
                cond.threshold = r.number(value, "less", at, 0);
            } else {
                // Also reached by equals and notEquals, which a float does not offer, and by a
                // condition with no comparison.
                r.fail(at, "a float is compared with greater or less");
            }
            // Values arrive as floats; comparing against the float nearest the threshold keeps
            // setFloat(0.1f) from counting as above 0.1.
            cond.threshold = static_cast<float>(cond.threshold);
            break;
        case AnimationParameterType::Int: {
            const std::pair<const char*, AnimationConditionMode> table[] = {
                {"equals", AnimationConditionMode::Equals},
                {"notEquals", AnimationConditionMode::NotEquals},
                {"greater", AnimationConditionMode::Greater},
                {"less", AnimationConditionMode::Less}};
            bool found = false;
            // At most one key can be present by now, so the order of the table does not matter.
            for (const auto& [key, mode] : table) {
                if (value.contains(key)) {
                    cond.mode = mode;
                    cond.threshold = r.number(value, key, at, 0);
                    found = true;
                }
            }
            if (!found)
                r.fail(at, "an int is compared with equals, notEquals, greater or less");
            break;
        }
    }
    return cond;
}

// Ignores case, so "Any State" and "ANY" both match. readTransition asks this before it looks for
// a state, so a state with such a name cannot be picked by "from", though "to" still finds it.
bool isAnyState(const std::string& name) {
    std::string lower;
    for (char ch : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return lower == "any" || lower == "any state";
}

// The layer must already hold all its states, as both ends are stored as indices into them.
AnimationTransition readTransition(const Reader& r, const AnimationController& c,
                                   const AnimationLayer& layer, const json& value,
                                   const std::string& place) {
    r.object(value, place);
    r.onlyKeys(value, place, {"from", "to", "conditions", "exitTime", "duration", "toSelf"});
    AnimationTransition t;
    std::string from = r.string(value, "from", place);
    if (isAnyState(from)) {
        t.from = kAnyState;
    } else {
        t.from = layer.findState(from);
        if (t.from < 0)
            r.fail(place, "field \"from\": no state named " + inQuotes(from));
    }
    std::string to = r.string(value, "to", place);
    t.to = layer.findState(to);
    if (t.to < 0)
        r.fail(place, "field \"to\": no state named " + inQuotes(to));
    if (value.contains("exitTime")) {
        // Kept apart from the value, because an exit time of 0 is a real setting and not the same
        // as none.
        t.hasExitTime = true;
        t.exitTime = static_cast<float>(r.number(value, "exitTime", place, 0));
        if (t.exitTime < 0)
            r.fail(place, "field \"exitTime\" must not be negative");
        if (t.from == kAnyState)
            r.fail(place, "field \"exitTime\" needs a \"from\" state");
        // Normalized time ends at 1 in a state that does not loop, so 1.5 is refused there but
        // accepted for a looping one.
        if (t.from >= 0 && !layer.states[t.from].loop && t.exitTime > 1) {
            r.fail(place, "field \"exitTime\" above 1 is never reached by the non-looping state " +
                              inQuotes(from));
        }
    }
    t.duration = static_cast<float>(r.number(value, "duration", place, 0));
    if (t.duration < 0)
        r.fail(place, "field \"duration\" must not be negative");
    t.toSelf = r.boolean(value, "toSelf", place, false);
    if (const json* conds = r.array(value, "conditions", place)) {
        for (size_t i = 0; i < conds->size(); ++i) {
            t.conditions.push_back(
                readCondition(r, c, (*conds)[i], place + ", condition " + std::to_string(i)));
        }
    }
    // An empty conditions list counts as none. An exit time alone is enough, and so is a single
    // condition.
    if (t.conditions.empty() && !t.hasExitTime) {
        // It would fire every frame: almost always a forgotten condition.
        r.fail(place, "needs conditions or an \"exitTime\", else it fires every frame");
    }
    return t;
}

// Reads states, then the default state, then transitions, so that the last two can name any state,
// even one further down the list. `value` is either one entry of "layers" or the whole document.
AnimationLayer readLayer(const Reader& r, const AnimationController& c, const json& value,
                         std::string name) {
    AnimationLayer layer;
    layer.name = std::move(name);
    const json* states = r.array(value, "states", "");
    // A missing list and an empty one are refused alike, so a finished layer has at least one
    // state to start in.
    if (!states || states->empty())
        r.fail("", "field \"states\" must list at least one state");
    for (size_t i = 0; i < states->size(); ++i) {
        AnimationState s = readState(r, (*states)[i], "state " + std::to_string(i));
        // Checked before the state is added, else it would find itself. Names have to be unique
        // because findState returns the first match.
        if (layer.findState(s.name) >= 0) {
            r.fail("state " + std::to_string(i), "the name " + inQuotes(s.name) + " is used twice");
        }
        layer.states.push_back(std::move(s));
    }
    auto def = value.find("defaultState");
    // Without the field, layer.defaultState keeps its initial value.
    if (def != value.end()) {
        std::string wanted = r.string(value, "defaultState", "");
        layer.defaultState = layer.findState(wanted);
        if (layer.defaultState < 0)
            r.fail("", "field \"defaultState\": no state named " + inQuotes(wanted));
    }
    if (const json* transitions = r.array(value, "transitions", "")) {
        for (size_t i = 0; i < transitions->size(); ++i) {
            layer.transitions.push_back(
                readTransition(r, c, layer, (*transitions)[i], "transition " + std::to_string(i)));
        }
    }
    return layer;
}

}  // namespace

// Accepts two shapes: a document with a "layers" list, or a single layer whose states stand at the
// top level. Both give a controller with at least one layer.
static AnimationController readController(const json& document, std::string name,
                                          std::string source) {
    // The reader takes its own copy of the source, which has to happen before the string is moved
    // into the controller below.
    Reader r(source);
    AnimationController c;
    c.name = std::move(name);
    c.source = std::move(source);
    if (!document.is_object())
        r.fail("", "the document must be an object");

    // Comes before the layers, whose conditions look parameters up by name. The list may be
    // absent, but then only transitions with an exit time and no conditions can pass.
    if (const json* params = r.array(document, "parameters", "")) {
        for (size_t i = 0; i < params->size(); ++i) {
            AnimationParameter p = readParameter(r, (*params)[i], "parameter " + std::to_string(i));
            if (c.findParameter(p.name) >= 0) {
                r.fail("parameter " + std::to_string(i),
                       "the name " + inQuotes(p.name) + " is used twice");
            }
            c.parameters.push_back(std::move(p));
        }
    }

    if (const json* layers = r.array(document, "layers", "")) {
        // The presence of "layers" picks the set of allowed fields, so "states" next to "layers"
        // is reported as unknown instead of being ignored.
        r.onlyKeys(document, "", {"parameters", "layers"});
        if (layers->empty())
            r.fail("", "field \"layers\" must list at least one layer");
        for (size_t i = 0; i < layers->size(); ++i) {
            const json& value = (*layers)[i];
            std::string place = "layer " + std::to_string(i);
            r.object(value, place);
            r.onlyKeys(value, place, {"name", "states", "transitions", "defaultState"});
            // A layer without a name is called by its position, for example "layer 1".
            std::string layerName = value.contains("name") ? r.string(value, "name", place) : place;
            r.setLayerPlace(place + " (" + inQuotes(layerName) + ")");
            c.layers.push_back(readLayer(r, c, value, layerName));
            // Cleared so that the checks on the next entry, made before its own place is set, do
            // not name the layer just finished.
            r.setLayerPlace("");
        }
    } else {
        r.onlyKeys(document, "", {"parameters", "states", "transitions", "defaultState"});
        // No layer place is set here, so messages go straight from the file to the state or
        // transition.
        c.layers.push_back(readLayer(r, c, document, "Base"));
    }
    return c;
}

AnimationController parseAnimationController(const json& document, std::string name,
                                             std::string source) {
    // A copy for the message below, as the lambda moves `source` away before a problem can show
    // up.
    std::string shown = source;
    std::optional<AnimationController> parsed;
    std::string problem;
    if (!readJsonGuarded(
            [&] { parsed = readController(document, std::move(name), std::move(source)); },
            problem))
        throw AnimationControllerError(shown + ": " + problem);
    // The optional is filled by the lambda, and a guarded read that reports failure has already
    // thrown above.
    return std::move(*parsed);
}

// Text that is not JSON fails here with the place the parser reports; problems of content are left
// to parseAnimationController. `source` is only moved once the error path is behind.
AnimationController parseAnimationControllerText(std::string_view text, std::string name,
                                                 std::string source) {
    std::string place, problem;
    std::optional<json> document = parseJsonText<json>(text, place, problem);
    if (!document)
        throw AnimationControllerError(source + ": not valid JSON at " + place + ": " + problem);
    return parseAnimationController(*document, std::move(name), std::move(source));
}

std::shared_ptr<const AnimationController> loadAnimationController(
    const std::filesystem::path& path) {
    FileReadFailure failure;
    std::optional<std::string> text = readPlainFile(path, kMaxContentFileBytes, failure);
    if (!text) {
        throw AnimationControllerError(path.string() + ": cannot read the animation controller (" +
                                       failure.what + "); check the name and the file");
    }
    return std::make_shared<const AnimationController>(
        parseAnimationControllerText(*text, path.stem().string(), path.string()));
}

}  // namespace platform
