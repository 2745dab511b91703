#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <imgui.h>

#include "platform/core/engine_system.h"
#include "platform/core/math.h"
#include "platform/widgets/interface_frame.h"
#include "platform/widgets/pointer_router.h"
#include "platform/widgets/sprite_library.h"

namespace platform {

class Engine;
class Object;

// Runs the retained interface: every frame it gathers the widgets under the scene's canvases in
// sibling order, lays them out on the screen, sends the pointer (the mouse, or the first touch)
// to them in the input step, and draws them in the render step.
class Canvas;

class WidgetSystem : public EngineSystem {
public:
    explicit WidgetSystem(Engine& engine);
    ~WidgetSystem() override;

    int order() const override { return 50; }
    void sceneUnloading() override;
    void inputStep() override;
    void render() override;

    // The interface as the scene stands now, laid out on the current screen.
    InterfaceFrame& refresh();
    // True when `point` (screen pixels, bottom-left origin) is on a shown raycast target.
    bool pointerOverInterface(Vec2 point);
    // The same for where the pointer is now: the first touch, else the mouse.
    bool pointerOverInterface();
    // True when a canvas is held at its finger-size floor, so the phone places apply.
    bool phoneLayoutInForce();
    // Whether a finger is for `own`'s part of the interface: it is a world finger (the
    // interface did not take it), or its press landed on `own` or below it. Controls drawn on
    // the interface that follow fingers themselves (joysticks, a jump button) ask this.
    bool touchFor(int fingerId, const Object& own);
    // The centre of a shown interface object's rectangle in pixels, as a tap on it would aim;
    // none, with a warning, when it is missing or hidden.
    std::optional<Vec2> controlCentre(std::string_view path);
    // Clicks the button, toggle or drop-down of the object at `path` as a tap would; refuses
    // with a warning when there is none, or it is inactive, switched off or not interactable.
    bool pressControl(std::string_view path);

    // Draws the laid-out interface into `list` (the render step does this into ImGui's
    // background list of the open frame).
    void draw(ImDrawList& list);

    SpriteLibrary& sprites() { return sprites_; }
    // How wide text draws: the window's fonts, or a rough measure headless.
    TextMeasure textMeasure() const;
    // How a sprite becomes a texture of the window's renderer; without one (headless, or no
    // renderer yet) images draw as plain colour boxes.
    using TextureUpload = std::function<ImTextureID(std::string_view name, const SpritePixels&)>;
    void setTextureUpload(TextureUpload upload);
    // The font that draws best at a pixel size; without one, the ImGui context's font.
    void setFontSource(std::function<const ImFont*(float pixels)> fontFor) {
        fontFor_ = std::move(fontFor);
    }

private:
    void addTree(Object& object, int parent);
    Vec2 screenSize() const;
    std::uint64_t canvasTreeActivity() const;
    std::optional<Vec2> pointerPosition() const;
    ImTextureID textureFor(std::string_view name, Vec2& size);
    bool surfaceUnder(const InterfaceFrame& frame, Vec2 point) const;
    void claimPress(InterfaceFrame& frame, int fingerId, Vec2 point, bool followsControl);

    InterfaceFrame frame_;
    PointerRouter router_;
    SpriteLibrary sprites_;
    TextureUpload upload_;
    std::function<const ImFont*(float pixels)> fontFor_;
    std::unordered_map<std::string, ImTextureID> textures_;
    int routerFinger_ = -1;  // the finger that drives the controls, or -1
    // Fingers the interface took, with the node their press landed on (0: a modal's outside).
    std::vector<std::pair<int, std::uint64_t>> fingerOwners_;
    std::vector<Canvas*> roots_;  // canvases not inside another, in scene order
    bool rootsValid_ = false;
    std::uint64_t rootsVersion_ = 0;
    // The frame's nodes are gathered again only when the trees under the canvases may have
    // changed (a behaviour or object joined, left, moved, was switched on or off) or the
    // canvases' draw order did; every refresh lays the shown ones out anew from their fields.
    std::vector<Canvas*> drawOrder_;
    std::vector<Canvas*> sortedRoots_;
    bool nodesValid_ = false;
    std::uint64_t nodesBehaviourVersion_ = 0;
    std::uint64_t nodesActivity_ = 0;
    Vec2 laidOutSize_{};  // the screen the hidden nodes were last laid out on
    float laidOutDensity_ = 0;
    std::vector<ObjectRef> canvasScenes_;  // the scene roots the root canvases sit under
    std::unordered_map<std::uint64_t, int> byId_;
    std::vector<int> linked_;  // nodes with a slider or toggle: they point at other nodes
};

// For game code: whether the pointer (or a point) is over the interface, and pressing a control
// by object path ("Canvas/Panel/PlayButton") as autoplay and input scripts do.
bool pointerOverInterface(Engine& engine);
bool pointerOverInterface(Engine& engine, Vec2 point);
bool pressControl(Engine& engine, std::string_view path);
// See WidgetSystem::touchFor; without a widget system every finger is the world's.
bool touchFor(Engine& engine, int fingerId, const Object& own);

}  // namespace platform
