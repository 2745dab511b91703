/*
 * Hands out copies of templates and takes them back, so that a copy switched off can serve again.
 * A request looks for a waiting copy before building one; giving back only queues the end, and the
 * end of a frame carries it out once its time has come. A copy built here gets a lease whose
 * number grows with each reuse, which ties a queued end to the handing out it was meant for. A
 * scene change drops all these records.
 */
#include "battle/reuse_pool.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/particles/particle_system.h"

namespace battle {

using platform::Object;

REALM_ENGINE_SYSTEM(ReusePool);

namespace {

template <class Visit>
void forEachBehaviourInTree(Object& root, Visit&& visit) {
    for (const auto& b : root.components())
        visit(*b);
    for (const platform::ObjectRef& child : root.children()) {
        if (Object* c = child.get())
            forEachBehaviourInTree(*c, visit);
    }
}

}  // namespace

ReusePool& ReusePool::of(platform::Engine& engine) {
    return *engine.system<ReusePool>();
}

// The slot fills the upper 32 bits and the generation the lower, so an object of another
// generation in the same slot has a key of its own.
std::uint64_t ReusePool::keyOf(const platform::ObjectRef& ref) {
    return (std::uint64_t{ref.slot()} << 32) | ref.generation();
}

Object* ReusePool::take(const platform::TemplateRef& source, platform::Vec3 position,
                        platform::Quat rotation) {
    if (source) {
        if (Object* again = reuse(source.name, position, rotation))
            return again;
    }
    Object* made = engine().instantiate(source, position, rotation);
    if (made)
        leases_[keyOf(made->ref())] = Lease{source.name, 1, false};
    return made;
}

Object* ReusePool::reuse(const std::string& templateName, platform::Vec3 position,
                         platform::Quat rotation) {
    auto found = waiting_.find(templateName);
    if (found == waiting_.end())
        return nullptr;
    std::vector<Waiting>& list = found->second;
    Object* object = nullptr;
    // The copy put away first is tried first, and entries whose object is gone are dropped on the
    // way.
    for (auto it = list.begin(); it != list.end();) {
        Object* o = it->object.get();
        if (!o) {
            it = list.erase(it);
            continue;
        }
        // A copy put away in this physics step may still be paired with what it touched there;
        // after one more step the physics world has ended those pairs.
        if (it->sincePhysicsStep >= physicsSteps_) {
            ++it;
            continue;
        }
        object = o;
        list.erase(it);
        break;
    }
    if (!object)
        return nullptr;
    Lease& lease = leases_[keyOf(object->ref())];
    lease.waiting = false;
    ++lease.number;
    // Pose and particles are set while the copy is still off; startOver runs only after it is on
    // again.
    object->transform().setPosition(position);
    object->transform().setRotation(rotation);
    forEachBehaviourInTree(*object, [](platform::Behaviour& b) {
        if (auto* particles = dynamic_cast<platform::ParticleSystem*>(&b))
            particles->startAfresh();
    });
    object->setActive(true);
    forEachBehaviourInTree(*object, [](platform::Behaviour& b) {
        if (auto* reusable = dynamic_cast<Reusable*>(&b))
            reusable->startOver();
    });
    return object;
}

void ReusePool::giveBack(Object& object, double delay) {
    auto lease = leases_.find(keyOf(object.ref()));
    // Without a lease the pool did not make the object, or has forgotten it at a scene change, so
    // the engine removes it.
    if (lease == leases_.end()) {
        engine().remove(&object, delay);
        return;
    }
    due_.push_back(Due{object.ref(), lease->second.number, engine().clock().time() + delay});
}

void ReusePool::endOfFrame() {
    if (due_.empty())
        return;
    double now = engine().clock().time() + 1e-9;
    // A due entry is erased whether or not it was acted on. If a copy is given back twice under
    // lease 1, the first entry puts it away and the second finds it waiting; if it has since gone
    // out as lease 2, the old entry no longer matches.
    std::erase_if(due_, [&](const Due& due) {
        if (due.time > now)
            return false;
        auto lease = leases_.find(keyOf(due.object));
        Object* object = due.object.get();
        if (!object) {
            // Went with what it was fixed to (an arrow in a fallen unit).
            if (lease != leases_.end())
                leases_.erase(lease);
        } else if (lease != leases_.end() && lease->second.number == due.lease &&
                   !lease->second.waiting) {
            putAway(*object, lease->second);
        }
        return true;
    });
}

void ReusePool::putAway(Object& object, Lease& lease) {
    // Detached first, so that removing the former parent does not take the waiting copy along.
    if (object.parent())
        object.setParent(nullptr, true);
    object.setActive(false);
    lease.waiting = true;
    // Stamped with the step count: put away at 10, the copy can go out once the count is 11.
    waiting_[lease.templateName].push_back(Waiting{object.ref(), physicsSteps_});
}

int ReusePool::waitingCount() const {
    int n = 0;
    // References to removed objects can stay in the lists until reuse meets them, so only live
    // ones are counted.
    for (const auto& [name, list] : waiting_) {
        for (const Waiting& w : list)
            n += w.object.get() != nullptr;
    }
    return n;
}

void ReusePool::forgetAll() {
    leases_.clear();
    waiting_.clear();
    due_.clear();
}

}  // namespace battle
