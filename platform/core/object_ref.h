#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace platform {

class Object;

// The slots refs read through, kept by the object pool: each slot's object (null when free)
// and its generation, which moves on when its object is removed. Reading one is on every
// path that follows a ref, so it is inline.
class ObjectSlots {
public:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    Object* get(uint32_t slot, uint32_t generation) const {
        if (slot >= slots_.size())
            return nullptr;
        const Slot& s = slots_[slot];
        return s.generation == generation ? s.object : nullptr;
    }

private:
    friend class ObjectPool;
    std::vector<Slot> slots_;
};

// A reference to an object that outlives frames: it reads as empty once the object is removed,
// because the slot's generation moves on. Never keep a raw Object* across frames.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const ObjectSlots* slots, uint32_t slot, uint32_t generation)
        : slots_(slots), slot_(slot), generation_(generation) {}

    Object* get() const { return slots_ ? slots_->get(slot_, generation_) : nullptr; }
    Object* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }
    void reset() { *this = ObjectRef(); }

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) {
        return a.slots_ == b.slots_ && a.slot_ == b.slot_ && a.generation_ == b.generation_;
    }

private:
    const ObjectSlots* slots_ = nullptr;
    uint32_t slot_ = std::numeric_limits<uint32_t>::max();
    uint32_t generation_ = 0;
};

// A reference to a component: empty once its object is removed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(ObjectRef object, T* component) : object_(object), component_(component) {}
    explicit Ref(T* component);  // defined in behaviour.h

    T* get() const { return object_.get() ? component_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectRef object() const { return object_; }
    void reset() { *this = Ref(); }

private:
    ObjectRef object_;
    T* component_ = nullptr;
};

}  // namespace platform
