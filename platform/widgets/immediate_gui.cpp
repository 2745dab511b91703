/*
 * Draws panels, text and simple controls at pixel rectangles by giving each drawing call a small
 * ImGui window of its own. Such a call checks available(), adds the innermost group's offset from
 * origin(), opens its window with beginArea and closes it with endArea. One State, renewed when
 * ImGui's frame number changes, holds the open groups, the window numbering and the boxes drawn.
 * pointerOverPanel reads those boxes to tell whether a point is on a panel. Groups must be opened
 * and closed within one frame.
 */
#include "platform/widgets/immediate_gui.h"

#include <algorithm>
#include <string>

#include <imgui.h>
#include <imgui_internal.h>

#include "platform/core/log.h"

namespace platform::gui {

namespace {

// Offsets of the open groups and the per-frame numbering of the windows each call draws in.
struct State {
    // Offsets from the screen's top left, with the outer groups already added in, so the last
    // entry alone places a call.
    std::vector<ImVec2> groups;
    // No ImGui frame count is -1, so the first call goes through the reset in state().
    int frame = -1;
    int nextWindow = 0;
    // Boxes drawn in this frame and in the last one (screen pixels, top-left origin).
    std::vector<ImVec4> boxes, lastBoxes;
};

// The state of the current ImGui frame; groups left open by the last frame are dropped.
State& state() {
    static State s;
    if (s.frame != ImGui::GetFrameCount()) {
        s.frame = ImGui::GetFrameCount();
        s.nextWindow = 0;
        // The finished boxes become the last frame's before the new list starts empty. Swapping
        // lets both lists keep their memory.
        s.lastBoxes.swap(s.boxes);
        s.boxes.clear();
        if (!s.groups.empty()) {
            log::warning("interface pass: " + std::to_string(s.groups.size()) +
                         " group(s) were not closed last frame; close every beginGroup with "
                         "endGroup");
            s.groups.clear();
        }
    }
    return s;
}

ImVec2 origin() {
    const auto& groups = state().groups;
    return groups.empty() ? ImVec2(0, 0) : groups.back();
}

// Each call draws in a borderless window of its own at its rectangle, so ImGui places it,
// clips it and gives it the mouse only there.
bool beginArea(PixelRect rect, bool takesInput) {
    State& s = state();
    ImVec2 at = origin();
    ImGui::SetNextWindowPos(ImVec2(at.x + rect.x, at.y + rect.y));
    // ImGui takes a size of 0 as a request to fit the content, so smaller sizes are raised to one
    // pixel.
    ImGui::SetNextWindowSize(ImVec2(std::max(rect.width, 1.0f), std::max(rect.height, 1.0f)));
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav |
                             ImGuiWindowFlags_NoFocusOnAppearing |
                             ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoMove;
    if (!takesInput) {
        flags |= ImGuiWindowFlags_NoInputs;
    }
    // Windows are numbered in call order and ImGui keeps state such as a drag under the name, so a
    // control keeps its state between frames as long as the same number of areas is opened before
    // it.
    std::string name = "##realm_gui_" + std::to_string(s.nextWindow++);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    // ImGui's default minimum window size would enlarge small rectangles.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
    bool open = ImGui::Begin(name.c_str(), nullptr, flags);
    ImGui::PopStyleVar(3);
    return open;
}

// Must follow beginArea even when that returned false, since ImGui wants an End for each Begin.
void endArea() {
    ImGui::End();
}

}  // namespace

// Tested before state() is touched, because its GetFrameCount needs a context.
bool available() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    return context && context->WithinFrameScope;
}

// Stores the sum of the offsets: a group at (10, 20) inside one at (100, 50) is kept as (110, 70),
// and a box at (5, 5) in it lands at (115, 75).
void beginGroup(PixelRect rect) {
    if (!available()) {
        return;
    }
    ImVec2 at = origin();
    state().groups.push_back(ImVec2(at.x + rect.x, at.y + rect.y));
}

void endGroup() {
    if (!available()) {
        return;
    }
    if (state().groups.empty()) {
        log::warning("interface pass: endGroup without a beginGroup; the call was ignored");
        return;
    }
    state().groups.pop_back();
}

