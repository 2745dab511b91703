#include "platform/core/object_pool.h"

namespace platform {

Object& ObjectPool::create(Engine& engine, std::string name) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(owned_.size());
        owned_.emplace_back();
        slots_.slots_.emplace_back();
    }
    const uint32_t generation = slots_.slots_[slot].generation;
    auto object =
        std::make_unique<Object>(engine, ObjectRef(&slots_, slot, generation), std::move(name));
    Object& made = *object;
    owned_[slot] = std::move(object);
    slots_.slots_[slot].object = &made;
    return made;
}

void ObjectPool::destroy(const Object& object) {
    uint32_t slot = object.ref().slot();
    ObjectSlots::Slot& s = slots_.slots_[slot];
    ++s.generation;
    s.object = nullptr;
    // Move out first so refs already read empty while the object's destructor runs.
    std::unique_ptr<Object> dying = std::move(owned_[slot]);
    dying.reset();
    free_.push_back(slot);
}

}  // namespace platform
