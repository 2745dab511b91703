#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace platform {

class Engine;

// Owns every object. A removed object's slot moves to a new generation, so old refs read empty.
class ObjectPool {
public:
    Object* get(uint32_t slot, uint32_t generation) const {
        if (slot >= slots_.size())
            return nullptr;
        const Slot& s = slots_[slot];
        return s.generation == generation ? s.object.get() : nullptr;
    }
    Object& create(Engine& engine, std::string name);
    void destroy(const Object& object);
    size_t liveCount() const { return slots_.size() - free_.size(); }

private:
    struct Slot {
        std::unique_ptr<Object> object;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace platform
