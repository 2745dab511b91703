#include "platform/widgets/widget_system.h"

#include <algorithm>

#include <imgui_internal.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/widgets/immediate_gui.h"
#include "platform/widgets/interface_drawer.h"

namespace platform {

REALM_ENGINE_SYSTEM(WidgetSystem);

namespace {

// Packs generation and slot into one key, so an object that takes over a slot under a new
// generation gets a different id. Generation 2 in slot 5 gives 0x200000005.
std::uint64_t idOf(const ObjectRef& ref) {
    return (static_cast<std::uint64_t>(ref.generation()) << 32) | ref.slot();
}

// A filled slot is left alone, so the first match wins; a failed cast leaves it null for a later
// component to fill.
template <class T>
void takeIf(Behaviour* b, T*& slot) {
    if (!slot) {
        slot = dynamic_cast<T*>(b);
    }
}

// The slower path for types that addTree does not recognise exactly. Every slot here is tried by
// cast; Canvas and PhoneRect are not among them and count by exact type only.
void takeDerived(Behaviour* b, InterfaceNode& node) {
    takeIf(b, node.rect);
    takeIf(b, node.grid);
    takeIf(b, node.image);
    takeIf(b, node.label);
    takeIf(b, node.button);
    takeIf(b, node.toggle);
    takeIf(b, node.slider);
    takeIf(b, node.dropdown);
    takeIf(b, node.outline);
    takeIf(b, node.shadow);
}

// ImGui sets this flag in NewFrame and clears it in EndFrame. render needs an open frame to fetch
// a draw list, so without a context or outside a frame it draws nothing.
bool imguiFrameOpen() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    return context && context->WithinFrameScope;
}

}  // namespace

WidgetSystem::WidgetSystem(Engine& engine)
    : EngineSystem(engine), sprites_((engine.content().root() / "sprites").string()) {
    engine.pressControl = [this](std::string_view path) { return pressControl(path); };
    engine.controlCentre = [this](std::string_view path) { return controlCentre(path); };
}

WidgetSystem::~WidgetSystem() {
    engine().pressControl = nullptr;
    engine().controlCentre = nullptr;
}

void WidgetSystem::sceneUnloading() {
    frame_.clear();
    linked_.clear();
    roots_.clear();
    rootsValid_ = false;
    drawOrder_.clear();
    canvasScenes_.clear();
    nodesValid_ = false;
    byId_.clear();
    router_ = PointerRouter();
    routerFinger_ = -1;
    fingerOwners_.clear();
}

Vec2 WidgetSystem::screenSize() const {
    const Input& input = engine().input();
    return {static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight())};
}

void WidgetSystem::addTree(Object& object, int parent) {
    InterfaceNode node;
    node.id = idOf(object.ref());
    node.object = &object;
    node.parent = parent;
    node.active = parent < 0 ? object.activeInHierarchy() : object.activeSelf();
    // One pass over the components, matching types by their descriptions: cheaper than a cast
    // per widget type, and this runs for every interface object a few times a frame.
    static const TypeInfo* const kCanvas = &Canvas::staticType();
    static const TypeInfo* const kRect = &RectTransform::staticType();
    static const TypeInfo* const kGrid = &GridLayout::staticType();
    static const TypeInfo* const kImage = &Image::staticType();
    static const TypeInfo* const kLabel = &Label::staticType();
    static const TypeInfo* const kButton = &Button::staticType();
    static const TypeInfo* const kToggle = &Toggle::staticType();
    static const TypeInfo* const kSlider = &Slider::staticType();
    static const TypeInfo* const kDropdown = &Dropdown::staticType();
    static const TypeInfo* const kOutline = &Outline::staticType();
    static const TypeInfo* const kShadow = &Shadow::staticType();
    static const TypeInfo* const kPhoneRect = &PhoneRect::staticType();
    static const TypeInfo* const kModal = &Modal::staticType();
    for (const auto& component : object.components()) {
        Behaviour* b = component.get();
        if (!b->enabled()) {
            continue;
        }
        const TypeInfo* type = &b->type();
        // The first of each type counts, as getComponent would find it.
        auto take = [b](auto*& slot) {
            if (!slot) {
                slot = static_cast<std::remove_reference_t<decltype(slot)>>(b);
            }
        };
        if (type == kCanvas && parent < 0) {
            take(node.canvas);
        } else if (type == kRect) {
            take(node.rect);
        } else if (type == kGrid) {
            take(node.grid);
        } else if (type == kImage) {
            take(node.image);
        } else if (type == kLabel) {
            take(node.label);
        } else if (type == kButton) {
            take(node.button);
        } else if (type == kToggle) {
            take(node.toggle);
        } else if (type == kSlider) {
            take(node.slider);
        } else if (type == kDropdown) {
            take(node.dropdown);
        } else if (type == kOutline) {
            take(node.outline);
        } else if (type == kShadow) {
            take(node.shadow);
        } else if (type == kModal) {
            take(node.modal);
        } else if (type == kPhoneRect) {
            PhoneRect*& slot = node.phoneRects[node.phoneRects[0] ? 1 : 0];
            take(slot);
        } else {
            // A game type built on a widget (a button of its own) still counts as that widget.
            takeDerived(b, node);
        }
    }
    int index = frame_.add(node);
    for (const ObjectRef& child : object.children()) {
        if (Object* c = child.get()) {
            addTree(*c, index);
        }
    }
}

