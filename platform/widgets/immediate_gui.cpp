#include "platform/widgets/immediate_gui.h"

#include <algorithm>
#include <cfloat>
#include <string>
#include <utility>

#include <imgui.h>
#include <imgui_internal.h>

#include "platform/core/log.h"

namespace platform::gui {

namespace {

struct Scale {
    float pixelsPerPoint = 1;
    float textPixels = 0;  // 0: the default font's size
};

// Offsets of the open groups and scales, the per-frame numbering of the windows each call draws
// in, and what was drawn.
struct State {
    std::vector<ImVec2> groups;
    std::vector<Scale> scales;
    int nextWindow = 0;
    // Boxes drawn in this frame and in the last one (screen pixels, top-left origin).
    std::vector<ImVec4> boxes, lastBoxes;
    std::vector<DrawnItem> drawn;
    struct TextSize {
        float pixels, wrap;
    };
    std::vector<TextSize> drawnText;  // how each drawn item's text was set
    bool drawnMeasured = true;
};

State& raw() {
    static State s;
    return s;
}

// Each ImGui frame starts afresh: the boxes drawn become the last frame's, groups and scales
// left open are dropped.
void newFrame(ImGuiContext*, ImGuiContextHook*) {
    State& s = raw();
    s.nextWindow = 0;
    s.lastBoxes.swap(s.boxes);
    s.boxes.clear();
    s.drawn.clear();
    s.drawnText.clear();
    if (!s.groups.empty() || !s.scales.empty()) {
        log::warning("interface pass: " + std::to_string(s.groups.size()) + " group(s) and " +
                     std::to_string(s.scales.size()) +
                     " scale(s) were not closed last frame; close every beginGroup with "
                     "endGroup and every pushScale with popScale");
        s.groups.clear();
        s.scales.clear();
    }
}

constexpr ImGuiID kHookOwner = 0x7265616c;  // "real"

// The state of the current ImGui frame. A context the calls have not met yet (a window opened
// anew, whose frames count from 0 again) starts with nothing drawn and learns to start each
// of its frames afresh.
State& state() {
    State& s = raw();
    ImGuiContext* context = ImGui::GetCurrentContext();
    const auto& hooks = context->Hooks;
    if (std::none_of(hooks.begin(), hooks.end(),
                     [](const ImGuiContextHook& h) { return h.Owner == kHookOwner; })) {
        newFrame(context, nullptr);
        s.lastBoxes.clear();
        ImGuiContextHook hook;
        hook.Type = ImGuiContextHookType_NewFramePre;
        hook.Owner = kHookOwner;
        hook.Callback = newFrame;
        ImGui::AddContextHook(context, &hook);
    }
    return s;
}

Scale scale() {
    const auto& scales = state().scales;
    return scales.empty() ? Scale{} : scales.back();
}

ImVec2 origin() {
    const auto& groups = state().groups;
    return groups.empty() ? ImVec2(0, 0) : groups.back();
}

// A rectangle of the current group and scale on the screen, in pixels.
PixelRect onScreen(PixelRect rect) {
    ImVec2 at = origin();
    float k = scale().pixelsPerPoint;
    return {at.x + rect.x * k, at.y + rect.y * k, rect.width * k, rect.height * k};
}

// The loaded font that draws `pixels` high crisply: the smallest at least that size.
ImFont* fontFor(float pixels) {
    ImFont* best = nullptr;
    for (ImFont* f : ImGui::GetIO().Fonts->Fonts) {
        if (f->FontSize >= pixels * 0.99f
                ? !best || best->FontSize < pixels * 0.99f || f->FontSize < best->FontSize
                : !best || f->FontSize > best->FontSize) {
            best = f;
        }
    }
    return best;
}

float textPixels() {
    float pixels = scale().textPixels;
    if (pixels > 0) {
        return pixels;
    }
    ImFont* f = ImGui::GetIO().FontDefault;
    if (!f && !ImGui::GetIO().Fonts->Fonts.empty()) {
        f = ImGui::GetIO().Fonts->Fonts[0];
    }
    return f ? f->FontSize : 13.0f;
}

ImVec2 measureAt(std::string_view text, float pixels, float wrapPixels) {
    ImFont* f = fontFor(pixels);
    if (!f) {
        return ImVec2(0, 0);
    }
    return f->CalcTextSizeA(pixels, FLT_MAX, wrapPixels, text.data(), text.data() + text.size());
}

ImVec2 measure(std::string_view text, float wrapPixels) {
    return measureAt(text, textPixels(), wrapPixels);
}

// Each call draws in a borderless window of its own at its rectangle (in pixels), so ImGui
// places it, clips it and gives it the mouse only there. Text, frames and marks take the
// panel's colours: light on dark, the chosen mark in gold.
bool beginArea(PixelRect rect, bool takesInput) {
    State& s = state();
    ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y));
    ImGui::SetNextWindowSize(ImVec2(std::max(rect.width, 1.0f), std::max(rect.height, 1.0f)));
    // Windows made later lie over earlier ones, so a box's text and controls, which come after
    // it, are drawn on it. (A window that never comes to the front is put behind all the others
    // when it is made: the box would then cover its own text.)
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav |
                             ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoMove;
    if (!takesInput) {
        flags |= ImGuiWindowFlags_NoInputs;
    }
    std::string name = "##realm_gui_" + std::to_string(s.nextWindow++);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, ImVec2(1, 1));
    bool open = ImGui::Begin(name.c_str(), nullptr, flags);
    ImGui::PopStyleVar(3);
    float pixels = textPixels();
    ImFont* f = fontFor(pixels);
    ImGui::PushFont(f ? f : ImGui::GetFont());
    if (f) {
        ImGui::SetWindowFontScale(pixels / f->FontSize);
    }
    ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(244, 236, 220, 255));
    ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(92, 78, 58, 255));
    ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, IM_COL32(122, 102, 70, 255));
    ImGui::PushStyleColor(ImGuiCol_FrameBgActive, IM_COL32(140, 116, 76, 255));
    ImGui::PushStyleColor(ImGuiCol_CheckMark, IM_COL32(240, 200, 96, 255));
    ImGui::PushStyleColor(ImGuiCol_SliderGrab, IM_COL32(240, 200, 96, 255));
    ImGui::PushStyleColor(ImGuiCol_SliderGrabActive, IM_COL32(255, 224, 140, 255));
    return open;
}

