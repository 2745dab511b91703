#include "platform/core/input_script.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/safe_file.h"

namespace platform {

namespace {
struct CommandShape {
    const char* name;
    int words;  // -1: the rest of the line is one word
    const char* usage;
};
const CommandShape kCommands[] = {
    {"touch-down", 3, "touch-down FINGER X Y"},
    {"touch-move", 3, "touch-move FINGER X Y"},
    {"touch-up", 1, "touch-up FINGER"},
    {"tap", -1, "tap X Y | tap OBJECT/PATH"},
    {"mouse-move", 2, "mouse-move X Y"},
    {"mouse-down", 1, "mouse-down BUTTON"},
    {"mouse-up", 1, "mouse-up BUTTON"},
    {"click", 2, "click X Y"},
    {"wheel", 1, "wheel NOTCHES"},
    {"key-down", 1, "key-down KEY"},
    {"key-up", 1, "key-up KEY"},
    {"key-press", 1, "key-press KEY"},
    {"axis", 2, "axis NAME VALUE"},
    {"screen", 2, "screen WIDTH HEIGHT"},
    {"press", -1, "press OBJECT/PATH"},
    {"touch-ground", 3, "touch-ground X Y Z"},
    {"log", -1, "log TEXT"},
};

const CommandShape* findCommand(const std::string& name) {
    for (const auto& c : kCommands) {
        if (name == c.name)
            return &c;
    }
    return nullptr;
}

// Screen points, finger and button numbers, notches and axis values all fit well inside this;
// the bound keeps every later conversion to int or float defined.
constexpr double kLargestNumber = 1e6;

bool isNumber(const std::string& word) {
    if (word.empty())
        return false;
    char* end = nullptr;
    double value = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && std::isfinite(value) && std::fabs(value) <= kLargestNumber;
}

float number(const std::string& word) {
    return static_cast<float>(std::strtod(word.c_str(), nullptr));
}

// "X Y" of a tap, or none when the words name an object instead.
std::optional<Vec2> tapPoint(const std::string& words) {
    std::istringstream in(words);
    std::string x, y, more;
    if (!(in >> x >> y) || (in >> more) || !isNumber(x) || !isNumber(y))
        return std::nullopt;
    return Vec2{number(x), number(y)};
}

// Seconds of unscaled time and screen pixels; a touch exactly at either limit still counts as a
// repeat.
constexpr double kDoubleTapSeconds = 0.3;
constexpr float kDoubleTapDistance = 40;
}  // namespace

ScriptedInput::ScriptedInput(Engine& engine, std::vector<InputStep> steps, std::string file)
    : engine_(engine), steps_(std::move(steps)), file_(std::move(file)) {
    // sample stops at the first step that is not yet due, so the steps must be in time order. The
    // sort is stable so that steps with equal times, such as a touch-down and a touch-move both at
    // 1.0, keep their order in the script.
    std::stable_sort(steps_.begin(), steps_.end(),
                     [](const InputStep& a, const InputStep& b) { return a.time < b.time; });
}

std::optional<std::vector<InputStep>> ScriptedInput::parse(const std::string& text,
                                                           const std::string& file,
                                                           std::string& error) {
    std::vector<InputStep> steps;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    std::string commandList;
    for (const auto& c : kCommands)
        commandList += (commandList.empty() ? "" : ", ") + std::string(c.name);
    while (std::getline(in, line)) {
        ++number;
        auto hash = line.find('#');
        if (hash != std::string::npos)
            line = line.substr(0, hash);
        std::istringstream words(line);
        std::string timeWord, command;
        if (!(words >> timeWord))
            continue;
        auto where = file + ":" + std::to_string(number) + ": ";
        if (!isNumber(timeWord) || std::strtod(timeWord.c_str(), nullptr) < 0) {
            error = where + "a step starts with its time in seconds (0 or more), not '" + timeWord +
                    "'";
            return std::nullopt;
        }
        if (!(words >> command)) {
            error = where + "the time " + timeWord + " has no command after it";
            return std::nullopt;
        }
        const CommandShape* shape = findCommand(command);
        if (!shape) {
            error = where + "unknown command '" + command + "' (commands: " + commandList + ")";
            return std::nullopt;
        }
        InputStep step{std::strtod(timeWord.c_str(), nullptr), command, {}, number};
        if (shape->words < 0) {
            std::string rest;
            std::getline(words, rest);
            auto first = rest.find_first_not_of(" \t");
            auto last = rest.find_last_not_of(" \t\r");
            if (first == std::string::npos) {
                error = where + "usage: TIME " + shape->usage;
                return std::nullopt;
            }
            step.words.push_back(rest.substr(first, last - first + 1));
            // A tap that starts with a number is at a point, so it takes exactly X and Y.
            std::istringstream tapWords(step.words.back());
            std::string firstWord;
            if (command == "tap" && tapWords >> firstWord && isNumber(firstWord) &&
                !tapPoint(step.words.back())) {
                error = where + "usage: TIME " + shape->usage;
                return std::nullopt;
            }
        } else {
            std::string w;
            while (words >> w)
                step.words.push_back(w);
            if (static_cast<int>(step.words.size()) != shape->words) {
                error = where + "usage: TIME " + shape->usage;
                return std::nullopt;
            }
            bool numeric = command != "key-down" && command != "key-up" && command != "key-press";
            for (size_t i = 0; i < step.words.size(); ++i) {
                if (command == "axis" && i == 0)
                    continue;
                if (numeric && !isNumber(step.words[i])) {
                    error = where + "'" + step.words[i] +
                            "' is not a number from -1000000 to 1000000 (usage: TIME " +
                            shape->usage + ")";
                    return std::nullopt;
                }
            }
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

std::optional<std::vector<InputStep>> ScriptedInput::load(const std::filesystem::path& path,
                                                          std::string& error) {
    FileReadFailure failure;
    std::optional<std::string> text = readPlainFile(path, kMaxInputScriptBytes, failure);
    if (!text) {
        error = path.string() + ": the input script cannot be read: " + failure.what +
                (failure.missing ? "" : "; --input names an input script file");
        return std::nullopt;
    }
    return parse(*text, path.string(), error);
}

void ScriptedInput::sample(InputState& state, double time) {
    // What only lasts one frame ends now.
    state.keysDown.clear();
    state.keysUp.clear();
    for (int b = 0; b < 3; ++b)
        state.mouseDown[b] = state.mouseUp[b] = false;
    state.mouseDelta = {};
    state.mouseWheel = 0;
    std::erase_if(state.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : state.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    auto releases = std::move(releases_);
    releases_.clear();
    for (const auto& r : releases)
        apply(r, state);
    while (next_ < steps_.size() && steps_[next_].time <= time + 1e-9)
        apply(steps_[next_++], state);
}

void ScriptedInput::touchDown(InputState& state, int finger, Vec2 position) {
    std::erase_if(state.touches, [&](const Touch& t) { return t.fingerId == finger; });
    double now = engine_.clock().unscaledTime();
    bool again = now - lastTapTime_ <= kDoubleTapSeconds &&
                 (position - lastTapPosition_).length() <= kDoubleTapDistance;
    tapCount_ = again ? tapCount_ + 1 : 1;
    lastTapTime_ = now;
    lastTapPosition_ = position;
    state.touches.push_back(Touch{finger, position, {}, TouchPhase::Began, tapCount_});
}

void ScriptedInput::touchUp(InputState& state, int finger) {
    for (Touch& t : state.touches) {
        if (t.fingerId == finger)
            t.phase = TouchPhase::Ended;
    }
}

void ScriptedInput::mouseButton(InputState& state, int button, bool down) {
    if (button < 0 || button > 2)
        return;
    if (down && !state.mouseHeld[button])
        state.mouseDown[button] = true;
    if (!down && state.mouseHeld[button])
        state.mouseUp[button] = true;
    state.mouseHeld[button] = down;
    // As in a window: the buttons are also the fire axes.
    static const char* const fire[] = {"Fire1", "Fire2", "Fire3"};
    state.axes[fire[button]] = down ? 1.0f : 0.0f;
}

void ScriptedInput::apply(const InputStep& s, InputState& state) {
    const auto& w = s.words;
    auto where = file_ + ":" + std::to_string(s.line) + ": ";
    if (s.command == "touch-down") {
        touchDown(state, static_cast<int>(number(w[0])), {number(w[1]), number(w[2])});
    } else if (s.command == "touch-move") {
        int finger = static_cast<int>(number(w[0]));
        for (Touch& t : state.touches) {
            if (t.fingerId != finger)
                continue;
            Vec2 p{number(w[1]), number(w[2])};
            t.deltaPosition = p - t.position;
            t.position = p;
            if (t.phase != TouchPhase::Began)
                t.phase = TouchPhase::Moved;
        }
    } else if (s.command == "touch-up") {
        touchUp(state, static_cast<int>(number(w[0])));
    } else if (s.command == "tap") {
        std::optional<Vec2> at;
        if (auto point = tapPoint(w[0])) {
            // Points, as a finger's place on the screen is thought of; the touch is in pixels.
            const float density = engine_.config().screenDensity;
            at = Vec2{point->x * density, point->y * density};
        } else if (!engine_.controlCentre) {
            log::error(where + "nothing can find controls in this run (no widget system)");
        } else if (!(at = engine_.controlCentre(w[0]))) {
            log::error(where + "the control '" + w[0] + "' could not be tapped");
        }
        if (at) {
            touchDown(state, 0, *at);
            releases_.push_back(InputStep{s.time, "touch-up", {"0"}, s.line});
        }
    } else if (s.command == "mouse-move") {
        Vec2 p{number(w[0]), number(w[1])};
        state.mouseDelta = p - state.mousePosition;
        state.mousePosition = p;
        state.axes["Mouse X"] = state.mouseDelta.x * 0.1f;
        state.axes["Mouse Y"] = state.mouseDelta.y * 0.1f;
    } else if (s.command == "mouse-down" || s.command == "mouse-up") {
        mouseButton(state, static_cast<int>(number(w[0])), s.command == "mouse-down");
    } else if (s.command == "click") {
        state.mousePosition = {number(w[0]), number(w[1])};
        mouseButton(state, 0, true);
        releases_.push_back(InputStep{s.time, "mouse-up", {"0"}, s.line});
    } else if (s.command == "wheel") {
        state.mouseWheel = number(w[0]);
        state.axes["Mouse ScrollWheel"] = number(w[0]) * 0.1f;
        releases_.push_back(InputStep{s.time, "axis", {"Mouse ScrollWheel", "0"}, s.line});
    } else if (s.command == "key-down") {
        if (!state.keysHeld.count(w[0]))
            state.keysDown.insert(w[0]);
        state.keysHeld.insert(w[0]);
    } else if (s.command == "key-up") {
        if (state.keysHeld.count(w[0]))
            state.keysUp.insert(w[0]);
        state.keysHeld.erase(w[0]);
    } else if (s.command == "key-press") {
        state.keysDown.insert(w[0]);
        state.keysHeld.insert(w[0]);
        releases_.push_back(InputStep{s.time, "key-up", {w[0]}, s.line});
    } else if (s.command == "axis") {
        state.axes[w[0]] = number(w[1]);
    } else if (s.command == "screen") {
        state.screenWidth = static_cast<int>(number(w[0]));
        state.screenHeight = static_cast<int>(number(w[1]));
    } else if (s.command == "press") {
        if (!engine_.pressControl) {
            log::error(where + "nothing can press controls in this run (no widget system)");
        } else if (!engine_.pressControl(w[0])) {
            log::error(where + "the control '" + w[0] + "' could not be pressed");
        }
    } else if (s.command == "touch-ground") {
        Vec3 world{number(w[0]), number(w[1]), number(w[2])};
        std::optional<Vec2> screen =
            engine_.worldToScreen ? engine_.worldToScreen(world) : std::nullopt;
        if (!screen) {
            log::error(where + "the point cannot be touched: there is no main camera that sees it");
        } else {
            touchDown(state, 0, *screen);
            releases_.push_back(InputStep{s.time, "touch-up", {"0"}, s.line});
        }
    } else if (s.command == "log") {
        log::info("script: " + w[0]);
    }
}

}  // namespace platform
