#include "platform/widgets/interface_drawer.h"

#include <cfloat>
#include <string>

namespace platform {

namespace {

ImU32 packColor(Color c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// Draws in ImGui's space, whose origin is the top left.
class Painter {
public:
    // Dereferences the list, so it must not be null, and keeps a reference to the context, which
    // must outlive the painter.
    Painter(const InterfaceDrawContext& context, float screenHeight)
        : list_(*context.list),
          defaultFont_(context.font ? context.font : ImGui::GetFont()),
          context_(context),
          screenHeight_(screenHeight) {}

    // Flips y: on a screen 1080 high, a point at y 1000 lands at 80.
    ImVec2 at(Vec2 p) const { return {p.x, screenHeight_ - p.y}; }
    const ImFont* font(float pixels) const {
        const ImFont* sized = context_.fontFor ? context_.fontFor(pixels) : nullptr;
        return sized ? sized : defaultFont_;
    }
    // The returned function captures this painter, so it must not be used after the painter is
    // gone.
    TextMeasure measure() const {
        return fontTextMeasure([this](float pixels) { return font(pixels); });
    }

    void fill(const ScreenRect& r, Color c) {
        // The upper edge comes first because yMax turns into the smaller y after the flip, and
        // ImGui wants the top-left corner before the bottom-right.
        list_.AddRectFilled(at({r.x, r.yMax()}), at({r.x + r.width, r.y}), packColor(c));
    }

    void text(std::string_view s, Vec2 topLeft, float size, Color c) {
        if (s.empty()) {
            return;
        }
        list_.AddText(font(size), size, at(topLeft), packColor(c), s.data(), s.data() + s.size());
    }

    // A triangle fan around the first vertex, sampling `texture`, or the white pixel of the
    // font atlas when there is none so the fan shows the plain colour.
    void fan(const std::vector<FillVertex>& shape, Vec2 offset, ImTextureID texture, Color c) {
        // Fewer than three vertices make no triangle; fillShape returns an empty shape when
        // nothing is filled.
        if (shape.size() < 3) {
            return;
        }
        if (texture) {
            list_.PushTextureID(texture);
        }
        ImVec2 white = ImGui::GetFontTexUvWhitePixel();
        ImU32 color = packColor(c);
        // A fan of n vertices has n - 2 triangles, so a rectangle's 4 corners give 2 triangles and
        // 6 indices. The reserved counts must match what is written below.
        int triangles = static_cast<int>(shape.size()) - 2;
        list_.PrimReserve(triangles * 3, static_cast<int>(shape.size()));
        // Read after PrimReserve, which may start a new vertex range, and before PrimWriteVtx,
        // which advances the index.
        auto base = static_cast<ImDrawIdx>(list_._VtxCurrentIdx);
        for (const FillVertex& v : shape) {
            list_.PrimWriteVtx(at(v.position + offset), texture ? ImVec2(v.uv.x, v.uv.y) : white,
                               color);
        }
        // For four vertices this writes (0, 1, 2) and (0, 2, 3), counted from base.
        for (int i = 0; i < triangles; ++i) {
            list_.PrimWriteIdx(base);
            list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
            list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 2));
        }
        if (texture) {
            list_.PopTextureID();
        }
    }

    ImTextureID texture(std::string_view sprite, Vec2& size) const {
        // A size left at zero makes Image::drawRect return the whole area, so an image without a
        // sprite fills its rectangle even with preserveAspect.
        size = {};
        if (sprite.empty() || !context_.texture) {
            return ImTextureID{};
        }
        return context_.texture(sprite, size);
    }

