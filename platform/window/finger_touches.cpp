/*
 * Collects finger events between frames and turns them into one touch per finger and frame. feed
 * only records positions, taps and lifts; update then gives out ids, works out phase and movement,
 * and forgets fingers whose end has been shown. Several moves within a frame become one touch with
 * their total movement.
 */
#include "platform/window/finger_touches.h"

#include <algorithm>

namespace platform {

void FingerTouches::reset() {
    fingers_.clear();
    touches_.clear();
}

void FingerTouches::feed(const WindowEvent& e, double time) {
    auto find = [&](int64_t systemId) {
        // Lifted fingers do not match, so a system id used again before the next update starts a
        // new finger.
        return std::find_if(fingers_.begin(), fingers_.end(),
                            [&](const Finger& f) { return f.systemId == systemId && !f.ended; });
    };
    switch (e.type) {
        case WindowEventType::FingerDown: {
            if (find(e.fingerId) != fingers_.end())
                break;
            Finger f;
            f.systemId = e.fingerId;
            f.position = f.reported = e.position;
            f.tapCount = taps_.press(e.position, time);
            fingers_.push_back(f);
            break;
        }
        case WindowEventType::FingerMoved: {
            auto it = find(e.fingerId);
            if (it != fingers_.end())
                it->position = e.position;
            break;
        }
        case WindowEventType::FingerUp: {
            auto it = find(e.fingerId);
            if (it == fingers_.end())
                break;
            it->position = e.position;
            it->ended = true;
            taps_.release(e.position, time);
            break;
        }
        default:
            break;
    }
}

const std::vector<Touch>& FingerTouches::update(const std::vector<int>& reservedIds) {
    touches_.clear();
    auto taken = [&](int id) {
        if (std::find(reservedIds.begin(), reservedIds.end(), id) != reservedIds.end())
            return true;
        return std::any_of(fingers_.begin(), fingers_.end(),
                           [&](const Finger& f) { return f.id == id; });
    };
    for (Finger& f : fingers_) {
        if (f.id < 0) {
            // Takes the lowest free id: with 0 reserved and 1 held, the new finger gets 2. A
            // lifted finger keeps its id until it is erased below.
            int id = 0;
            while (taken(id))
                ++id;
            f.id = id;
        }
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.tapCount = f.tapCount;
        if (!f.reportedBegin) {
            // A finger lifted in the frame it landed still shows its Began first.
            t.phase = TouchPhase::Began;
            // The finger stays listed for another update, so a quick tap gives Began now and Ended
            // next time.
            f.reportedBegin = true;
        } else {
            t.deltaPosition = f.position - f.reported;
            if (f.ended) {
                t.phase = TouchPhase::Ended;
                f.reportedEnd = true;
            } else {
                t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
            }
        }
        f.reported = f.position;
        touches_.push_back(t);
    }
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                  [](const Finger& f) { return f.reportedEnd; }),
                   fingers_.end());
    // fingers_ is in landing order, so a later finger that took over a freed 0 still has to move
    // ahead of 1.
    std::sort(touches_.begin(), touches_.end(),
              [](const Touch& a, const Touch& b) { return a.fingerId < b.fingerId; });
    return touches_;
}

}  // namespace platform
