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
    Object* get(uint32_t slot, uint32_t generation) const { return slots_.get(slot, generation); }
    Object& create(Engine& engine, std::string name);
    void destroy(const Object& object);
    size_t liveCount() const { return owned_.size() - free_.size(); }

private:
    ObjectSlots slots_;
    std::vector<std::unique_ptr<Object>> owned_;  // by slot, beside the slots refs read
    std::vector<uint32_t> free_;
};

}  // namespace platform
