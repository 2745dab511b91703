#include "platform/core/work_pool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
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
            helpers_.emplace_back([this] { help(); });
    }

    ~WorkPool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : helpers_)
            t.join();
    }

    void run(size_t count, size_t grain, const std::function<void(size_t, size_t)>& body) {
        grain = std::max<size_t>(grain, 1);
        if (helpers_.empty() || count <= grain) {
            if (count > 0)
                body(0, count);
            return;
        }
        std::lock_guard one(running_);  // one loop at a time
        {
            std::lock_guard lock(mutex_);
            body_ = &body;
            count_ = count;
            grain_ = grain;
            next_.store(0);
            busy_ = static_cast<int>(helpers_.size());
            ++generation_;
        }
        wake_.notify_all();
        takePieces();
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return busy_ == 0; });
        body_ = nullptr;
    }

private:
    void takePieces() {
        for (;;) {
            size_t begin = next_.fetch_add(grain_);
            if (begin >= count_)
                return;
            (*body_)(begin, std::min(begin + grain_, count_));
        }
    }

    void help() {
        uint64_t seen = 0;
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
                if (stopping_)
                    return;
                seen = generation_;
            }
            takePieces();
            {
                std::lock_guard lock(mutex_);
                --busy_;
            }
            done_.notify_one();
        }
    }

    std::vector<std::thread> helpers_;
    std::mutex running_, mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(size_t, size_t)>* body_ = nullptr;
    size_t count_ = 0, grain_ = 1;
    std::atomic<size_t> next_{0};
    int busy_ = 0;
    uint64_t generation_ = 0;
    bool stopping_ = false;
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
