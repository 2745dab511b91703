#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <numeric>
#include <thread>
#include <vector>

#include "platform/core/side_task.h"
#include "platform/core/work_pool.h"

using namespace platform;

namespace {

// Jobs handed over one after another each finish before wait returns, may use the work pool,
// and see what the owner wrote before starting them.
TEST(SideTask, EachJobIsDoneWhenWaitReturnsAndMayUseTheWorkPool) {
    SideTask task;
    std::vector<long> results;
    for (int round = 0; round < 200; ++round) {
        std::vector<long> values(1000);
        std::iota(values.begin(), values.end(), round);
        long sum = -1;
        task.start([&] {
            std::vector<long> part(10, 0);
            parallelFor(10, 1, [&](size_t begin, size_t end) {
                for (size_t p = begin; p < end; ++p)
                    for (size_t i = p * 100; i < (p + 1) * 100; ++i)
                        part[p] += values[i];
            });
            sum = std::accumulate(part.begin(), part.end(), 0L);
        });
        task.wait();
        results.push_back(sum);
    }
    for (int round = 0; round < 200; ++round)
        ASSERT_EQ(results[static_cast<size_t>(round)], 1000L * round + 999L * 1000 / 2) << round;
    task.wait();  // none in hand: at once
}

TEST(SideTask, GoingAwayWaitsForTheJobInHand) {
    std::atomic<bool> done{false};
    {
        SideTask task;
        task.start([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            done = true;
        });
    }
    EXPECT_TRUE(done);
}

}  // namespace
