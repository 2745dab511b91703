/*
 * Answers target questions from a snapshot built on demand for each tag. tagSet lists the tagged
 * objects and sorts them into grid cells, search walks that grid outwards, and allies adds
 * attacker counts for one attacker tag. Within a step retargeted corrects those counts instead of
 * rebuilding them, and invalidate drops everything. Code that changes a unit's target must
 * therefore report it, or later answers in that step use old counts.
 */
#include "battle/target_index.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/archer.h"
#include "battle/unit.h"
#include "platform/core/engine.h"

namespace battle {

using platform::Object;
using platform::Vec3;

REALM_ENGINE_SYSTEM(TargetIndex);

TargetIndex& TargetIndex::of(platform::Engine& engine) {
    return *engine.system<TargetIndex>();
}

// References returned by tagSet and allies die here, so they must not be held across steps. Merely
// adding another tag leaves them valid, as std::map does not move its elements.
void TargetIndex::invalidate() {
    sets_.clear();
}

TargetIndex::TagSet& TargetIndex::tagSet(std::string_view tag) {
    auto it = sets_.find(tag);
    if (it != sets_.end())
        return it->second;
    TagSet& set = sets_[std::string(tag)];
    for (Object* o : engine().findAllWithTag(tag)) {
        // The index in entries is the object's place in tag order; ties in search and the attacker
        // counts both rely on it.
        set.bySlot[o->ref().slot()] = static_cast<int>(set.entries.size());
        set.entries.push_back({o->ref(), o->transform().position()});
    }
    // An empty set is kept too, so a tag without objects is not searched for again until the next
    // invalidate. It has no grid, hence the early exits in the callers.
    if (set.entries.empty())
        return set;
    float maxX = -std::numeric_limits<float>::infinity(), maxZ = maxX;
    set.minX = set.minZ = std::numeric_limits<float>::infinity();
    for (const auto& e : set.entries) {
        set.minX = std::min(set.minX, e.position.x);
        set.minZ = std::min(set.minZ, e.position.z);
        maxX = std::max(maxX, e.position.x);
        maxZ = std::max(maxZ, e.position.z);
    }
    // About two objects a cell: a ring search then touches few cells and few objects.
    float width = std::max(maxX - set.minX, 1.0f), depth = std::max(maxZ - set.minZ, 1.0f);
    float n = static_cast<float>(set.entries.size());
    // Eight objects over 20 by 10 give sqrt(200 * 2 / 8) = 7.07, so 3 columns and 2 rows. The
    // floor of 1 on width, depth and cell keeps a single object, or a crowd on one spot, from
    // dividing by zero.
    set.cell = std::max(1.0f, std::sqrt(width * depth * 2.0f / n));
    set.columns = std::min(1024, static_cast<int>(width / set.cell) + 1);
    set.rows = std::min(1024, static_cast<int>(depth / set.cell) + 1);
    // The cell is refitted so that the capped grid still spans the whole crowd: in the example
    // max(20 / 3, 10 / 2) = 6.67. The slight stretch keeps the farthest object inside the last
    // cell.
    set.cell =
        std::max(width / static_cast<float>(set.columns), depth / static_cast<float>(set.rows)) *
        1.0001f;
    std::vector<int> cellOf(set.entries.size());
    // Counts go one place to the right so that the running sum below turns them into start
    // offsets: cells holding 2, 0 and 1 entries give 0, 2, 0, 1 and then 0, 2, 2, 3. Cell c owns
    // the range from cellStart[c] up to cellStart[c + 1].
    set.cellStart.assign(static_cast<size_t>(set.columns * set.rows) + 1, 0);
    for (size_t i = 0; i < set.entries.size(); ++i) {
        int cx = std::clamp(static_cast<int>((set.entries[i].position.x - set.minX) / set.cell), 0,
                            set.columns - 1);
        int cz = std::clamp(static_cast<int>((set.entries[i].position.z - set.minZ) / set.cell), 0,
                            set.rows - 1);
        cellOf[i] = cz * set.columns + cx;
        ++set.cellStart[static_cast<size_t>(cellOf[i]) + 1];
    }
    for (size_t c = 1; c < set.cellStart.size(); ++c)
        set.cellStart[c] += set.cellStart[c - 1];
    set.cellEntries.resize(set.entries.size());
    // A working copy of the starts, advanced as each cell fills; cellStart itself must stay intact
    // for search.
    std::vector<int> fill(set.cellStart.begin(), set.cellStart.end() - 1);
    for (size_t i = 0; i < set.entries.size(); ++i)
        set.cellEntries[static_cast<size_t>(fill[static_cast<size_t>(cellOf[i])]++)] =
            static_cast<int>(i);
    return set;
}

// Visits the grid in square rings around the asking point until no nearer object can be left,
// keeping the nearest accepted one (the earlier in tag order on equal distances).
template <class Accept>
Object* TargetIndex::search(TagSet& set, Vec3 from, Accept accept) {
    if (set.entries.empty())
        return nullptr;
    // The asking point may lie outside the grid. floor keeps it there, as -0.5 becomes -1, where a
    // plain cast would give 0 and upset the ring distances.
    int cx = static_cast<int>(std::floor((from.x - set.minX) / set.cell));
    int cz = static_cast<int>(std::floor((from.z - set.minZ) / set.cell));
    // Rings beyond this one lie wholly outside the grid.
    int lastRing = std::max(
        {std::abs(cx), std::abs(cz), std::abs(cx - set.columns + 1), std::abs(cz - set.rows + 1)});
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    auto visit = [&](int x, int z) {
        if (x < 0 || z < 0 || x >= set.columns || z >= set.rows)
            return;
        int c = z * set.columns + x;
        for (int k = set.cellStart[static_cast<size_t>(c)];
             k < set.cellStart[static_cast<size_t>(c) + 1]; ++k) {
            int i = set.cellEntries[static_cast<size_t>(k)];
            float d = platform::distance(set.entries[static_cast<size_t>(i)].position, from);
            // Rings do not follow tag order, so equal distances are settled by index. accept comes
            // last and is asked only about entries that would win.
            if ((d < bestDistance || (d == bestDistance && i < best)) && accept(i)) {
                best = i;
                bestDistance = d;
            }
        }
    };
    for (int r = 0; r <= lastRing; ++r) {
        // Everything in ring r is at least (r - 1) cells away along x or z.
        if (best >= 0 && static_cast<float>(r - 1) * set.cell > bestDistance)
            break;
        if (r == 0) {
            visit(cx, cz);
            continue;
        }
        for (int x = cx - r; x <= cx + r; ++x) {
            visit(x, cz - r);
            visit(x, cz + r);
        }
        // The corners were done with the two rows above, so the sides leave them out: ring 1 is 6
        // cells plus 2.
        for (int z = cz - r + 1; z <= cz + r - 1; ++z) {
            visit(cx - r, z);
            visit(cx + r, z);
        }
    }
    return best >= 0 ? set.entries[static_cast<size_t>(best)].object.get() : nullptr;
}

Object* TargetIndex::nearest(std::string_view tag, Vec3 from) {
    return search(tagSet(tag), from, [](int) { return true; });
}

// Counts the attackers from their current targets at the first question for this attacker tag;
// from then on adjust keeps the numbers.
TargetIndex::Allies& TargetIndex::allies(TagSet& set, std::string_view allyTag) {
    auto it = set.allies.find(allyTag);
    if (it != set.allies.end())
        return it->second;
    Allies& a = set.allies[std::string(allyTag)];
    a.count.assign(set.entries.size(), 0);
    for (Object* o : engine().findAllWithTag(allyTag)) {
        Unit* unit = o->getComponent<Unit>();
        if (!unit || o->getComponent<Archer>())
            continue;
        if (Object* target = unit->currentTarget.get()) {
            // The slot only finds the candidate; the full reference must match as well, so another
            // object in the same slot is not credited.
            auto slot = set.bySlot.find(target->ref().slot());
            if (slot != set.bySlot.end() &&
                set.entries[static_cast<size_t>(slot->second)].object == target->ref())
                ++a.count[static_cast<size_t>(slot->second)];
        }
    }
    int most = set.entries.empty() ? 0 : *std::max_element(a.count.begin(), a.count.end());
    // withCount is indexed by count: counts 2, 0, 1, 0 give 2, 1, 1, 0, with one spare bucket at
    // the end.
    a.withCount.assign(static_cast<size_t>(most) + 2, 0);
    for (int c : a.count)
        ++a.withCount[static_cast<size_t>(c)];
    a.fewest = 0;
    // Some bucket is filled whenever there are entries, which ends this loop; without the empty
    // check it would run past the end.
    while (!set.entries.empty() && a.withCount[static_cast<size_t>(a.fewest)] == 0)
        ++a.fewest;
    return a;
}

// Moves one entry between buckets. With two entries at 1 attacker each, raising the first leaves
// fewest at 1, and raising the second empties that bucket and makes it 2. A count must not drop
// below zero, as it is used as an index.
void TargetIndex::adjust(Allies& a, int entry, int by) {
    int& c = a.count[static_cast<size_t>(entry)];
    --a.withCount[static_cast<size_t>(c)];
    c += by;
    if (static_cast<size_t>(c) + 1 >= a.withCount.size())
        a.withCount.resize(static_cast<size_t>(c) + 2, 0);
    ++a.withCount[static_cast<size_t>(c)];
    if (c < a.fewest)
        a.fewest = c;
    // Ends at the latest at c, whose bucket was just filled.
    while (a.withCount[static_cast<size_t>(a.fewest)] == 0)
        ++a.fewest;
}

Object* TargetIndex::nearestWithFewerAllies(std::string_view tag, Vec3 from,
                                            std::string_view allyTag, int limit) {
    TagSet& set = tagSet(tag);
    if (set.entries.empty())
        return nullptr;
    Allies& a = allies(set, allyTag);
    // No entry could be accepted, so this saves a walk through the whole grid.
    if (a.fewest >= limit)
        return nullptr;
    return search(set, from, [&](int i) { return a.count[static_cast<size_t>(i)] < limit; });
}

int TargetIndex::fewestAllies(std::string_view tag, std::string_view allyTag) {
    TagSet& set = tagSet(tag);
    if (set.entries.empty())
        return -1;
    return allies(set, allyTag).fewest;
}

void TargetIndex::retargeted(const Unit& unit, platform::ObjectRef before,
                             platform::ObjectRef after) {
    if (unit.object().getComponent<Archer>())
        return;
    for (auto& entry : sets_) {
        TagSet& set = entry.second;  // a named reference, which a lambda may capture
        auto it = set.allies.find(unit.tag());
        // Nothing to correct if this attacker tag was not counted yet: allies will read the unit's
        // new target later. That is why currentTarget must be changed before this call.
        if (it == set.allies.end())
            continue;
        // The old and new targets may sit in different tag sets, so each set takes only the shift
        // for an object it holds.
        auto shift = [&](platform::ObjectRef target, int by) {
            if (!target.get())
                return;
            auto slot = set.bySlot.find(target.slot());
            if (slot != set.bySlot.end() &&
                set.entries[static_cast<size_t>(slot->second)].object == target)
                adjust(it->second, slot->second, by);
        };
        shift(before, -1);
        shift(after, +1);
    }
}

}  // namespace battle
