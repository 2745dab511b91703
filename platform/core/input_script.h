#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/input.h"

namespace platform {

class Engine;

// One timed step of an input script (docs/input-scripts.md).
struct InputStep {
    double time = 0;
    std::string command;
    std::vector<std::string> words;  // the arguments as written
    int line = 0;
};

// Plays a script of timed input into the engine: touches and mouse at screen points, keys,
// axes, and the higher-level steps "press the control at a path" and "touch the ground at a
// world point". Times are seconds of real (unscaled) time since the run began.
class ScriptedInput : public InputSource {
public:
    ScriptedInput(Engine& engine, std::vector<InputStep> steps, std::string file = "script");

    // nullopt, with `error` naming the file and line, when the script cannot be read.
    static std::optional<std::vector<InputStep>> parse(const std::string& text, const std::string& file,
                                                       std::string& error);
    static std::optional<std::vector<InputStep>> load(const std::filesystem::path& path, std::string& error);

    void sample(InputState& state, double time) override;
    bool finished() const { return next_ >= steps_.size() && releases_.empty(); }

private:
    void apply(const InputStep& step, InputState& state);
    void touchDown(InputState& state, int finger, Vec2 position);
    void touchUp(InputState& state, int finger);
    void mouseButton(InputState& state, int button, bool down);

    Engine& engine_;
    std::vector<InputStep> steps_;
    std::string file_;
    size_t next_ = 0;
    // Taps and clicks let go one frame after they touch down.
    std::vector<InputStep> releases_;
    std::vector<int> endedFingers_;
    double lastTapTime_ = -10;
    Vec2 lastTapPosition_;
    int tapCount_ = 0;
};

}  // namespace platform