    ImDrawList& list() { return list_; }

private:
    ImDrawList& list_;
    const ImFont* defaultFont_;
    const InterfaceDrawContext& context_;
    float screenHeight_;
};

// The copies an effect draws behind a graphic: offsets and colour, outline first.
struct EffectCopy {
    Vec2 offset;
    Color color;
};

// The shadow goes in first and so lies beneath the outline copies. Missing or disabled effects add
// nothing.
std::vector<EffectCopy> effectCopies(const InterfaceNode& node) {
    std::vector<EffectCopy> copies;
    if (node.shadow && node.shadow->enabled()) {
        copies.push_back({node.shadow->offset(node.scale), node.shadow->effectColor});
    }
    if (node.outline && node.outline->enabled()) {
        for (Vec2 offset : node.outline->offsets(node.scale)) {
            copies.push_back({offset, node.outline->effectColor});
        }
    }
    return copies;
}

void drawImage(Painter& painter, const InterfaceNode& node, const ScreenRect& surface,
               const std::vector<EffectCopy>& copies) {
    const Image& image = *node.image;
    Color color = image.color;
    if (const Control* control = node.control()) {
        color = multiply(color, control->tint());
    }
    Vec2 spriteSize;
    ImTextureID texture = painter.texture(image.sprite.name, spriteSize);
    auto shape = image.fillShape(image.drawRect(surface, spriteSize));
    for (const EffectCopy& copy : copies) {
        Color c = copy.color;
        c.a *= color.a;
        painter.fan(shape, copy.offset, texture, c);
    }
    painter.fan(shape, {}, texture, color);
}

// One line of text at `topLeft`, with its ellipsis when it was cut.
void drawLine(Painter& painter, const TextLine& line, Vec2 topLeft, float size, Color c,
              const TextMeasure& measure) {
    painter.text(line.text, topLeft, size, c);
    if (line.ellipsis) {
        float dots = measure(kEllipsis, size);
        painter.text(kEllipsis, topLeft + Vec2{line.width - dots, 0}, size, c);
    }
}

void pushClip(Painter& painter, const ScreenRect& r) {
    painter.list().PushClipRect(painter.at({r.x, r.yMax()}), painter.at({r.xMax(), r.y}), true);
}

void drawLabel(Painter& painter, const InterfaceNode& node, const std::vector<EffectCopy>& copies) {
    const Label& label = *node.label;
    // Shrinking measures every size it tries with the font of the label's own size, scaled:
    // asking the window for a font at each would have it load sizes that are never drawn.
    TextMeasure measure = label.bestFit
                              ? painter.measure()
                              : fontTextMeasure(painter.font(label.fontSize * node.scale));
    auto layout = label.layout(node.screen, node.scale, measure);
    auto drawLines = [&](Vec2 offset, Color c) {
        for (const auto& line : layout.lines) {
            drawLine(painter, {line.text, line.width, line.ellipsis}, line.topLeft + offset,
                     layout.fontSize, c, measure);
        }
    };
    // The effects' copies too: nothing of a label shows outside its rectangle.
    pushClip(painter, node.screen);
    for (const EffectCopy& copy : copies) {
        Color c = copy.color;
        c.a *= label.color.a;
        drawLines(copy.offset, c);
    }
    drawLines({}, label.color);
    painter.list().PopClipRect();
}

// The caption at the left, vertically centred, and a small arrow at the right.
void drawDropdownHeader(Painter& painter, const InterfaceNode& node) {
    const Dropdown& dropdown = *node.dropdown;
    const ScreenRect& r = node.screen;
    float size = dropdown.fontSize * node.scale;
    float margin = size * 0.4f;
    float arrow = size * 0.35f;
    Color textColor = dropdown.textColor;
    if (!dropdown.interactable) {
        textColor.a *= 0.5f;
    }
    // The caption ends a margin before the arrow.
    TextMeasure measure = painter.measure();
    TextLine caption =
        cutToWidth(dropdown.caption(), size, r.width - 3 * margin - 2 * arrow, measure);
    pushClip(painter, r);
    drawLine(painter, caption, {r.x + margin, r.y + (r.height + size) * 0.5f}, size, textColor,
             measure);
    painter.list().PopClipRect();
    Vec2 c{r.xMax() - margin - arrow, r.y + r.height * 0.5f};
    painter.list().AddTriangleFilled(painter.at({c.x - arrow, c.y + arrow * 0.5f}),
                                     painter.at({c.x + arrow, c.y + arrow * 0.5f}),
                                     painter.at({c.x, c.y - arrow * 0.5f}), packColor(textColor));
}

void drawDropdownList(Painter& painter, const InterfaceNode& node) {
    const Dropdown& dropdown = *node.dropdown;
    auto items = dropdown.itemRects(node.screen);
    float size = dropdown.fontSize * node.scale;
    float margin = size * 0.4f;
    TextMeasure measure = painter.measure();
    for (size_t i = 0; i < items.size(); ++i) {
        const ScreenRect& item = items[i];
        bool chosen = static_cast<int>(i) == dropdown.value;
        painter.fill(item, chosen ? dropdown.selectedItemColor : dropdown.itemColor);
        TextLine text = cutToWidth(dropdown.options[i], size, item.width - 2 * margin, measure);
        pushClip(painter, item);
        drawLine(painter, text, {item.x + margin, item.y + (item.height + size) * 0.5f}, size,
                 dropdown.textColor, measure);
        painter.list().PopClipRect();
    }
}

}  // namespace

