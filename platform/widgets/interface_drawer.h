#pragma once

#include <functional>
#include <string_view>

#include <imgui.h>

#include "platform/core/math.h"
#include "platform/widgets/interface_frame.h"
#include "platform/widgets/text_layout.h"

namespace platform {

struct InterfaceDrawContext {
    ImDrawList* list = nullptr;
    const ImFont* font = nullptr;  // nullptr: the ImGui context's current font
    // The font that draws best at a pixel size (a window's layer keeps several sizes); when
    // set it is asked before `font`.
    std::function<const ImFont*(float pixels)> fontFor;
    // The texture that shows a sprite, and its size in pixels; a null texture (no such sprite)
    // draws the image as a plain colour box.
    std::function<ImTextureID(std::string_view sprite, Vec2& size)> texture;
};

// The width of text in an ImGui font.
TextMeasure fontTextMeasure(const ImFont* font);
TextMeasure fontTextMeasure(std::function<const ImFont*(float pixels)> fontFor);

// Draws every shown node of a laid-out frame in order, then any open dropdown list on top.
void drawInterface(const InterfaceFrame& frame, const InterfaceDrawContext& context);

}  // namespace platform
