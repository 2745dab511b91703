/*
 * Keeps the object tree, its active state and its attached behaviours consistent, and tells the
 * engine about changes. Links between objects are references resolved at each use, while
 * behaviours are owned outright. Before an object is live, changes to its tag, active flag and
 * components are only stored; once it is live they also reach the engine at once.
 */
#include "platform/core/object.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"

namespace platform {

Object::Object(Engine& engine, ObjectRef self, std::string name)
    : engine_(&engine), self_(self), name_(std::move(name)), transform_(*this) {}

// Defined here because destroying the owned behaviours needs the full Behaviour type, which the
// header only declares.
Object::~Object() = default;

void Object::setTag(std::string tag) {
    if (tag == tag_)
        return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    // The new tag is already in place, so the old one is passed along.
    if (live_)
        engine_->tagChanged(*this, old);
}

void Object::setActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    if (!live_)
        return;
    noteTreeActivity();
    Object* p = parent();
    updateActiveInHierarchy(p ? p->activeInHierarchy_ : true);
}

// Climbs to the topmost parent, since the counter is kept for the tree as a whole.
void Object::noteTreeActivity() {
    Object* root = this;
    while (Object* up = root->parent())
        root = up;
    ++root->treeActivity_;
}

void Object::updateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // The engine hears only of real flips: switching an object on under an inactive parent changes
    // activeSelf_ but triggers no call for it.
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        engine_->onActiveChanged(*this, now);
    }
    // Works on a copy because hooks run by the engine may change the child list. A child destroyed
    // meanwhile resolves to null and is skipped.
    std::vector<ObjectRef> kids = children_;
    for (const ObjectRef& r : kids) {
        // Reads the member rather than the local, as a hook may have switched this object again.
        if (Object* c = r.get())
            c->updateActiveInHierarchy(activeInHierarchy_);
    }
}

void Object::setParent(Object* newParent, bool keepWorld) {
    if (newParent == parent())
        return;
    // The walk starts at the new parent itself, so parenting an object to itself is refused too.
    for (Object* p = newParent; p; p = p->parent()) {
        if (p == this)
            return;  // would make a cycle
    }
    // World values must be read before the links change, because they depend on the old parent.
    Vec3 worldPosition = transform_.position();
    Quat worldRotation = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();

    auto detach = [this](std::vector<ObjectRef>& list) {
        list.erase(std::remove(list.begin(), list.end(), self_), list.end());
    };
    if (Object* old = parent()) {
        detach(old->children_);
    } else if (live_) {
        detach(engine_->roots_);
    }
    parent_ = newParent ? newParent->ref() : ObjectRef();
    transform_.touch();
    if (engine_)
        engine_->noteBehaviourSetChanged();
    if (newParent) {
        newParent->children_.push_back(self_);
    } else if (live_) {
        engine_->roots_.push_back(self_);
    }
    if (keepWorld) {
        transform_.setPosition(worldPosition);
        transform_.setRotation(worldRotation);
        Vec3 parentScale = newParent ? newParent->transform_.lossyScale() : Vec3{1, 1, 1};
        // World scale 6 under a parent of scale 2 gives local scale 3. An axis where the parent's
        // scale is zero keeps the world value instead of dividing.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_.setLocalScale({div(worldScale.x, parentScale.x),
                                  div(worldScale.y, parentScale.y),
                                  div(worldScale.z, parentScale.z)});
    }
    // Runs last, so hooks find the object already linked and placed under its new parent.
    if (live_)
        updateActiveInHierarchy(newParent ? newParent->activeInHierarchy_ : true);
}

Object* Object::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

// An empty path returns this object. Among children of the same name the first wins, with no going
// back: if the first "A" has no "B", "A/B" fails even when a second "A" has one.
Object* Object::findChild(std::string_view path) const {
    const Object* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (const ObjectRef& r : current->children_) {
            Object* c = r.get();
            if (c && c->name_ == part) {
                next = c;
                break;
            }
        }
        if (!next)
            return nullptr;
        current = next;
        if (slash == std::string_view::npos)
            break;
        path = path.substr(slash + 1);
    }
    return const_cast<Object*>(current);
}

std::string Object::path() const {
    Object* p = parent();
    return p ? p->path() + "/" + name_ : name_;
}

bool Object::isDescendantOf(const Object& ancestor) const {
    for (Object* p = parent(); p; p = p->parent()) {
        if (p == &ancestor)
            return true;
    }
    return false;
}

int Object::siblingIndex() const {
    const std::vector<ObjectRef>* list = parent() ? &parent()->children_ : &engine_->roots_;
    auto it = std::find(list->begin(), list->end(), self_);
    // An object missing from the list, such as a parentless one not yet live, reports 0, the same
    // as a first sibling.
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

Behaviour* Object::getComponent(std::string_view typeName) const {
    for (const auto& c : components_) {
        // Compares the exact type name, so asking for a base type's name doesn't find a derived
        // behaviour, unlike the template version.
        if (c->type().name == typeName)
            return c.get();
    }
    return nullptr;
}

Behaviour& Object::addComponent(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& b = *behaviour;
    // The owner is set before the engine is told, so hooks can reach their object. The reference
    // stays valid as the list grows, because only the owning pointers move.
    b.object_ = this;
    components_.push_back(std::move(behaviour));
    if (live_)
        engine_->behaviourAdded(b);
    return b;
}

}  // namespace platform
