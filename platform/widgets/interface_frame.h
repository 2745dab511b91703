#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/widgets/button.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/dropdown.h"
#include "platform/widgets/grid_layout.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/modal.h"
#include "platform/widgets/outline.h"
#include "platform/widgets/phone_rect.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/screen_rect.h"
#include "platform/widgets/shadow.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/toggle.h"

namespace platform {

class Object;

// One object of the interface: the widgets on it (any may be missing) and where it sits.
struct InterfaceNode {
    std::uint64_t id = 0;      // names the object across frames (the pointer keeps it from a press)
    int parent = -1;           // index of the parent node, always earlier in the list
    Object* object = nullptr;  // valid until the nodes are gathered again
    bool active = true;  // the object's own flag; a node shows when it and all above are active

    Canvas* canvas = nullptr;
    RectTransform* rect = nullptr;  // without one, a node takes its parent's rectangle
    PhoneRect* phoneRects[2] = {nullptr, nullptr};  // its places on a phone, if any
    GridLayout* grid = nullptr;
    Image* image = nullptr;
    Label* label = nullptr;
    Button* button = nullptr;
    Toggle* toggle = nullptr;
    Slider* slider = nullptr;
    Dropdown* dropdown = nullptr;
    Outline* outline = nullptr;
    Shadow* shadow = nullptr;
    Modal* modal = nullptr;
    int sliderFill = -1;     // node index of the slider's fill
    int toggleGraphic = -1;  // node index of the toggle's "on" graphic

    // Set by InterfaceFrame::layout.
    bool shown = false;
    bool graphicHidden = false;  // a toggle's graphic while the toggle is off
    ScreenRect screen;
    float scale = 1;           // pixels per canvas unit
    bool phoneLayout = false;  // its canvas is held at its minimum size: phone places apply
    bool portrait = false;     // the screen is taller than wide
    // A backdrop: an image straight under a canvas that fills it. It is drawn, and takes
    // presses, over the whole screen, the safe area's edges included, so a curtain or a
    // full-screen panel leaves no strip of the world at a phone's notch.
    bool backdrop = false;

    Control* control() const;
    // Whether the pointer stops at this node (a control, or an image or label that is a target).
    bool raycastTarget() const;
};

// The interface as shown this frame: its objects in draw order (a parent before its children,
// siblings in order, later ones on top), laid out on the screen.
class InterfaceFrame {
public:
    std::vector<InterfaceNode> nodes;

    int add(const InterfaceNode& node);
    void clear() {
        nodes.clear();
        topModal_ = -1;
        shownKnown_ = false;
    }

    // Resolves every node's pixel rectangle on a screen of `screenSize` pixels: canvases cover
    // the screen, grids place their active children, slider fills follow their values.
    // `density` is pixels a point. Without `hiddenToo`, and when nothing was added since the
    // last layout, only the nodes shown then are laid out again: the hidden keep their
    // rectangles, slider fills and toggle graphics.
    void layout(Vec2 screenSize, float density = 1, bool hiddenToo = true);
    // Pixels at each edge that canvases leave free (a phone's notch and corners); the canvases
    // cover the rest of the screen and scale to it.
    struct Insets {
        float left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Insets&) const = default;
    };
    void setSafeArea(Insets insets) { safeArea_ = insets; }
    const Insets& safeArea() const { return safeArea_; }
    // The part of the screen the canvases cover.
    ScreenRect safeRect() const;
    // Where a node's image draws and takes presses: a backdrop's is the whole screen.
    ScreenRect surfaceOf(const InterfaceNode& node) const {
        return node.backdrop ? ScreenRect{0, 0, screenSize_.x, screenSize_.y} : node.screen;
    }
    Vec2 screenSize() const { return screenSize_; }
    // The nodes that showed at the last layout, in order.
    const std::vector<int>& shownNodes() const { return shown_; }

    // The top-most shown node that is a raycast target under `point`, or -1. While a modal
    // panel shows, only the nodes of that panel count.
    int hitTest(Vec2 point) const;
    // The shown modal panel that is on top (the last in draw order), or -1.
    int topModal() const { return topModal_; }
    // One past the last node of `node`'s subtree: the subtree is the nodes [node, end).
    int subtreeEnd(int node) const;
    // Whether a press at `point` belongs to the interface: it lands on a shown surface, or a
    // modal panel shows and takes every press.
    bool takesPress(Vec2 point) const;
    // The node itself or the nearest one above it that has a control, or -1.
    int controlFor(int node) const;
    // A shown dropdown whose list is open, or -1.
    int openDropdown() const;
    // True when `point` lies on any shown raycast target (or an open dropdown list).
    bool pointerOverInterface(Vec2 point) const;
    int find(std::uint64_t id) const;

private:
    Vec2 screenSize_{};
    Insets safeArea_;
    // Working lists of layout, kept so that laying out again allocates nothing.
    std::vector<int> activeChildren_;
    std::vector<int> placed_;
    std::vector<std::vector<ScreenRect>> gridCells_;
    std::vector<int> shown_;  // as the last layout of every node found them
    bool shownKnown_ = false;
    int topModal_ = -1;
};

}  // namespace platform
