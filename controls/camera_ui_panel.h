#pragma once

#include <string>
#include <vector>

namespace platform {
class Engine;
}

// The camera panels' layout: rows of text, a choice and a slider in one or two columns, laid
// out in points so that they keep a finger's size on a phone, on a dark box placed inside the
// safe area where no control or panel of the scene's canvases lies.
namespace camera_panel {

// Text of the panels, in points.
inline constexpr float kTextPoints = 15;
// Check boxes and sliders are this high: a finger's size.
inline constexpr float kFingerPoints = 48;

// Where the panel would rather go when several places are free.
enum class Prefer { BottomLeft, Top };

class Panel {
public:
    void text(std::string line, int column = 0);
    void choice(const std::vector<std::string>& options, int* selected, int column = 0);
    void slider(float* value, float minValue, float maxValue, int column = 0);

    // Lays the rows out and draws them; two columns when the safe area is wider than high, one
    // column (the second's rows under the first's) otherwise.
    void draw(platform::Engine& engine, Prefer prefer);

private:
    enum class Kind { Text, Choice, Slider };
    struct Row {
        Kind kind;
        int column;
        std::string text;
        const std::vector<std::string>* options = nullptr;
        int* selected = nullptr;
        float* value = nullptr;
        float minValue = 0, maxValue = 1;
        int choiceColumns = 1;
        float height = 0;
    };
    std::vector<Row> rows_;
};

}  // namespace camera_panel