// Both box lists are searched because a query early in a frame comes before that frame's boxes are
// drawn. The left and top edges count as inside, the right and bottom ones do not.
bool pointerOverPanel(float x, float y) {
    if (!ImGui::GetCurrentContext()) {
        return false;
    }
    // The boxes are kept with a top-left origin, so y is flipped first.
    float top = ImGui::GetIO().DisplaySize.y - y;
    const State& s = state();
    for (const auto* list : {&s.boxes, &s.lastBoxes}) {
        for (const ImVec4& b : *list) {
            if (x >= b.x && x < b.x + b.z && top >= b.y && top < b.y + b.w) {
                return true;
            }
        }
    }
    return ImGui::GetIO().WantCaptureMouse;
}

void box(PixelRect rect, std::string_view text) {
    if (!available()) {
        return;
    }
    ImVec2 at = origin();
    // Box windows take no input, so ImGui's WantCaptureMouse does not report them and the
    // rectangle is recorded here.
    state().boxes.push_back(ImVec4(at.x + rect.x, at.y + rect.y, rect.width, rect.height));
    if (beginArea(rect, false)) {
        ImDrawList* list = ImGui::GetWindowDrawList();
        ImVec2 min = ImGui::GetWindowPos();
        ImVec2 max(min.x + rect.width, min.y + rect.height);
        list->AddRectFilled(min, max, IM_COL32(0, 0, 0, 150), 4.0f);
        if (!text.empty()) {
            const char* end = text.data() + text.size();
            ImVec2 size = ImGui::CalcTextSize(text.data(), end);
            list->AddText(ImVec2(min.x + (rect.width - size.x) * 0.5f, min.y + 2), IM_COL32_WHITE,
                          text.data(), end);
        }
    }
    endArea();
}

void label(PixelRect rect, std::string_view text) {
    if (!available()) {
        return;
    }
    if (beginArea(rect, false)) {
        // The wrap position is counted from the window's left edge, which is the rectangle's edge
        // as the padding is zero.
        ImGui::PushTextWrapPos(rect.width);
        ImGui::TextUnformatted(text.data(), text.data() + text.size());
        ImGui::PopTextWrapPos();
    }
    endArea();
}

int selectionGrid(PixelRect rect, int selected, const std::vector<std::string>& options) {
    if (!available() || options.empty()) {
        return selected;
    }
    if (beginArea(rect, true)) {
        // Options share the height equally: three in 90 pixels get 30 each, and a 20 pixel
        // checkbox then starts 5 below its row's top.
        float rowHeight = rect.height / static_cast<float>(options.size());
        ImVec2 top = ImGui::GetWindowPos();
        for (size_t i = 0; i < options.size(); ++i) {
            ImGui::SetCursorScreenPos(
                ImVec2(top.x, top.y + rowHeight * static_cast<float>(i) +
                                  std::max(0.0f, (rowHeight - ImGui::GetFrameHeight()) * 0.5f)));
            bool on = static_cast<int>(i) == selected;
            // The index keeps options with the same text apart for ImGui.
            ImGui::PushID(static_cast<int>(i));
            // The checkbox flips only the local flag, so a click on the chosen option leaves it
            // chosen.
            if (ImGui::Checkbox(options[i].c_str(), &on)) {
                selected = static_cast<int>(i);
            }
            ImGui::PopID();
        }
    }
    endArea();
    return selected;
}

float horizontalSlider(PixelRect rect, float value, float minValue, float maxValue) {
    if (!available()) {
        return value;
    }
    if (beginArea(rect, true)) {
        // Padding above and below makes the slider as tall as the rectangle: height 30 with a 14
        // pixel font gives 8 on both sides.
        float padding = std::max(0.0f, (rect.height - ImGui::GetFontSize()) * 0.5f);
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4, padding));
        ImGui::SetNextItemWidth(rect.width);
        ImGui::SliderFloat("##slider", &value, minValue, maxValue, "");
        ImGui::PopStyleVar();
    }
    endArea();
    return value;
}

}  // namespace platform::gui
