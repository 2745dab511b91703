#pragma once

#include "platform/core/coroutine.h"
#include <cstdint>
#include <utility>

namespace platform {

class RoutineScheduler;

enum class RoutineWait { None, Seconds, NextFrame, EndOfFrame };

// A timed routine: a C++20 coroutine that a behaviour starts and the engine resumes.
//   platform::Routine Kingdoom::FirstStart() { co_await platform::wait(3.5); ... }
// Waits run on the scaled game clock, so a speed factor of 0 holds them.
class Routine {
public:
    struct promise_type {
        // Set by RoutineScheduler::start before the first resume; until then the waits count from
        // time 0 and frame 0.
        RoutineScheduler* scheduler = nullptr;
        RoutineWait wait = RoutineWait::None;
        double wakeTime = 0;
        uint64_t wakeFrame = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Starts suspended, so the scheduler can be set in the promise before the body reaches its
        // first wait.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Stays suspended at the end so that done() can still be asked; otherwise the frame would
        // free itself and leave the handle dangling.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_)
                handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_)
            handle_.destroy();
    }

    // The caller must destroy the handle from now on; the destructor then finds it empty.
    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Seconds of scaled game time.
inline WaitSeconds wait(double seconds) {
    return WaitSeconds{seconds};
}
inline WaitNextFrame nextFrame() {
    return {};
}
inline WaitEndOfFrame endOfFrame() {
    return {};
}

}  // namespace platform
