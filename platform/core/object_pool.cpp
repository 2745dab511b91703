/*
 * Hands out object slots and takes them back: create reuses the most recently freed slot before it
 * grows the vector, and destroy bumps the slot's generation so that refs made earlier stop
 * matching.
 */
#include "platform/core/object_pool.h"

namespace platform {

Object* ObjectRef::get() const {
    return pool_ ? pool_->get(slot_, generation_) : nullptr;
}

Object& ObjectPool::create(Engine& engine, std::string name) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[slot];
    s.object =
        std::make_unique<Object>(engine, ObjectRef(this, slot, s.generation), std::move(name));
    return *s.object;
}

void ObjectPool::destroy(const Object& object) {
    uint32_t slot = object.ref().slot();
    Slot& s = slots_[slot];
    ++s.generation;
    // Move out first so refs already read empty while the object's destructor runs.
    std::unique_ptr<Object> dying = std::move(s.object);
    dying.reset();
    // Listed as free after the destructor has run, so an object created during it cannot take this
    // slot.
    free_.push_back(slot);
}

}  // namespace platform