// Keeps the bare pointer, so the font must outlive the returned function.
TextMeasure fontTextMeasure(const ImFont* font) {
    return fontTextMeasure([font](float) { return font; });
}

// The returned function owns fontFor and asks it on each measurement, so the width comes from the
// font chosen for that size. Without a font, the width is an estimate.
TextMeasure fontTextMeasure(std::function<const ImFont*(float pixels)> fontFor) {
    return [fontFor = std::move(fontFor)](std::string_view text, float fontSize) {
        const ImFont* font = fontFor ? fontFor(fontSize) : nullptr;
        if (!font || text.empty()) {
            return approximateTextWidth(text, fontSize);
        }
        // No width limit and no wrapping.
        return font->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, text.data(), text.data() + text.size())
            .x;
    };
}

void drawInterface(const InterfaceFrame& frame, const InterfaceDrawContext& context) {
    if (!context.list) {
        return;
    }
    Painter painter(context, frame.screenSize().y);
    auto drawNodes = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            const InterfaceNode& node = frame.nodes[static_cast<size_t>(i)];
            if (!node.shown || node.graphicHidden) {
                continue;
            }
            auto copies = effectCopies(node);
            if (node.image) {
                drawImage(painter, node, frame.surfaceOf(node), copies);
            }
            if (node.label) {
                drawLabel(painter, node, copies);
            }
            if (node.dropdown) {
                drawDropdownHeader(painter, node);
            }
        }
    };
    const int count = static_cast<int>(frame.nodes.size());
    const int modal = frame.topModal();
    if (modal < 0) {
        drawNodes(0, count);
    } else {
        // The dialog goes last in its canvas, over a dimmed screen; canvases sorted above it
        // still draw above it.
        int root = modal;
        while (frame.nodes[static_cast<size_t>(root)].parent >= 0) {
            root = frame.nodes[static_cast<size_t>(root)].parent;
        }
        const int modalEnd = frame.subtreeEnd(modal);
        const int canvasEnd = frame.subtreeEnd(root);
        drawNodes(0, modal);
        drawNodes(modalEnd, canvasEnd);
        const Color dim = frame.nodes[static_cast<size_t>(modal)].modal->dimColor;
        if (dim.a > 0) {
            painter.fill({0, 0, frame.screenSize().x, frame.screenSize().y}, dim);
        }
        drawNodes(modal, modalEnd);
        drawNodes(canvasEnd, count);
    }
    int open = frame.openDropdown();
    if (open >= 0) {
        drawDropdownList(painter, frame.nodes[static_cast<size_t>(open)]);
    }
}

}  // namespace platform
