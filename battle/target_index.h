#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace platform {
class Object;
}

namespace battle {

class Unit;

// The units' view of the battlefield during one physics step: every active object of a tag in
// the engine's tag order, bucketed in a grid over x-z, and for each attacker tag how many of its
// non-archer units already fight each object. Unit positions only change between the
// behaviours' physics steps (the crowd moves them), so one snapshot serves a whole step; it is
// taken at the first question of a step and kept right as units pick targets.
//
// Answers are those of a plain scan of the tag's objects: nearest by straight-line distance,
// the earlier object in tag order on equal distances.
class TargetIndex : public platform::EngineSystem {
public:
    explicit TargetIndex(platform::Engine& engine) : EngineSystem(engine) {}

    static TargetIndex& of(platform::Engine& engine);

    // The nearest object with the tag, or nullptr.
    platform::Object* nearest(std::string_view tag, platform::Vec3 from);
    // The nearest object with `tag` that fewer than `limit` non-archer units tagged `allyTag`
    // fight; nullptr when every one has `limit` or more.
    platform::Object* nearestWithFewerAllies(std::string_view tag, platform::Vec3 from,
                                             std::string_view allyTag, int limit);
    // The smallest number of `allyTag` attackers on any object with `tag`; -1 when none.
    int fewestAllies(std::string_view tag, std::string_view allyTag);

    // A unit's target changed within the step: keeps the attacker counts right.
    void retargeted(const Unit& unit, platform::ObjectRef before, platform::ObjectRef after);

    // Forgets the snapshot; the next question takes a new one.
    void invalidate();

    void physicsStep(float) override { invalidate(); }
    void sceneLoaded() override { invalidate(); }
    void sceneUnloading() override { invalidate(); }

private:
    struct Entry {
        platform::ObjectRef object;
        platform::Vec3 position;
    };
    struct Allies {
        std::vector<int> count;      // per entry
        std::vector<int> withCount;  // how many entries have each count
        int fewest = 0;
    };
    struct TagSet {
        std::vector<Entry> entries;
        std::unordered_map<uint32_t, int> bySlot;
        float minX = 0, minZ = 0, cell = 1;
        int columns = 0, rows = 0;
        std::vector<int> cellStart;  // columns * rows + 1 offsets into cellEntries
        std::vector<int> cellEntries;
        std::map<std::string, Allies, std::less<>> allies;
    };

    TagSet& tagSet(std::string_view tag);
    Allies& allies(TagSet& set, std::string_view allyTag);
    void adjust(Allies& allies, int entry, int by);
    template <class Accept>
    platform::Object* search(TagSet& set, platform::Vec3 from, Accept accept);

    std::map<std::string, TagSet, std::less<>> sets_;
};

}  // namespace battle
