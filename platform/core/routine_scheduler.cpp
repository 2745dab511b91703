#include "platform/core/routine_scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/behaviour.h"
#include "platform/core/clock.h"
#include "platform/core/field_info.h"
#include "platform/core/log.h"

namespace platform {

namespace {
// Small slack so that waits landing exactly on a frame boundary finish on that frame despite
// the rounding of summed frame times.
constexpr double kTimeSlack = 1e-9;
}  // namespace

// Rethrows to tell the exception types apart. Because nothing leaves this function, the coroutine
// goes on to its final suspend, so done() becomes true and it is swept like one that finished
// normally.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::error(std::string("a routine ended with an error: ") + e.what());
    } catch (...) {
        log::error("a routine ended with an unknown error");
    }
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = RoutineWait::Seconds;
    p.wakeTime = (p.scheduler ? p.scheduler->clock().time() : 0) + seconds;
    if (p.scheduler)
        p.scheduler->secondsAwaited(p.wakeTime);
}

void WaitNextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = RoutineWait::NextFrame;
    p.wakeFrame = (p.scheduler ? p.scheduler->frame() : 0) + 1;
    if (p.scheduler)
        p.scheduler->nextFrameAwaited();
}

void WaitEndOfFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = RoutineWait::EndOfFrame;
    p.wakeFrame = p.scheduler ? p.scheduler->frame() : 0;
    if (p.scheduler)
        p.scheduler->endOfFrameAwaited();
}

RoutineScheduler::~RoutineScheduler() {
    clear();
}

void RoutineScheduler::start(Behaviour& owner, Routine routine, std::string name) {
    Routine::Handle h = routine.release();
    if (!h)
        return;
    // Must come before the resume, since the first wait reads the clock or frame through it.
    h.promise().scheduler = this;
    routines_.push_back(Entry{&owner, h, std::move(name)});
    resume(routines_.size() - 1);
    // Frees a routine that ended without waiting. When start is called from a running routine or
    // timer, this does nothing and the outermost run sweeps.
    sweep();
}

void RoutineScheduler::resume(size_t index) {
    Routine::Handle h = routines_[index].handle;
    h.promise().wait = RoutineWait::None;
    ++depth_;
    h.resume();
    --depth_;
    // The vector may have grown while the routine ran: find the entry by its handle again.
    if (h.done()) {
        for (auto& e : routines_) {
            if (e.handle == h)
                e.cancelled = sweepDue_ = true;
        }
    }
}

void RoutineScheduler::sweep() {
    if (depth_ > 0 || !sweepDue_)
        return;
    sweepDue_ = false;
    for (auto& e : routines_) {
        if (e.cancelled && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    std::erase_if(routines_, [](const Entry& e) { return !e.handle; });
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

void RoutineScheduler::stopAll(const Behaviour& owner) {
    for (auto& e : routines_) {
        if (e.owner == &owner)
            e.cancelled = sweepDue_ = true;
    }
    sweep();
}

void RoutineScheduler::stop(const Behaviour& owner, std::string_view name) {
    for (auto& e : routines_) {
        if (e.owner == &owner && e.name == name)
            e.cancelled = sweepDue_ = true;
    }
    sweep();
}

int RoutineScheduler::runningCount(const Behaviour& owner) const {
    return static_cast<int>(std::count_if(routines_.begin(), routines_.end(), [&](const Entry& e) {
        return e.owner == &owner && !e.cancelled;
    }));
}

int RoutineScheduler::runningCount() const {
    return static_cast<int>(std::count_if(routines_.begin(), routines_.end(),
                                          [](const Entry& e) { return !e.cancelled; }));
}

void RoutineScheduler::addTimer(Behaviour& owner, const OperationInfo& operation, double delay,
                                double period) {
    // The operation is kept by pointer and must outlive the timer. Set at time 5 with delay 2 and
    // period 3, it is due at 7, then 10, then 13.
    timers_.push_back(Timer{&owner, &operation, clock_.time() + delay, period});
}

void RoutineScheduler::cancelTimers(const Behaviour& owner) {
    for (auto& t : timers_) {
        if (t.owner == &owner)
            t.cancelled = sweepDue_ = true;
    }
    sweep();
}

void RoutineScheduler::cancelTimers(const Behaviour& owner, std::string_view operation) {
    for (auto& t : timers_) {
        if (t.owner == &owner && t.operation->name == operation)
            t.cancelled = sweepDue_ = true;
    }
    sweep();
}

bool RoutineScheduler::hasTimer(const Behaviour& owner, std::string_view operation) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
        return t.owner == &owner && !t.cancelled && t.operation->name == operation;
    });
}

void RoutineScheduler::runTimersAndRoutines() {
    double now = clock_.time();
    ++depth_;
    // Timers first, in the order they were set; each fires once per frame at most, so a long
    // frame does not burst a treasury tick several times over.
    size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        if (timers_[i].cancelled || timers_[i].next > now + kTimeSlack)
            continue;
        Behaviour* owner = timers_[i].owner;
        const OperationInfo* op = timers_[i].operation;
        if (timers_[i].period > 0) {
            timers_[i].next += timers_[i].period;
            if (timers_[i].next <= now)
                timers_[i].next = now + timers_[i].period;
        } else {
            timers_[i].cancelled = sweepDue_ = true;
        }
        op->call(*owner, Argument::none());
    }
    // Most frames every routine is in a wait of seconds that is not over: the list is only gone
    // through when the soonest wake is due or one waits for a frame. Those that wait on are
    // taken in again as the list is gone through, those that wait anew as they do.
    if (nextFrameAwaited_ || now + kTimeSlack >= nextWake_) {
        nextFrameAwaited_ = false;
        nextWake_ = kNever;
        size_t routineCount = routines_.size();
        for (size_t i = 0; i < routineCount; ++i) {
            Entry& e = routines_[i];
            if (e.cancelled || !e.handle)
                continue;
            const auto& p = e.handle.promise();
            bool due = (p.wait == RoutineWait::Seconds && now + kTimeSlack >= p.wakeTime) ||
                       (p.wait == RoutineWait::NextFrame && frame_ >= p.wakeFrame);
            if (due) {
                resume(i);
            } else if (p.wait == RoutineWait::Seconds) {
                secondsAwaited(p.wakeTime);
            } else if (p.wait == RoutineWait::NextFrame) {
                nextFrameAwaited();
            }
        }
    }
    --depth_;
    sweep();
}

void RoutineScheduler::runEndOfFrame() {
    // Most frames no routine waits for the end of one: the list is not gone through then.
    if (!endOfFrameAwaited_) {
        sweep();
        return;
    }
    endOfFrameAwaited_ = false;
    ++depth_;
    size_t routineCount = routines_.size();
    for (size_t i = 0; i < routineCount; ++i) {
        Entry& e = routines_[i];
        if (e.cancelled || !e.handle)
            continue;
        if (e.handle.promise().wait == RoutineWait::EndOfFrame)
            resume(i);
    }
    --depth_;
    sweep();
}

void RoutineScheduler::forget(const Behaviour& owner) {
    for (auto& e : routines_) {
        if (e.owner == &owner)
            e.cancelled = sweepDue_ = true;
    }
    for (auto& t : timers_) {
        if (t.owner == &owner)
            t.cancelled = sweepDue_ = true;
    }
    sweep();
}

void RoutineScheduler::clear() {
    for (auto& e : routines_)
        e.cancelled = sweepDue_ = true;
    for (auto& t : timers_)
        t.cancelled = sweepDue_ = true;
    sweep();
}

}  // namespace platform
