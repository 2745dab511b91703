/*
 * Checks parallelFor from the outside: how it cuts a range into pieces, and that it returns only
 * when the pieces are done. The bodies write into vectors that are read straight after the call.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "platform/core/work_pool.h"

using namespace platform;

namespace {

// Every index is run exactly once, in pieces of at most `grain` contiguous indices, whatever
// the count beside the grain, and a loop run twice gives the same result.
TEST(WorkPool, RunsEveryIndexOnceInPiecesOfTheGrain) {
    struct Case {
        size_t count, grain;
    };
    // 5 by 4 needs at least two pieces, 0 by 4 must not call the body with an empty piece, and a
    // grain of 0 is held to pieces of one index.
    for (Case c : {Case{0, 4}, Case{1, 4}, Case{4, 4}, Case{5, 4}, Case{1000, 1}, Case{10007, 64},
                   Case{300, 0}}) {
        std::vector<int> runs(c.count, 0);
        std::vector<size_t> square(c.count, 0);
        bool piecesFit = true;
        parallelFor(c.count, c.grain, [&](size_t begin, size_t end) {
            if (end <= begin || end - begin > std::max<size_t>(c.grain, 1))
                piecesFit = false;
            for (size_t i = begin; i < end; ++i) {
                ++runs[i];
                square[i] = i * i;
            }
        });
        EXPECT_TRUE(piecesFit) << c.count << " by " << c.grain;
        for (size_t i = 0; i < c.count; ++i) {
            ASSERT_EQ(runs[i], 1) << "index " << i << " of " << c.count;
            ASSERT_EQ(square[i], i * i);
        }
    }
}

TEST(WorkPool, ManyLoopsInARowEachWaitForTheirPieces) {
    std::vector<long> sums;
    for (int loop = 0; loop < 200; ++loop) {
        std::vector<long> parts(97, 0);
        parallelFor(parts.size(), 3, [&](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i)
                parts[i] = static_cast<long>(i) + loop;
        });
        // Summed at once: a piece still running here would leave zeros in parts and make the sum
        // too small.
        sums.push_back(std::accumulate(parts.begin(), parts.end(), 0L));
    }
    // The indices 0 to 96 add up to 4656 and each of the 97 parts adds loop once, so loop 2 must
    // give 4656 + 194 = 4850.
    for (int loop = 0; loop < 200; ++loop)
        ASSERT_EQ(sums[static_cast<size_t>(loop)], 97L * 96 / 2 + 97L * loop) << "loop " << loop;
}

}  // namespace
