#include "platform/widgets/layout_audit.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/object.h"

namespace platform {

namespace {

constexpr float kSlack = 0.5f;  // pixels of rounding

bool overlaps(const ScreenRect& a, const ScreenRect& b) {
    float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    return a.width > 0 && b.width > 0 && w > kSlack && h > kSlack;
}

bool inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

std::string pathOf(const InterfaceNode& node) {
    return node.object ? node.object->path() : "node " + std::to_string(node.id);
}

std::string points(const ScreenRect& r, float density) {
    std::ostringstream out;
    out << std::lround(r.width / density) << " x " << std::lround(r.height / density) << " points";
    return out.str();
}

// The box its letters take: the lines as laid out, a font size tall each, kept to the
// rectangle (drawing clips to it).
ScreenRect inkOf(const Label::Layout& layout, const ScreenRect& area) {
    if (layout.lines.empty()) {
        return {area.x, area.y, 0, 0};
    }
    float left = area.xMax(), right = area.x;
    for (const auto& line : layout.lines) {
        left = std::min(left, line.topLeft.x);
        right = std::max(right, line.topLeft.x + line.width);
    }
    const float top = layout.lines.front().topLeft.y;
    // Letters sit inside their line: a fifth of the size is leading above and below.
    const float pad = layout.fontSize * 0.2f;
    const float bottom = top - static_cast<float>(layout.lines.size()) * layout.fontSize;
    ScreenRect ink{left, bottom + pad, std::max(0.0f, right - left),
                   std::max(0.0f, top - bottom - 2 * pad)};
    const float x0 = std::max(ink.x, area.x), y0 = std::max(ink.y, area.y);
    const float x1 = std::min(ink.xMax(), area.xMax()), y1 = std::min(ink.yMax(), area.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool descends(const InterfaceFrame& frame, int node, int ancestor) {
    for (int up = frame.nodes[static_cast<size_t>(node)].parent; up >= 0;
         up = frame.nodes[static_cast<size_t>(up)].parent) {
        if (up == ancestor) {
            return true;
        }
    }
    return false;
}

bool isSurface(const InterfaceNode& node) {
    return node.image && node.image->raycastTarget && !node.graphicHidden &&
           node.image->color.a > 0.01f;
}

// The panel a node sits on: its nearest surface above it that is not the whole canvas.
int panelOf(const InterfaceFrame& frame, int node, const ScreenRect& canvas) {
    for (int up = frame.nodes[static_cast<size_t>(node)].parent; up >= 0;
         up = frame.nodes[static_cast<size_t>(up)].parent) {
        const InterfaceNode& above = frame.nodes[static_cast<size_t>(up)];
        if (isSurface(above) && !inside(canvas, above.screen)) {
            return up;
        }
    }
    return -1;
}

// Whether a control is one a finger can press: bars are sliders that do not move.
bool takesFinger(const InterfaceNode& node) {
    const Control* control = node.control();
    return control && !(node.slider && !control->interactable);
}

}  // namespace

std::vector<LayoutFault> auditLayout(const InterfaceFrame& frame,
                                     const LayoutAuditSettings& settings) {
    std::vector<LayoutFault> faults;
    const float density = settings.density;
    const ScreenRect screen{0, 0, frame.screenSize().x, frame.screenSize().y};
    const ScreenRect safe = frame.safeRect();
    const int count = static_cast<int>(frame.nodes.size());
    const int modal = frame.topModal();
    const int liveFirst = modal >= 0 ? modal : 0;
    const int liveEnd = modal >= 0 ? frame.subtreeEnd(modal) : count;
    auto node = [&](int i) -> const InterfaceNode& { return frame.nodes[static_cast<size_t>(i)]; };
    auto fault = [&](int i, std::string what) {
        faults.push_back({pathOf(node(i)), std::move(what)});
    };

    std::vector<int> controls;
    struct Text {
        int node;
        ScreenRect ink;  // where its letters are drawn
    };
    std::vector<Text> texts;
    for (int i = liveFirst; i < liveEnd; ++i) {
        const InterfaceNode& n = node(i);
        if (!n.shown || n.graphicHidden) {
            continue;
        }
        const bool isControl = takesFinger(n);
        const bool isText = n.label && !n.label->text.empty() && n.label->color.a > 0.01f;
        if (!isControl && !isText) {
            continue;
        }
        if (!overlaps(n.screen, screen)) {
            continue;  // slid away
        }
        if (!inside(n.screen, safe)) {
            fault(i, std::string(isControl ? "control" : "text") +
                         " reaches outside the screen or its safe area");
        }
        int panel = panelOf(frame, i, safe);
        if (panel >= 0 && !inside(n.screen, node(panel).screen)) {
            fault(i, std::string(isControl ? "control" : "text") + " sticks out of its panel '" +
                         pathOf(node(panel)) + "'");
        }
        if (isText) {
            const Label& label = *n.label;
            Label::Layout layout = label.layout(n.screen, n.scale, settings.measure);
            texts.push_back({i, inkOf(layout, n.screen)});
            if (layout.fit == TextFit::Cut) {
                fault(i, "text \"" + label.text.substr(0, 40) +
                             "\" had to shrink below its minimum size to fit its " +
                             points(n.screen, density) + ", and is cut");
            }
        }
        if (!isControl) {
            continue;
        }
        controls.push_back(i);
        const ScreenRect visible = n.screen;
        if (visible.width / density < settings.fingerPoints - 0.5f ||
            visible.height / density < settings.fingerPoints - 0.5f) {
            fault(i, "is " + points(visible, density) + ", under " +
                         std::to_string(std::lround(settings.fingerPoints)) + " x " +
                         std::to_string(std::lround(settings.fingerPoints)));
        }
        // A tap at its centre, as a finger would, must reach it and nothing else.
        Vec2 centre = visible.center();
        int reached = frame.controlFor(frame.hitTest(centre));
        if (reached != i && frame.openDropdown() < 0) {
            fault(i, reached >= 0 ? "a tap at its centre reaches '" + pathOf(node(reached)) + "'"
                                  : "a tap at its centre reaches no control");
        }
    }
    for (size_t a = 0; a < controls.size(); ++a) {
        for (size_t b = a + 1; b < controls.size(); ++b) {
            int i = controls[a], j = controls[b];
            if (descends(frame, j, i) || descends(frame, i, j)) {
                continue;
            }
            if (overlaps(node(i).screen, node(j).screen)) {
                fault(i, "overlaps the control '" + pathOf(node(j)) + "'");
            }
        }
    }

    // Letters are drawn over nothing else that reads: no other text's letters, and no control
    // they do not belong to. What an opaque surface drawn in between hides does not show.
    auto hiddenBetween = [&](int under, int over, const ScreenRect& where) {
        for (int k = under + 1; k < over; ++k) {
            const InterfaceNode& n = node(k);
            if (n.shown && isSurface(n) && n.image->color.a >= 0.99f &&
                !descends(frame, under, k) && inside(where, n.screen)) {
                return true;
            }
        }
        return false;
    };
    auto clipped = [](const ScreenRect& a, const ScreenRect& b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        return ScreenRect{x0, y0, std::max(0.0f, std::min(a.xMax(), b.xMax()) - x0),
                          std::max(0.0f, std::min(a.yMax(), b.yMax()) - y0)};
    };
    for (size_t a = 0; a < texts.size(); ++a) {
        const Text& text = texts[a];
        for (size_t b = a + 1; b < texts.size(); ++b) {
            const Text& later = texts[b];
            if (overlaps(text.ink, later.ink) &&
                !hiddenBetween(text.node, later.node, clipped(text.ink, later.ink))) {
                fault(later.node, "text is drawn over the text '" + pathOf(node(text.node)) + "'");
            }
        }
        for (int c : controls) {
            if (c > text.node || descends(frame, text.node, c) ||
                !overlaps(text.ink, node(c).screen)) {
                continue;
            }
            if (!hiddenBetween(c, text.node, clipped(text.ink, node(c).screen))) {
                fault(text.node, "text is drawn over the control '" + pathOf(node(c)) + "'");
            }
        }
    }

    // A dialog is on top of everything that takes a finger.
    if (modal >= 0) {
        int root = modal;
        while (node(root).parent >= 0) {
            root = node(root).parent;
        }
        for (int i = frame.subtreeEnd(root); i < count; ++i) {
            const InterfaceNode& n = node(i);
            if (n.shown && (n.control() || isSurface(n)) &&
                overlaps(n.screen, node(modal).screen)) {
                fault(i, "is drawn over the dialog '" + pathOf(node(modal)) + "'");
            }
        }
    }

    // Panels do not lie over each other: the shown surfaces straight under a canvas (a
    // backdrop over the whole canvas aside) keep apart.
    std::vector<int> panels;
    for (int i = liveFirst; i < liveEnd; ++i) {
        const InterfaceNode& n = node(i);
        if (n.shown && isSurface(n) && !n.control() && n.parent >= 0 && node(n.parent).parent < 0 &&
            !inside(safe, n.screen) && overlaps(n.screen, screen)) {
            panels.push_back(i);
        }
    }
    if (modal >= 0 && isSurface(node(modal))) {
        panels.push_back(modal);
    }
    for (size_t a = 0; a < panels.size(); ++a) {
        for (size_t b = a + 1; b < panels.size(); ++b) {
            int i = panels[a], j = panels[b];
            if (i != j && !descends(frame, i, j) && !descends(frame, j, i) &&
                overlaps(node(i).screen, node(j).screen)) {
                fault(j, "lies over the panel '" + pathOf(node(i)) + "'");
            }
        }
    }
    return faults;
}

}  // namespace platform
