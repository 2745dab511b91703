#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::gui {

// A rectangle measured from the top left of the screen: in pixels, or in points between
// pushScale and popScale.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// Immediate-mode interface for behaviours' interface pass, drawn through Dear ImGui. The calls
// only draw while an ImGui frame is open (a window exists); headless they do nothing and the
// value-returning ones give back the value they were given.

// True while an ImGui frame is open, so the calls below draw.
bool available();

// Until the matching popScale, rectangles are in points of `pixelsPerPoint` pixels and text is
// `textPoints` high, so that one layout keeps its size on a phone's dense screen; check boxes
// and slider grabs take the height of their rows. Scales nest and end with the frame.
void pushScale(float pixelsPerPoint, float textPoints);
void popScale();

// Rectangles of the calls between these are relative to the group's top left; groups nest.
void beginGroup(PixelRect rect);
void endGroup();

// Whether a screen point (pixels, bottom-left origin) is on a box of the last interface pass or
// on a control that takes the mouse; false headless.
bool pointerOverPanel(float x, float y);

// A dark box, nearly opaque so the world does not show through its text, with its text centred
// at the top.
void box(PixelRect rect, std::string_view text = {});
// Text at the top left of the rectangle, wrapped to its width.
void label(PixelRect rect, std::string_view text);
// The options as toggles in `columns` columns, one of them chosen; returns the chosen index (a
// click on another option chooses it).
int selectionGrid(PixelRect rect, int selected, const std::vector<std::string>& options,
                  int columns = 1);
// A horizontal slider from `minValue` to `maxValue`; returns the value after any drag.
float horizontalSlider(PixelRect rect, float value, float minValue, float maxValue);

// How high text is when wrapped to `width`, and how wide it is on one line, in the current
// scale's units; 0 headless.
float textHeight(std::string_view text, float width);
float textWidth(std::string_view text);

// What the last interface pass drew, in screen pixels from the top left, so that a layout check
// can see the immediate-mode panels beside the widget canvases.
struct DrawnItem {
    enum class Kind { Box, Label, Toggle, Slider };
    Kind kind;
    PixelRect rect;
    std::string text;
    // The text's wrapped height in pixels (labels and toggles' captions).
    float textHeight = 0;
};
const std::vector<DrawnItem>& lastDrawn();

}  // namespace platform::gui
