#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// A thread of its own that runs one job at a time beside its owner, for work that can go on
// while the owner waits for something else (the driver showing the last frame). A job may use
// parallelFor. With one or two cores the job runs at once, in start.
class SideTask {
public:
    SideTask();
    ~SideTask();  // waits for the job in hand
    SideTask(const SideTask&) = delete;
    SideTask& operator=(const SideTask&) = delete;

    // Hands a job over; the one before must have been waited for.
    void start(std::function<void()> job);
    // Returns once the job started last is done; at once when there is none.
    void wait();

private:
    void serve();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_;
    bool busy_ = false, stopping_ = false;
    std::thread thread_;
};

}  // namespace platform
