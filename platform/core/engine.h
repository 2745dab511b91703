#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/clock.h"
#include "platform/core/content_library.h"
#include "platform/core/engine_system.h"
#include "platform/core/input.h"
#include "platform/core/object.h"
#include "platform/core/object_pool.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/tag_index.h"

namespace platform {

class LoadContext;
class StoredValues;
class SaveFiles;

struct EngineConfig {
    std::filesystem::path contentFolder = defaultContentFolder();
    // Stored values and save files live here; empty: the player's data folder.
    std::filesystem::path dataFolder;
    uint64_t seed = 1;
    // A window renders; headless runs skip step 7.
    bool renders = false;
    // Sound goes to the audio device (a window); otherwise sources only keep their state.
    bool playsSound = false;
    // Tests that need no store can leave it in memory.
    bool storeInMemory = false;
    // The phone layout of the battle scenes (on-screen camera joystick), also on a desktop.
    bool mobileLayout = false;
    // Screen pixels a point (a phone's display scale); canvases with a minimum point size keep
    // their controls a finger's size by it.
    float screenDensity = 1;
    // Points at each edge that a phone's notch, rounded corners or system bars keep: canvases
    // lay their controls out inside them.
    struct SafeArea {
        float left = 0, top = 0, right = 0, bottom = 0;
    } safeArea;
    // A browser page cannot quit (the player closes its tab): quit controls are left out and
    // a request to quit is only logged.
    bool canQuit = true;

    static std::filesystem::path defaultContentFolder();
};

// The engine: owns the objects of the active scene, the clock, routines and timers, input,
// random numbers, the stored values, save files, content and the engine systems, and runs one
// frame at a time in a fixed order (see docs/engine.md).
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame of `unscaledSeconds` of real time.
    void step(float unscaledSeconds);
    // Frames of a fixed length until `seconds` of real time have passed (headless runs).
    void run(double seconds, float frameSeconds = 1.0f / 60.0f);

    const EngineConfig& config() const { return config_; }
    // The screen can change under a running game (a browser page turned or moved to another
    // display): the interface lays out anew at the next frame.
    void setScreenDensity(float density) { config_.screenDensity = density; }
    void setSafeArea(const EngineConfig::SafeArea& safeArea) { config_.safeArea = safeArea; }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Input& input() { return input_; }
    void setInputSource(InputSource* source) { inputSource_ = source; }
    Random& random() { return random_; }
    ContentLibrary& content() { return content_; }
    Resources& resources() { return resources_; }
    // Opened on first use, in the data folder.
    StoredValues& store();
    SaveFiles& saveFiles();
    std::filesystem::path dataFolder() const;
    RoutineScheduler& scheduler() { return scheduler_; }
    bool renders() const { return config_.renders; }

    // Scenes: the load takes effect at the start of the next frame.
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    const std::string& activeSceneName() const { return sceneName_; }
    int activeSceneIndex() { return content_.buildIndex(sceneName_); }
    bool sceneLoadPending() const { return pendingScene_.has_value(); }
    // Builds a scene into throw-away objects without running any hook; the errors found.
    std::vector<std::string> checkScene(std::string_view name);
    std::vector<std::string> checkTemplate(std::string_view name);
    // The same for content already read (`path` is where it stands, as errors name it).
    std::vector<std::string> checkScene(const nlohmann::json& scene,
                                        const std::filesystem::path& path);
    std::vector<std::string> checkTemplate(const Template& source);

    // Objects.
    Object& createObject(std::string name, Object* parent = nullptr);
    // A copy of the template named "<name>(Clone)" at the world position and rotation.
    Object* instantiate(const TemplateRef& source, Vec3 position, Quat rotation,
                        Object* parent = nullptr);
    Object* instantiate(std::string_view templateName, Vec3 position, Quat rotation,
                        Object* parent = nullptr);
    // Removal takes effect at the end of the frame, or after `delay` seconds of game time.
    void remove(Object* object, double delay = 0);
    void remove(ObjectRef object, double delay = 0) { remove(object.get(), delay); }

    // Grows whenever a behaviour joins or leaves the scene or an object changes parent, so what
    // is worked out from the scene's tree of behaviours (the interface's canvases) can be kept
    // until it changes.
    std::uint64_t behaviourSetVersion() const { return behaviourSetVersion_; }
    void noteBehaviourSetChanged() { ++behaviourSetVersion_; }

