#include "platform/core/work_pool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

namespace platform {

namespace {

// Six at most: the game's thread, the driver's and its raster threads need the rest. Drawing
// 1,000 figures on fifteen cores, six gained a few per cent over three.
constexpr unsigned kMostHelpers = 6;

class WorkPool {
public:
    WorkPool() {
        unsigned cores = std::thread::hardware_concurrency();
        unsigned helpers = cores > 2 ? std::min(cores - 2, kMostHelpers) : 0;
        for (unsigned i = 0; i < helpers; ++i)
            calls_.push_back(std::make_unique<std::binary_semaphore>(0));
        for (unsigned i = 0; i < helpers; ++i)
            helpers_.emplace_back([this, i] { help(*calls_[i]); });
    }

    ~WorkPool() {
        stopping_ = true;
        for (auto& call : calls_)
            call->release();
        for (std::thread& t : helpers_)
            t.join();
    }

    void run(size_t count, size_t grain, const std::function<void(size_t, size_t)>& body) {
        grain = std::max<size_t>(grain, 1);
        size_t pieces = (count + grain - 1) / grain;
        if (helpers_.empty() || pieces <= 1) {
            if (count > 0)
                body(0, count);
            return;
        }
        std::lock_guard one(running_);  // one loop at a time
        // Only as many helpers as there are pieces besides the caller's are woken: a short
        // loop leaves the rest of the cores to the driver's threads.
        size_t called = std::min(helpers_.size(), pieces - 1);
        body_ = &body;
        count_ = count;
        grain_ = grain;
        next_.store(0);
        {
            std::lock_guard lock(mutex_);
            busy_ = static_cast<int>(called);
        }
        for (size_t i = 0; i < called; ++i)
            calls_[i]->release();
        takePieces();
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return busy_ == 0; });
        body_ = nullptr;
    }

private:
    void takePieces() {
        for (;;) {
            // Hands each start to exactly one thread. With count 10 and grain 4 the pieces are
            // [0,4), [4,8) and [8,10); the next claim gets 12 and stops.
            size_t begin = next_.fetch_add(grain_);
            if (begin >= count_)
                return;
            (*body_)(begin, std::min(begin + grain_, count_));
        }
    }

    void help(std::binary_semaphore& call) {
        for (;;) {
            call.acquire();
            if (stopping_)
                return;
            takePieces();
            {
                std::lock_guard lock(mutex_);
                --busy_;
            }
            done_.notify_one();
        }
    }

    std::vector<std::thread> helpers_;
    // Each helper waits on its own call, so that a loop wakes just the helpers it needs.
    std::vector<std::unique_ptr<std::binary_semaphore>> calls_;
    std::mutex running_, mutex_;
    std::condition_variable done_;
    const std::function<void(size_t, size_t)>* body_ = nullptr;
    size_t count_ = 0, grain_ = 1;
    std::atomic<size_t> next_{0};
    int busy_ = 0;
    std::atomic<bool> stopping_{false};
};

WorkPool& pool() {
    static WorkPool shared;
    return shared;
}

}  // namespace

void parallelFor(size_t count, size_t grain, const std::function<void(size_t, size_t)>& body) {
    pool().run(count, grain, body);
}

}  // namespace platform
