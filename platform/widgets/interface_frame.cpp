#include "platform/widgets/interface_frame.h"

#include <algorithm>
#include <cmath>

namespace platform {

// With several controls on one node, the first in the order button, toggle, slider, dropdown is
// returned; with none, the result is null.
Control* InterfaceNode::control() const {
    if (button) {
        return button;
    }
    if (toggle) {
        return toggle;
    }
    if (slider) {
        return slider;
    }
    return dropdown;
}

bool InterfaceNode::raycastTarget() const {
    // A control takes the pointer even if its own image or label is not a target or is hidden.
    if (control()) {
        return true;
    }
    if (graphicHidden) {
        return false;
    }
    return (image && image->raycastTarget) || (label && label->raycastTarget);
}

int InterfaceFrame::add(const InterfaceNode& node) {
    shownKnown_ = false;
    nodes.push_back(node);
    return static_cast<int>(nodes.size()) - 1;
}

namespace {

const PhoneRect* phonePlaceOf(const InterfaceNode& node) {
    if (!node.phoneLayout) {
        return nullptr;
    }
    // The first place that applies wins, so the order in phoneRects matters.
    for (const PhoneRect* place : node.phoneRects) {
        if (place && place->appliesTo(node.portrait)) {
            return place;
        }
    }
    return nullptr;
}

// A phone place comes before the node's own rectangle, and a node with neither covers its parent.
// The node's scale, phoneLayout and portrait must be set before this is called.
ScreenRect placeIn(const InterfaceNode& node, const ScreenRect& parent) {
    if (const PhoneRect* place = phonePlaceOf(node)) {
        return place->resolve(parent, node.scale, node.rect);
    }
    return node.rect ? node.rect->resolve(parent, node.scale) : parent;
}

}  // namespace

void InterfaceFrame::layout(Vec2 screenSize, float density, bool hiddenToo) {
    screenSize_ = screenSize;
    const int count = static_cast<int>(nodes.size());
    // Until the nodes are gathered again their flags stay as they are, and so does which of
    // them show: the rest keep their rectangles. A parent comes before its children either way.
    const bool shownOnly = !hiddenToo && shownKnown_;
    auto visit = [&](auto&& each) {
        if (shownOnly) {
            for (int i : shown_) {
                each(i);
            }
        } else {
            for (int i = 0; i < count; ++i) {
                each(i);
            }
        }
    };
    std::vector<int>& activeChildren = activeChildren_;
    if (!shownOnly) {
        activeChildren.assign(nodes.size(), 0);
        for (const InterfaceNode& node : nodes) {
            if (node.parent >= 0 && node.active) {
                ++activeChildren[static_cast<size_t>(node.parent)];
            }
        }
    }
    visit([&](int i) { nodes[static_cast<size_t>(i)].graphicHidden = false; });
    // Fills and graphics are set from their owners first: they may sit anywhere below them.
    visit([&](int i) {
        const InterfaceNode& node = nodes[static_cast<size_t>(i)];
        if (node.slider && node.sliderFill >= 0 && node.sliderFill < count &&
            nodes[static_cast<size_t>(node.sliderFill)].rect) {
            auto [lo, hi] = node.slider->fillAnchors();
            nodes[static_cast<size_t>(node.sliderFill)].rect->anchorMin = lo;
            nodes[static_cast<size_t>(node.sliderFill)].rect->anchorMax = hi;
        }
        if (node.toggle && node.toggleGraphic >= 0 && node.toggleGraphic < count) {
            nodes[static_cast<size_t>(node.toggleGraphic)].graphicHidden = !node.toggle->isOn;
        }
    });

    std::vector<std::vector<ScreenRect>>& gridCells = gridCells_;
    if (gridCells.size() < nodes.size()) {
        gridCells.resize(nodes.size());
    }
    std::vector<int>& placed = placed_;
    placed.resize(nodes.size());
    visit([&](int i) {
        gridCells[static_cast<size_t>(i)].clear();
        placed[static_cast<size_t>(i)] = 0;
    });
    const ScreenRect screen = safeRect();
    const Vec2 canvasSize = screen.size();
    const bool insetScreen = !(safeArea_ == Insets{});
    visit([&](int i) {
        InterfaceNode& node = nodes[static_cast<size_t>(i)];
        if (node.parent < 0 || node.parent >= i) {
            node.shown = node.active;
            node.scale = node.canvas ? node.canvas->scaleFor(canvasSize, density) : 1.0f;
            node.phoneLayout = node.canvas && node.canvas->heldAtMinimum(canvasSize, density);
            node.portrait = screenSize.y > screenSize.x;
            node.screen = node.canvas ? screen : placeIn(node, screen);
        } else {
            const size_t p = static_cast<size_t>(node.parent);
            const InterfaceNode& parent = nodes[p];
            node.shown = node.active && parent.shown;
            node.scale = parent.scale;
            node.phoneLayout = parent.phoneLayout;
            node.portrait = parent.portrait;
            if (parent.grid && node.active) {
                if (gridCells[p].empty()) {
                    const PhoneRect* place = phonePlaceOf(parent);
                    gridCells[p] = parent.grid->cells(parent.screen, activeChildren[p],
                                                      parent.scale, place && place->fitCells);
                }
                node.screen = gridCells[p][static_cast<size_t>(placed[p]++)];
            } else {
                node.screen = placeIn(node, parent.screen);
            }
        }
        node.backdrop = false;
        if (insetScreen && node.image && !node.control() && node.parent >= 0 && node.parent < i &&
            nodes[static_cast<size_t>(node.parent)].canvas &&
            nodes[static_cast<size_t>(node.parent)].parent < 0) {
            const ScreenRect& canvas = nodes[static_cast<size_t>(node.parent)].screen;
            node.backdrop = std::fabs(node.screen.x - canvas.x) < 0.5f &&
                            std::fabs(node.screen.y - canvas.y) < 0.5f &&
                            std::fabs(node.screen.width - canvas.width) < 0.5f &&
                            std::fabs(node.screen.height - canvas.height) < 0.5f;
        }
        // A list left open on a control that went away would swallow the next press.
        if (!node.shown && node.dropdown) {
            node.dropdown->hide();
        }
    });
    if (!shownOnly) {
        shown_.clear();
        for (int i = 0; i < count; ++i) {
            if (nodes[static_cast<size_t>(i)].shown) {
                shown_.push_back(i);
            }
        }
        shownKnown_ = true;
    }
    topModal_ = -1;
    for (int i : shown_) {
        const InterfaceNode& node = nodes[static_cast<size_t>(i)];
        if (node.modal && node.shown) {
            topModal_ = i;
        }
    }
}

ScreenRect InterfaceFrame::safeRect() const {
    const float width = std::max(1.0f, screenSize_.x - safeArea_.left - safeArea_.right);
    const float height = std::max(1.0f, screenSize_.y - safeArea_.top - safeArea_.bottom);
    return {safeArea_.left, safeArea_.bottom, width, height};
}

int InterfaceFrame::subtreeEnd(int node) const {
    // Nodes are in depth-first order, so a subtree is a run of nodes whose parents lie in it.
    const int count = static_cast<int>(nodes.size());
    int end = node + 1;
    while (end < count && nodes[static_cast<size_t>(end)].parent >= node) {
        ++end;
    }
    return end;
}

bool InterfaceFrame::takesPress(Vec2 point) const {
    return topModal_ >= 0 || pointerOverInterface(point);
}

int InterfaceFrame::hitTest(Vec2 point) const {
    const int first = topModal_ >= 0 ? topModal_ : 0;
    const int end = topModal_ >= 0 ? subtreeEnd(topModal_) : static_cast<int>(nodes.size());
    for (int i = end - 1; i >= first; --i) {
        const InterfaceNode& node = nodes[static_cast<size_t>(i)];
        if (node.shown && node.raycastTarget() && surfaceOf(node).contains(point)) {
            return i;
        }
    }
    return -1;
}

// Climbs from the node to its parents, so a press on a button's caption finds the button. An index
// of -1 gives -1, so the result of hitTest can be passed straight in.
int InterfaceFrame::controlFor(int node) const {
    while (node >= 0 && node < static_cast<int>(nodes.size())) {
        if (nodes[static_cast<size_t>(node)].control()) {
            return node;
        }
        node = nodes[static_cast<size_t>(node)].parent;
    }
    return -1;
}

// If several lists are open, the last shown one in the list is returned, which is also the one
// drawInterface paints.
int InterfaceFrame::openDropdown() const {
    for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
        const InterfaceNode& node = nodes[static_cast<size_t>(i)];
        if (node.shown && node.dropdown && node.dropdown->isOpen()) {
            return i;
        }
    }
    return -1;
}

bool InterfaceFrame::pointerOverInterface(Vec2 point) const {
    int open = openDropdown();
    if (open >= 0) {
        const InterfaceNode& node = nodes[static_cast<size_t>(open)];
        // The open list's items are tested apart, as hitTest does not look at them.
        if (node.dropdown->itemAt(node.screen, point) >= 0) {
            return true;
        }
    }
    return hitTest(point) >= 0;
}

// Searches from the front and returns the first match. Indices may change when the list is
// rebuilt, so an object is followed by its id.
int InterfaceFrame::find(std::uint64_t id) const {
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace platform