constexpr int kAreaColours = 7;

void endArea() {
    ImGui::PopStyleColor(kAreaColours);
    ImGui::PopFont();
    ImGui::End();
}

// What was drawn is kept for a layout check; its texts are measured only when one asks.
void record(DrawnItem::Kind kind, PixelRect rect, std::string_view text = {},
            float wrapPixels = -1) {
    State& s = state();
    s.drawn.push_back(DrawnItem{kind, rect, std::string(text), 0});
    s.drawnText.push_back({textPixels(), wrapPixels});
    s.drawnMeasured = false;
}

}  // namespace

// Tested before state() is touched, because its GetFrameCount needs a context.
bool available() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    return context && context->WithinFrameScope;
}

void pushScale(float pixelsPerPoint, float textPoints) {
    if (!available()) {
        return;
    }
    float k = pixelsPerPoint > 0 ? pixelsPerPoint : 1.0f;
    state().scales.push_back({k, textPoints > 0 ? textPoints * k : 0});
}

void popScale() {
    if (!available()) {
        return;
    }
    if (state().scales.empty()) {
        log::warning("interface pass: popScale without a pushScale; the call was ignored");
        return;
    }
    state().scales.pop_back();
}

void beginGroup(PixelRect rect) {
    if (!available()) {
        return;
    }
    PixelRect at = onScreen(rect);
    state().groups.push_back(ImVec2(at.x, at.y));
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
    PixelRect at = onScreen(rect);
    state().boxes.push_back(ImVec4(at.x, at.y, at.width, at.height));
    record(DrawnItem::Kind::Box, at, text);
    if (beginArea(at, false)) {
        ImDrawList* list = ImGui::GetWindowDrawList();
        ImVec2 min = ImGui::GetWindowPos();
        ImVec2 max(min.x + at.width, min.y + at.height);
        float rounding = 4.0f * scale().pixelsPerPoint;
        list->AddRectFilled(min, max, IM_COL32(26, 22, 18, 238), rounding);
        list->AddRect(min, max, IM_COL32(150, 120, 70, 255), rounding, 0, scale().pixelsPerPoint);
        if (!text.empty()) {
            const char* end = text.data() + text.size();
            ImVec2 size = ImGui::CalcTextSize(text.data(), end);
            list->AddText(ImVec2(min.x + (at.width - size.x) * 0.5f, min.y + 2), IM_COL32_WHITE,
                          text.data(), end);
        }
    }
    endArea();
}

