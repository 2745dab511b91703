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
    Painter(const InterfaceDrawContext& context, float screenHeight)
        : list_(*context.list),
          defaultFont_(context.font ? context.font : ImGui::GetFont()),
          context_(context),
          screenHeight_(screenHeight) {}

    ImVec2 at(Vec2 p) const { return {p.x, screenHeight_ - p.y}; }
    const ImFont* font(float pixels) const {
        const ImFont* sized = context_.fontFor ? context_.fontFor(pixels) : nullptr;
        return sized ? sized : defaultFont_;
    }
    TextMeasure measure() const {
        return fontTextMeasure([this](float pixels) { return font(pixels); });
    }

    void fill(const ScreenRect& r, Color c) {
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
        if (shape.size() < 3) {
            return;
        }
        if (texture) {
            list_.PushTextureID(texture);
        }
        ImVec2 white = ImGui::GetFontTexUvWhitePixel();
        ImU32 color = packColor(c);
        int triangles = static_cast<int>(shape.size()) - 2;
        list_.PrimReserve(triangles * 3, static_cast<int>(shape.size()));
        auto base = static_cast<ImDrawIdx>(list_._VtxCurrentIdx);
        for (const FillVertex& v : shape) {
            list_.PrimWriteVtx(at(v.position + offset), texture ? ImVec2(v.uv.x, v.uv.y) : white,
                               color);
        }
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

void drawImage(Painter& painter, const InterfaceNode& node, const std::vector<EffectCopy>& copies) {
    const Image& image = *node.image;
    Color color = image.color;
    if (const Control* control = node.control()) {
        color = multiply(color, control->tint());
    }
    Vec2 spriteSize;
    ImTextureID texture = painter.texture(image.sprite.name, spriteSize);
    auto shape = image.fillShape(image.drawRect(node.screen, spriteSize));
    for (const EffectCopy& copy : copies) {
        Color c = copy.color;
        c.a *= color.a;
        painter.fan(shape, copy.offset, texture, c);
    }
    painter.fan(shape, {}, texture, color);
}

void drawLabel(Painter& painter, const InterfaceNode& node, const std::vector<EffectCopy>& copies) {
    const Label& label = *node.label;
    auto layout = label.layout(node.screen, node.scale, painter.measure());
    for (const EffectCopy& copy : copies) {
        Color c = copy.color;
        c.a *= label.color.a;
        for (const auto& line : layout.lines) {
            painter.text(line.text, line.topLeft + copy.offset, layout.fontSize, c);
        }
    }
    for (const auto& line : layout.lines) {
        painter.text(line.text, line.topLeft, layout.fontSize, label.color);
    }
}

// The caption at the left, vertically centred, and a small arrow at the right.
void drawDropdownHeader(Painter& painter, const InterfaceNode& node) {
    const Dropdown& dropdown = *node.dropdown;
    const ScreenRect& r = node.screen;
    float size = dropdown.fontSize * node.scale;
    float margin = size * 0.4f;
    Color textColor = dropdown.textColor;
    if (!dropdown.interactable) {
        textColor.a *= 0.5f;
    }
    painter.text(dropdown.caption(), {r.x + margin, r.y + (r.height + size) * 0.5f}, size,
                 textColor);
    float arrow = size * 0.35f;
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
    for (size_t i = 0; i < items.size(); ++i) {
        bool chosen = static_cast<int>(i) == dropdown.value;
        painter.fill(items[i], chosen ? dropdown.selectedItemColor : dropdown.itemColor);
        painter.text(dropdown.options[i],
                     {items[i].x + margin, items[i].y + (items[i].height + size) * 0.5f}, size,
                     dropdown.textColor);
    }
}

}  // namespace

TextMeasure fontTextMeasure(const ImFont* font) {
    return fontTextMeasure([font](float) { return font; });
}

TextMeasure fontTextMeasure(std::function<const ImFont*(float pixels)> fontFor) {
    return [fontFor = std::move(fontFor)](std::string_view text, float fontSize) {
        const ImFont* font = fontFor ? fontFor(fontSize) : nullptr;
        if (!font || text.empty()) {
            return approximateTextWidth(text, fontSize);
        }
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
                drawImage(painter, node, copies);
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
