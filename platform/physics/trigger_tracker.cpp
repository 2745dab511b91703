/*
 * Finds which pairs began, continued or ended by merging two sorted lists in one pass. The list
 * kept by one update is the old side of the next.
 */
#include "platform/physics/trigger_tracker.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

bool before(const TriggerPair& a, const TriggerPair& b) {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
}

bool samePair(const TriggerPair& a, const TriggerPair& b) {
    return a.first == b.first && a.second == b.second;
}

TriggerEvent eventFor(TriggerPhase phase, const TriggerPair& pair) {
    return {phase, pair.first, pair.second, pair.firstUser, pair.secondUser};
}

}  // namespace

void TriggerTracker::update(std::vector<TriggerPair> current) {
    for (TriggerPair& pair : current) {
        // Makes (7, 3) and (3, 7) the same pair; the user values swap too, so they stay with their
        // colliders.
        if (pair.second < pair.first) {
            std::swap(pair.first, pair.second);
            std::swap(pair.firstUser, pair.secondUser);
        }
    }
    std::sort(current.begin(), current.end(), before);
    current.erase(std::unique(current.begin(), current.end(), samePair), current.end());

    events_.clear();
    auto old = pairs_.begin();
    auto now = current.begin();
    // With old (1,2), (3,4) and current (3,4), (5,6) this gives Leave (1,2), Stay (3,4), Enter
    // (5,6). A Leave carries the user values stored at the previous update, a Stay the current
    // ones.
    while (old != pairs_.end() || now != current.end()) {
        if (now == current.end() || (old != pairs_.end() && before(*old, *now))) {
            events_.push_back(eventFor(TriggerPhase::Leave, *old++));
        } else if (old == pairs_.end() || before(*now, *old)) {
            events_.push_back(eventFor(TriggerPhase::Enter, *now++));
        } else {
            events_.push_back(eventFor(TriggerPhase::Stay, *now));
            ++old;
            ++now;
        }
    }
    pairs_ = std::move(current);
}

std::vector<TriggerEvent> TriggerTracker::forget(ColliderId collider) {
    std::vector<TriggerEvent> leaves;
    // Erasing the pair keeps the next update from reporting its Leave again, and the remaining
    // pairs stay sorted as the merge needs.
    std::erase_if(pairs_, [&](const TriggerPair& pair) {
        if (pair.first != collider && pair.second != collider) {
            return false;
        }
        leaves.push_back(eventFor(TriggerPhase::Leave, pair));
        return true;
    });
    return leaves;
}

void TriggerTracker::clear() {
    pairs_.clear();
    events_.clear();
}

}  // namespace platform
