#pragma once

#include <string>
#include <string_view>

#include "platform/core/argument.h"
#include "platform/core/collision.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/routine.h"

namespace platform {

class Engine;
class TypeInfo;

// The base of everything attached to an object: game behaviours, colliders, agents, widgets.
// Hooks run in the engine's frame order; a behaviour only runs its frame hooks while it is
// enabled and its object is active in the hierarchy.
class Behaviour {
public:
    Behaviour() = default;
    virtual ~Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    virtual const TypeInfo& type() const = 0;

    Object& object() const { return *object_; }
    Transform& transform() const { return object_->transform(); }
    Engine& engine() const { return object_->engine(); }
    const std::string& name() const { return object_->name(); }
    const std::string& tag() const { return object_->tag(); }

    bool enabled() const { return enabled_; }
    // Runs onEnabled / onDisabled at once when the object is live and active.
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }
    bool started() const { return started_; }

    // Hooks. Created runs once, the first time the object is active; start runs once before the
    // first physics or frame step.
    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onDisabled() {}
    virtual void onStart() {}
    virtual void onPhysicsStep() {}
    virtual void onFrame() {}
    virtual void onAfterFrame() {}
    virtual void onTriggerEnter(const Collision&) {}
    virtual void onTriggerStay(const Collision&) {}
    virtual void onTriggerLeave(const Collision&) {}
    virtual void onInterface() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}
    virtual void onRemoved() {}

    // Routines run on the scaled game clock and end when the object is removed.
    void startRoutine(Routine routine, std::string name = {});
    // A routine listed in the type's description; false (and an error) when there is none.
    bool startRoutine(std::string_view name);
    void stopRoutines(std::string_view name);
    void stopAllRoutines();
    int runningRoutines() const;

    // Calls the named operation after `delay` seconds, then every `period` seconds.
    void repeat(std::string_view operation, double delay, double period);
    // Calls the named operation once after `delay` seconds.
    void callLater(std::string_view operation, double delay);
    // Cancels repeating and delayed calls; routines go on.
    void cancelTimers();
    void cancelTimers(std::string_view operation);
    bool hasTimer(std::string_view operation) const;

    void setEnabledBeforeCreation(bool enabled) { enabled_ = enabled; }

private:
    friend class Object;
    friend class Engine;
    friend class SceneBuilder;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledHookRan_ = false;  // onEnabled ran without a matching onDisabled yet
    bool removed_ = false;
};

// The object of a behaviour found by a scene search, or an empty reference.
inline ObjectRef refOf(const Behaviour* behaviour) {
    return behaviour ? behaviour->object().ref() : ObjectRef();
}

template <class T>
Ref<T>::Ref(T* component)
    : object_(component ? component->object().ref() : ObjectRef()), component_(component) {}

}  // namespace platform