// Changes whenever an object is switched on or off, made or has a behaviour enabled or
// disabled in a tree that holds a canvas, the ancestors of the canvas included; the counters
// only grow, so their sum does too. Objects elsewhere (the world's) leave it alone.
std::uint64_t WidgetSystem::canvasTreeActivity() const {
    std::uint64_t sum = 0;
    for (const ObjectRef& scene : canvasScenes_) {
        if (Object* top = scene.get()) {
            sum += top->treeActivity();
        }
    }
    return sum;
}

InterfaceFrame& WidgetSystem::refresh() {
    // Canvases inside another canvas belong to its tree; the others draw by sort order, then in
    // scene order.
    // The frame is asked for several times a frame (input, pointer tests, drawing); the search
    // for canvases only runs again when the scene's behaviours or parents changed.
    if (!rootsValid_ || rootsVersion_ != engine().behaviourSetVersion()) {
        roots_.clear();
        for (Canvas* canvas : engine().findAll<Canvas>(true)) {
            bool nested = false;
            for (Object* up = canvas->object().parent(); up && !nested; up = up->parent()) {
                nested = up->getComponent<Canvas>() != nullptr;
            }
            if (!nested) {
                roots_.push_back(canvas);
            }
        }
        canvasScenes_.clear();
        for (Canvas* canvas : roots_) {
            Object* top = &canvas->object();
            while (Object* up = top->parent()) {
                top = up;
            }
            if (std::find(canvasScenes_.begin(), canvasScenes_.end(), top->ref()) ==
                canvasScenes_.end()) {
                canvasScenes_.push_back(top->ref());
            }
        }
        rootsValid_ = true;
        rootsVersion_ = engine().behaviourSetVersion();
    }
    sortedRoots_.assign(roots_.begin(), roots_.end());
    std::stable_sort(sortedRoots_.begin(), sortedRoots_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    const std::uint64_t activity = canvasTreeActivity();
    bool gathered = false;
    if (!nodesValid_ || nodesBehaviourVersion_ != engine().behaviourSetVersion() ||
        nodesActivity_ != activity || drawOrder_ != sortedRoots_) {
        frame_.clear();
        for (Canvas* canvas : sortedRoots_) {
            addTree(canvas->object(), -1);
        }
        byId_.clear();
        linked_.clear();
        for (size_t i = 0; i < frame_.nodes.size(); ++i) {
            byId_.emplace(frame_.nodes[i].id, static_cast<int>(i));
            if (frame_.nodes[i].slider || frame_.nodes[i].toggle) {
                linked_.push_back(static_cast<int>(i));
            }
        }
        drawOrder_.swap(sortedRoots_);
        nodesValid_ = true;
        gathered = true;
        nodesBehaviourVersion_ = engine().behaviourSetVersion();
        nodesActivity_ = activity;
    }
    // References to other objects turn into node indices once every node is known; they are
    // fields, so they are looked up at every refresh.
    auto indexOf = [&](const ObjectRef& ref) {
        if (!ref.get()) {
            return -1;
        }
        auto found = byId_.find(idOf(ref));
        return found == byId_.end() ? -1 : found->second;
    };
    for (int i : linked_) {
        InterfaceNode& node = frame_.nodes[static_cast<size_t>(i)];
        if (node.slider) {
            node.sliderFill = indexOf(node.slider->fill);
        }
        if (node.toggle) {
            node.toggleGraphic = indexOf(node.toggle->graphic);
        }
    }
    // Hidden panels are most of an interface: they are laid out with the rest when it is
    // gathered again (as anything is switched on or off) or the screen changes, and otherwise
    // keep their rectangles, so a panel is in its place when it shows.
    const Vec2 size = screenSize();
    const float density = engine().config().screenDensity;
    const EngineConfig::SafeArea& safe = engine().config().safeArea;
    const InterfaceFrame::Insets insets{safe.left * density, safe.top * density,
                                        safe.right * density, safe.bottom * density};
    const bool hiddenToo = gathered || size != laidOutSize_ || density != laidOutDensity_ ||
                           !(insets == frame_.safeArea());
    frame_.setSafeArea(insets);
    laidOutSize_ = size;
    laidOutDensity_ = density;
    frame_.layout(size, density, hiddenToo);
    auto place = [](InterfaceNode& node) {
        if (node.rect) {
            node.rect->setScreenRect(node.screen);
        }
    };
    if (hiddenToo) {
        std::for_each(frame_.nodes.begin(), frame_.nodes.end(), place);
    } else {
        for (int i : frame_.shownNodes()) {
            place(frame_.nodes[static_cast<size_t>(i)]);
        }
    }
    return frame_;
}

// A touch goes before the mouse. Without touches, a left button that is held or just changed
// counts as a mouse even when mousePresent is false; otherwise there is no pointer.
std::optional<Vec2> WidgetSystem::pointerPosition() const {
    const InputState& input = engine().input().state();
    if (!input.touches.empty()) {
        return input.touches.front().position;
    }
    if (input.mousePresent || input.mouseHeld[0] || input.mouseDown[0] || input.mouseUp[0]) {
        return input.mousePosition;
    }
    return std::nullopt;
}

bool WidgetSystem::surfaceUnder(const InterfaceFrame& frame, Vec2 point) const {
    if (frame.takesPress(point)) {
        return true;
    }
    // The immediate-mode panels (camera panels and the like) are surfaces as well; the point
    // stays from the bottom left, as pointerOverPanel takes it (it turns it to its boxes' top
    // left origin itself).
    return gui::pointerOverPanel(point.x, point.y);
}

void WidgetSystem::claimPress(InterfaceFrame& frame, int fingerId, Vec2 point,
                              bool followsControl) {
    Input& input = engine().input();
    const int hit = frame.hitTest(point);
    std::erase_if(fingerOwners_, [fingerId](const auto& f) { return f.first == fingerId; });
    if (followsControl || surfaceUnder(frame, point)) {
        input.claimTouch(fingerId);
        std::uint64_t owner = hit >= 0 ? frame.nodes[static_cast<size_t>(hit)].id : 0;
        fingerOwners_.emplace_back(fingerId, owner);
    } else {
        input.unclaimTouch(fingerId);  // a finger id used again for a press on the world
    }
}

void WidgetSystem::inputStep() {
    InterfaceFrame& frame = refresh();
    Input& input = engine().input();
    const InputState& state = input.state();
    std::erase_if(fingerOwners_, [&](const auto& f) { return !input.touchClaimed(f.first); });

    // Every finger that comes down is the interface's when it lands on a surface; the first of
    // those also drives the controls, and fingers that come down while it holds a control
    // follow that control rather than reach the world.
    bool routerSeen = false;
    for (const Touch& touch : state.touches) {
        if (touch.fingerId == routerFinger_ && touch.phase == TouchPhase::Began) {
            // The same finger again: its last touch ended unseen, so this is a new press.
            router_.leave(frame);
            routerFinger_ = -1;
        }
        if (touch.fingerId == routerFinger_) {
            routerSeen = true;
            router_.move(frame, touch.position);
            if (touch.phase == TouchPhase::Ended) {
                router_.release(frame, touch.position);
                router_.leave(frame);
                routerFinger_ = -1;
            } else if (touch.phase == TouchPhase::Canceled) {
                router_.leave(frame);
                routerFinger_ = -1;
            }
            continue;
        }
        if (touch.phase != TouchPhase::Began) {
            continue;  // a touch that began before the interface saw it presses nothing
        }
        const bool followsControl = routerFinger_ >= 0 && router_.pressing();
        claimPress(frame, touch.fingerId, touch.position, followsControl);
        // A finger on the open world leaves the controls to the next one.
        if (routerFinger_ < 0 && input.touchClaimed(touch.fingerId)) {
            routerFinger_ = touch.fingerId;
            routerSeen = true;
            router_.move(frame, touch.position);
            router_.press(frame, touch.position);
        }
    }
    if (routerFinger_ >= 0 && !routerSeen) {
        router_.leave(frame);  // the finger went without an end
        routerFinger_ = -1;
    }

    // The mouse: on a desktop it is also the emulated finger, which the touches above routed;
    // it drives the controls itself only when no finger is on the screen.
    auto mouse = pointerPosition();
    if (!mouse) {
        return;
    }
    for (int b = 0; b < 3; ++b) {
        if (state.mouseDown[b] && surfaceUnder(frame, *mouse)) {
            input.claimMouseButton(b);
        }
    }
    if (state.mouseWheel != 0 && surfaceUnder(frame, *mouse)) {
        input.claimWheel();
    }
    if (!state.touches.empty() || routerFinger_ >= 0) {
        return;
    }
    router_.move(frame, *mouse);
    if (state.mouseDown[0]) {
        router_.press(frame, *mouse);
    }
    if (state.mouseUp[0]) {
        router_.release(frame, *mouse);
    }
}

bool WidgetSystem::touchFor(int fingerId, const Object& own) {
    Input& input = engine().input();
    if (!input.touchClaimed(fingerId)) {
        return true;
    }
    auto found = std::find_if(fingerOwners_.begin(), fingerOwners_.end(),
                              [fingerId](const auto& f) { return f.first == fingerId; });
    if (found == fingerOwners_.end() || found->second == 0) {
        return false;
    }
    const InterfaceFrame& frame = frame_;
    const std::uint64_t ownId = idOf(own.ref());
    for (int node = frame.find(found->second); node >= 0;
         node = frame.nodes[static_cast<size_t>(node)].parent) {
        if (frame.nodes[static_cast<size_t>(node)].id == ownId) {
            return true;
        }
    }
    return false;
}

std::optional<Vec2> WidgetSystem::controlCentre(std::string_view path) {
    Object* object = engine().find(path);
    if (!object) {
        log::warning("tapping '" + std::string(path) +
                     "': there is no such object; give the path from the scene root, e.g. "
                     "Canvas/Panel/PlayButton");
        return std::nullopt;
    }
    InterfaceFrame& frame = refresh();
    int node = frame.find(idOf(object->ref()));
    if (node < 0 || !frame.nodes[static_cast<size_t>(node)].shown) {
        log::warning("tapping '" + std::string(path) +
                     "': it is not a shown part of the interface; show it before tapping it");
        return std::nullopt;
    }
    return frame.nodes[static_cast<size_t>(node)].screen.center();
}

bool WidgetSystem::pointerOverInterface(Vec2 point) {
    return refresh().pointerOverInterface(point);
}

bool WidgetSystem::phoneLayoutInForce() {
    for (const InterfaceNode& node : refresh().nodes) {
        // Only nodes without a parent, the root canvases, are asked; the flag is read after
        // refresh has laid them out.
        if (node.parent < 0 && node.phoneLayout) {
            return true;
        }
    }
    return false;
}

bool WidgetSystem::pointerOverInterface() {
    auto point = pointerPosition();
    return point && pointerOverInterface(*point);
}

bool WidgetSystem::pressControl(std::string_view path) {
    std::string where(path);
    Object* object = engine().find(path);
    if (!object) {
        log::warning("pressing '" + where +
                     "': there is no such object; give the path from the scene root, e.g. "
                     "Canvas/Panel/PlayButton");
        return false;
    }
    // The order decides when an object has several controls: a button goes before a toggle, and a
    // toggle before a drop-down.
    Control* control = object->getComponent<Button>();
    if (!control) {
        control = object->getComponent<Toggle>();
    }
    if (!control) {
        control = object->getComponent<Dropdown>();
    }
    if (!control) {
        log::warning("pressing '" + where +
                     "': the object has no button, toggle or drop-down; press the object that "
                     "has one");
        return false;
    }
    if (!object->activeInHierarchy()) {
        log::warning("pressing '" + where +
                     "' was refused: the object is inactive; show it before pressing it");
        return false;
    }
    if (!control->enabled() || !control->interactable) {
        log::warning("pressing '" + where + "' was refused: its " + control->type().name +
                     " is disabled; make it interactable before pressing it");
        return false;
    }
    // The control is clicked directly, so its place on screen and whatever covers it play no part.
    // The result of click is not passed on; true means the press was delivered.
    control->click();
    return true;
}

TextMeasure WidgetSystem::textMeasure() const {
    if (!fontFor_) {
        return approximateTextWidth;
    }
    return fontTextMeasure(fontFor_);
}

void WidgetSystem::setTextureUpload(TextureUpload upload) {
    // Cached ids came from the previous upload function and may mean nothing to the new renderer,
    // so each sprite is uploaded again at its next use.
    upload_ = std::move(upload);
    textures_.clear();
}

// An unknown name leaves `size` untouched. A known one sets it even when there is no upload
// function, so the caller learns the sprite's pixel size without a texture.
ImTextureID WidgetSystem::textureFor(std::string_view name, Vec2& size) {
    const SpritePixels* sprite = sprites_.get(name);
    if (!sprite) {
        return ImTextureID{};
    }
    size = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
    if (!upload_) {
        return ImTextureID{};
    }
    // Each name is uploaded once and then served from the map until setTextureUpload clears it.
    auto found = textures_.find(std::string(name));
    if (found == textures_.end()) {
        found = textures_.emplace(std::string(name), upload_(name, *sprite)).first;
    }
    return found->second;
}

// Draws frame_ as the last refresh left it, so call refresh first when the scene may have changed.
void WidgetSystem::draw(ImDrawList& list) {
    InterfaceDrawContext context;
    context.list = &list;
    context.fontFor = fontFor_;
    context.texture = [this](std::string_view name, Vec2& size) { return textureFor(name, size); };
    drawInterface(frame_, context);
}

void WidgetSystem::render() {
    if (!imguiFrameOpen()) {
        return;
    }
    refresh();
    // ImGui puts the background list behind all its windows, so tool windows stay on top of the
    // game's interface.
    draw(*ImGui::GetBackgroundDrawList());
}

// These free functions look the system up at each call and answer false when the engine has none.
bool pointerOverInterface(Engine& engine) {
    WidgetSystem* widgets = engine.system<WidgetSystem>();
    return widgets && widgets->pointerOverInterface();
}

bool pointerOverInterface(Engine& engine, Vec2 point) {
    WidgetSystem* widgets = engine.system<WidgetSystem>();
    return widgets && widgets->pointerOverInterface(point);
}

bool pressControl(Engine& engine, std::string_view path) {
    WidgetSystem* widgets = engine.system<WidgetSystem>();
    if (!widgets) {
        log::warning("pressing '" + std::string(path) +
                     "': this engine has no widget system; link the platform library whole");
        return false;
    }
    return widgets->pressControl(path);
}

bool touchFor(Engine& engine, int fingerId, const Object& own) {
    WidgetSystem* widgets = engine.system<WidgetSystem>();
    return !widgets || widgets->touchFor(fingerId, own);
}

}  // namespace platform
