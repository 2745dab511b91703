#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/core/transform.h"

namespace platform {

class Behaviour;
class Engine;

// A scene object: name, tag, layer, active flag, a place in the hierarchy, a transform and the
// behaviours attached to it. Objects are created and removed only through the engine.
class Object {
public:
    Object(Engine& engine, ObjectRef self, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Engine& engine() const { return *engine_; }
    ObjectRef ref() const { return self_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Takes effect at once: behaviours below get their enabled / disabled hooks now.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Object* parent() const { return parent_.get(); }
    // keepWorld keeps the world position and rotation; otherwise the local values stay.
    void setParent(Object* parent, bool keepWorld = true);
    const std::vector<ObjectRef>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Object* child(int index) const;
    // A child by name, or a path of names separated by '/'.
    Object* findChild(std::string_view path) const;
    // The path of names from the scene root, separated by '/'.
    std::string path() const;
    bool isDescendantOf(const Object& ancestor) const;
    int siblingIndex() const;

    // Components, in the order they were added.
    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // This object first, then its descendants depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    Behaviour* getComponent(std::string_view typeName) const;

    // Attaches a behaviour; when the object is live its created / enabled hooks run at once.
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    Behaviour& addComponent(std::unique_ptr<Behaviour> behaviour);

    bool removalPending() const { return removalPending_; }
    // Its removal is under way (hooks ran); it is freed before the frame ends.
    bool removed() const { return removedMark_; }
    uint64_t sceneOrder() const { return sceneOrder_; }
    static constexpr size_t kNotTagged = ~size_t{0};
    // Read on a scene root: grows whenever an object of its tree is created, switched on or
    // off, or has a behaviour enabled or disabled, so what the tree holds and shows can be kept
    // until it changes.
    uint64_t treeActivity() const { return treeActivity_; }

private:
    friend class Engine;
    friend class Behaviour;
    friend class ObjectPool;
    friend class SceneBuilder;
    friend class TagIndex;

    void updateActiveInHierarchy(bool parentActive);
    void noteTreeActivity();
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Engine* engine_;
    ObjectRef self_;
    std::string name_;
    std::string tag_ = "Untagged";
    size_t tagSlot_ = kNotTagged;  // its place in the tag index while it is active
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool live_ = false;  // built and committed to the scene; hooks may run
    bool removalPending_ = false;
    bool removedMark_ = false;
    uint64_t sceneOrder_ = 0;
    uint32_t sceneId_ = 0;
    uint64_t treeActivity_ = 0;
    ObjectRef parent_;
    std::vector<ObjectRef> children_;
    Transform transform_;
    std::vector<std::unique_ptr<Behaviour>> components_;
};

// Shows or hides the referenced object; nothing when it is gone (content left it empty).
inline void setActive(const ObjectRef& object, bool active) {
    if (Object* o = object.get())
        o->setActive(active);
}

// Whether the referenced object is there and shown (active with all its parents).
inline bool activeInHierarchy(const ObjectRef& object) {
    Object* o = object.get();
    return o && o->activeInHierarchy();
}

template <class T>
T* Object::getComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()))
            return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()))
            out.push_back(t);
    }
    return out;
}

template <class T>
void Object::collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy_)
        return;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly)
                return;
        }
    }
    for (const ObjectRef& r : children_) {
        if (Object* o = r.get()) {
            o->collectInChildren(out, includeInactive, firstOnly);
            if (firstOnly && !out.empty())
                return;
        }
    }
}

template <class T>
T* Object::getComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* Object::getComponentInParent() const {
    for (const Object* o = this; o; o = o->parent()) {
        if (T* t = o->getComponent<T>())
            return t;
    }
    return nullptr;
}

template <class T, class... Args>
T& Object::addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    addComponent(std::unique_ptr<Behaviour>(std::move(owned)));
    return ref;
}

}  // namespace platform
