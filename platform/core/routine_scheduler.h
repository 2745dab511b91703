#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/routine.h"

namespace platform {

class Behaviour;
class Clock;
struct OperationInfo;

// Runs the routines and repeating timers of every behaviour. Nothing is destroyed while it
// runs: a routine or timer cancelled from inside one is only marked and swept afterwards.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    const Clock& clock() const { return clock_; }
    uint64_t frame() const { return frame_; }
    void setFrame(uint64_t frame) { frame_ = frame; }

    // Runs the routine at once up to its first wait.
    void start(Behaviour& owner, Routine routine, std::string name = {});
    void stopAll(const Behaviour& owner);
    void stop(const Behaviour& owner, std::string_view name);
    int runningCount(const Behaviour& owner) const;
    int runningCount() const;

    // First call after `delay`, then every `period` seconds (period 0: once).
    void addTimer(Behaviour& owner, const OperationInfo& operation, double delay, double period);
    void cancelTimers(const Behaviour& owner);
    void cancelTimers(const Behaviour& owner, std::string_view operation);
    bool hasTimer(const Behaviour& owner, std::string_view operation) const;

    // Frame step 5: timers that are due fire, routines whose wait is over resume.
    void runTimersAndRoutines();
    // Frame step 8: routines waiting for the end of the frame resume.
    void runEndOfFrame();
    // A routine waits for the end of this frame, for the next one, or until `wakeTime`.
    void endOfFrameAwaited() { endOfFrameAwaited_ = true; }
    void nextFrameAwaited() { nextFrameAwaited_ = true; }
    void secondsAwaited(double wakeTime) { nextWake_ = std::min(nextWake_, wakeTime); }
    // Ends everything the behaviour owns (its object is being removed).
    void forget(const Behaviour& owner);
    void clear();

private:
    struct Entry {
        Behaviour* owner;
        Routine::Handle handle;
        std::string name;
        bool cancelled = false;
    };
    struct Timer {
        Behaviour* owner;
        const OperationInfo* operation;
        double next;
        double period;
        bool cancelled = false;
    };

    void resume(size_t index);
    void sweep();

    const Clock& clock_;
    uint64_t frame_ = 0;
    std::vector<Entry> routines_;
    std::vector<Timer> timers_;
    int depth_ = 0;  // > 0 while a routine or timer runs
    bool sweepDue_ = false;
    bool endOfFrameAwaited_ = false;
    bool nextFrameAwaited_ = false;
    static constexpr double kNever = std::numeric_limits<double>::infinity();
    double nextWake_ = kNever;  // no routine that waits seconds wakes before this  // something was
                                // cancelled or ended since the last sweep
};

}  // namespace platform