void label(PixelRect rect, std::string_view text) {
    if (!available()) {
        return;
    }
    PixelRect at = onScreen(rect);
    record(DrawnItem::Kind::Label, at, text, at.width);
    if (beginArea(at, false)) {
        ImGui::PushTextWrapPos(at.width);
        ImGui::TextUnformatted(text.data(), text.data() + text.size());
        ImGui::PopTextWrapPos();
    }
    endArea();
}

int selectionGrid(PixelRect rect, int selected, const std::vector<std::string>& options,
                  int columns) {
    if (!available() || options.empty()) {
        return selected;
    }
    PixelRect at = onScreen(rect);
    size_t perRow = static_cast<size_t>(std::max(columns, 1));
    size_t rows = (options.size() + perRow - 1) / perRow;
    float cellWidth = at.width / static_cast<float>(perRow);
    float rowHeight = at.height / static_cast<float>(rows);
    // The check boxes are as high as their rows less a gap between them, so that a finger
    // finds each; the caption wraps beside its box.
    const float gap = std::min(6.0f * scale().pixelsPerPoint, rowHeight * 0.12f);
    const float square = rowHeight - gap;
    for (size_t i = 0; i < options.size(); ++i) {
        PixelRect cell{at.x + cellWidth * static_cast<float>(i % perRow),
                       at.y + rowHeight * static_cast<float>(i / perRow) + gap * 0.5f, cellWidth,
                       square};
        record(DrawnItem::Kind::Toggle, cell, options[i],
               std::max(1.0f, cellWidth - square - ImGui::GetStyle().ItemInnerSpacing.x));
    }
    if (beginArea(at, true)) {
        float padding = std::max(0.0f, (square - ImGui::GetFontSize()) * 0.5f);
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(padding, padding));
        ImVec2 top = ImGui::GetWindowPos();
        for (size_t i = 0; i < options.size(); ++i) {
            ImGui::SetCursorScreenPos(
                ImVec2(top.x + cellWidth * static_cast<float>(i % perRow),
                       top.y + rowHeight * static_cast<float>(i / perRow) +
                           std::max(0.0f, (rowHeight - ImGui::GetFrameHeight()) * 0.5f)));
            bool on = static_cast<int>(i) == selected;
            ImGui::PushID(static_cast<int>(i));
            if (ImGui::Checkbox(options[i].c_str(), &on)) {
                selected = static_cast<int>(i);
            }
            ImGui::PopID();
        }
        ImGui::PopStyleVar();
    }
    endArea();
    return selected;
}

float horizontalSlider(PixelRect rect, float value, float minValue, float maxValue) {
    if (!available()) {
        return value;
    }
    PixelRect at = onScreen(rect);
    record(DrawnItem::Kind::Slider, at);
    if (beginArea(at, true)) {
        float padding = std::max(0.0f, (at.height - ImGui::GetFontSize()) * 0.5f);
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4, padding));
        // The grab is as wide as the slider is high, a finger's width on a phone.
        ImGui::PushStyleVar(ImGuiStyleVar_GrabMinSize, std::min(at.height, at.width * 0.5f));
        ImGui::SetNextItemWidth(at.width);
        ImGui::SliderFloat("##slider", &value, minValue, maxValue, "");
        ImGui::PopStyleVar(2);
    }
    endArea();
    return value;
}

float textHeight(std::string_view text, float width) {
    if (!available()) {
        return 0;
    }
    float k = scale().pixelsPerPoint;
    return measure(text, width * k).y / k;
}

float textWidth(std::string_view text) {
    if (!available()) {
        return 0;
    }
    return measure(text, -1).x / scale().pixelsPerPoint;
}

const std::vector<DrawnItem>& lastDrawn() {
    static const std::vector<DrawnItem> none;
    if (!ImGui::GetCurrentContext()) {
        return none;
    }
    State& s = state();
    if (!s.drawnMeasured) {
        for (size_t i = 0; i < s.drawn.size(); ++i) {
            DrawnItem& item = s.drawn[i];
            if (!item.text.empty()) {
                item.textHeight =
                    measureAt(item.text, s.drawnText[i].pixels, s.drawnText[i].wrap).y;
            }
        }
        s.drawnMeasured = true;
    }
    return s.drawn;
}

}  // namespace platform::gui