    // Scene search.
    template <class T>
    T* findFirst(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const;
    // Active objects with the tag, in the order they got it.
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    int countWithTag(std::string_view tag) const;
    // Grows whenever an object gets or loses a tag, or is switched on or off.
    std::uint64_t tagChanges() const { return tagIndex_.changes(); }
    // By path from a root ("Canvas/TopBar/Money").
    Object* find(std::string_view path) const;
    const std::vector<ObjectRef>& roots() const { return roots_; }
    // Every live object, in scene order.
    std::vector<Object*> allObjects() const;
    size_t objectCount() const { return pool_.liveCount(); }

    // Systems.
    template <class S>
    S* system() const;
    const std::vector<std::unique_ptr<EngineSystem>>& systems() const { return systems_; }

    // Application events.
    void applicationPause(bool paused);
    // The player asked to quit (a control, a key): quits where the platform can (canQuit).
    void quitForPlayer();
    void quit();
    bool quitRequested() const { return quitRequested_; }
    // The immediate-mode interface pass; the renderer calls it inside its frame.
    void runInterfacePass();

    // Trigger events from the physics system to every behaviour of `self`'s object.
    enum class TriggerPhase { Enter, Stay, Leave };
    void deliverTrigger(TriggerPhase phase, Behaviour& self, Behaviour& other);

    // Higher-level input for scripts and autoplay, provided by the widget and camera systems.
    std::function<bool(std::string_view path)> pressControl;
    // Where a tap on the shown interface object at `path` lands, in pixels.
    std::function<std::optional<Vec2>(std::string_view path)> controlCentre;
    std::function<std::optional<Vec2>(Vec3 world)> worldToScreen;

private:
    friend class Object;
    friend class Behaviour;
    friend class SceneBuilder;

    Object* buildTemplateTree(const Template& source, LoadContext& ctx);
    void performSceneLoad();
    void unloadScene();
    void commit(Object& root);
    void goLive(Object& object);
    void runCreatedAndEnabled(Object& object);
    void runStarts();
    void forEachBehaviour(void (Behaviour::*hook)(), FrameHook which);
    void catchUpHookLists();
    void onActiveChanged(Object& object, bool nowActive);
    void tagChanged(Object& object, const std::string& oldTag);
    void indexTag(Object& object);
    void unindexTag(Object& object);
    void behaviourAdded(Behaviour& behaviour);
    void activate(Behaviour& b);
    void activateBehaviours(Object& object);
    void enableHook(Behaviour& b);
    void disableHook(Behaviour& b);
    void processRemovals();
    void destroyTree(Object& object);
    void discardStaged(Object& object);
    void compactBehaviours();

    EngineConfig config_;
    Clock clock_;
    Input input_;
    InputSource* inputSource_ = nullptr;
    Random random_;
    ContentLibrary content_;
    Resources resources_;
    // Shared pointers so that this header needs only the declarations.
    std::shared_ptr<StoredValues> store_;
    std::shared_ptr<SaveFiles> saveFiles_;
    RoutineScheduler scheduler_;
    ObjectPool pool_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;

    std::string sceneName_;
    std::optional<std::string> pendingScene_;
    std::vector<ObjectRef> roots_;
    std::vector<Behaviour*> behaviours_;  // scene order
    // For each frame hook, the behaviours whose types override it, in scene order. Behaviours
    // join at the end of `behaviours_`, so the lists take in those past `hookListsScanned_`,
    // never while a pass goes over them; leavers go when the engine closes up its list.
    std::vector<Behaviour*> hookLists_[static_cast<unsigned>(FrameHook::Count)];
    size_t hookListsScanned_ = 0;
    int hookPassDepth_ = 0;
    std::vector<Behaviour*> pendingStart_;
    bool startsSettled_ = false;  // every pending start waits for something to switch on
    TagIndex tagIndex_;
    std::vector<ObjectRef> pendingRemoval_;
    struct DelayedRemoval {
        ObjectRef object;
        double time;
    };
    std::vector<DelayedRemoval> delayedRemovals_;
    uint64_t nextSceneOrder_ = 1;
    bool behavioursRemoved_ = false;
    std::uint64_t behaviourSetVersion_ = 0;
    bool quitRequested_ = false;
    bool quitDelivered_ = false;
    // The behaviours of each type searched for, in scene order, active or not: a search then
    // goes over those alone. Kept up as the hook lists are.
    struct TypedList {
        bool (*matches)(Behaviour*) = nullptr;
        size_t scanned = 0;
        std::vector<Behaviour*> behaviours;
    };
    mutable std::unordered_map<std::type_index, TypedList> typedLists_;
    void catchUp(TypedList& list) const;
    template <class T>
    const std::vector<Behaviour*>& behavioursOfType() const;
};

// Whether a behaviour is a T, answered once per behaviour type: scene searches run every frame
// over thousands of behaviours, and a dynamic cast each time would dominate them.
template <class T>
T* behaviourAs(Behaviour* b) {
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        static std::unordered_map<const TypeInfo*, bool> known;
        const TypeInfo* type = &b->type();
        auto it = known.find(type);
        if (it == known.end())
            it = known.emplace(type, dynamic_cast<T*>(b) != nullptr).first;
        return it->second ? static_cast<T*>(b) : nullptr;
    } else {
        return dynamic_cast<T*>(b);
    }
}

// A behaviour already known to be a T (it is in T's list) as a T, without asking again.
template <class T>
T* foundAs(Behaviour* b) {
    if constexpr (std::is_base_of_v<Behaviour, T>)
        return static_cast<T*>(b);
    else
        return dynamic_cast<T*>(b);
}

template <class T>
const std::vector<Behaviour*>& Engine::behavioursOfType() const {
    TypedList& list = typedLists_[std::type_index(typeid(T))];
    if (!list.matches)
        list.matches = [](Behaviour* b) { return behaviourAs<T>(b) != nullptr; };
    catchUp(list);
    return list.behaviours;
}

template <class T>
T* Engine::findFirst(bool includeInactive) const {
    for (Behaviour* b : behavioursOfType<T>()) {
        if (b->removed_ || (!includeInactive && !b->object().activeInHierarchy()))
            continue;
        return foundAs<T>(b);
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::findAll(bool includeInactive) const {
    std::vector<T*> out;
    for (Behaviour* b : behavioursOfType<T>()) {
        if (b->removed_ || (!includeInactive && !b->object().activeInHierarchy()))
            continue;
        out.push_back(foundAs<T>(b));
    }
    return out;
}

template <class S>
S* Engine::system() const {
    for (const auto& s : systems_) {
        if (auto* t = dynamic_cast<S*>(s.get()))
            return t;
    }
    return nullptr;
}

}  // namespace platform
