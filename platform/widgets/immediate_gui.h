#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::gui {

// A rectangle in pixels measured from the top left of the screen, as interface passes use them.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// Immediate-mode interface for behaviours' interface pass, drawn through Dear ImGui. The calls
// only draw while an ImGui frame is open (a window exists); headless they do nothing and the
// value-returning ones give back the value they were given.

// True while an ImGui frame is open, so the calls below draw.
bool available();

// Rectangles of the calls between these are relative to the group's top left; groups nest.
void beginGroup(PixelRect rect);
void endGroup();

// Whether a screen point (pixels, bottom-left origin) is on a box of the last interface pass or
// on a control that takes the mouse; false headless.
bool pointerOverPanel(float x, float y);

// A translucent dark box with its text centred at the top.
void box(PixelRect rect, std::string_view text = {});
// Text at the top left of the rectangle, wrapped to its width.
void label(PixelRect rect, std::string_view text);
// One column of options as toggles, one of them chosen; returns the chosen index (a click on
// another option chooses it).
int selectionGrid(PixelRect rect, int selected, const std::vector<std::string>& options);
// A horizontal slider from `minValue` to `maxValue`; returns the value after any drag.
float horizontalSlider(PixelRect rect, float value, float minValue, float maxValue);

}  // namespace platform::gui
