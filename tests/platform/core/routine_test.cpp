#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "support/temp_content.h"
#include "test_behaviours.h"

using namespace platform;
using core_test::journal;
using core_test::Quiet;
using core_test::Recorder;

namespace {
class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        journal().clear();
        log::silencePrinter();
        content.scene("S", {{{"name", "A"}, {"components", {{{"type", "Recorder"}}}}}});
        engine = content.engine();
        engine->loadScene("S");
        engine->step(1 / 60.0f);  // frame 1: time = 1/60
        recorder = engine->findFirst<Recorder>();
    }
    testing_support::TestContent content;
    std::unique_ptr<Engine> engine;
    Recorder* recorder = nullptr;
};

// The coroutine keeps references to the engine and to frameDone, so both must outlive it. The
// value stays 0 until the wait is over, which lets tests use 0 for "not yet".
Routine waitThenMark(Engine& engine, double seconds, uint64_t& frameDone) {
    co_await wait(seconds);
    frameDone = engine.clock().frameCount();
}
}  // namespace

// 3.5 s is 210 frames, counted from frame 1, so the routine must resume on frame 211 and not one
// earlier.
TEST_F(Routines, AWaitOfThreeAndAHalfSecondsEndsOnTheRightFrame) {
    uint64_t done = 0;
    recorder->startRoutine(waitThenMark(*engine, 3.5, done));
    for (int frame = 2; frame <= 210; ++frame)
        engine->step(1 / 60.0f);
    EXPECT_EQ(done, 0u) << "frame 210 is 1/60 s short of the wait";
    engine->step(1 / 60.0f);  // frame 211: exactly 3.5 s after the start
    EXPECT_EQ(done, 211u);
}

TEST_F(Routines, ASpeedFactorOfZeroHoldsEveryWait) {
    uint64_t done = 0;
    recorder->startRoutine(waitThenMark(*engine, 0.5, done));
    engine->clock().setSpeedFactor(0);
    engine->run(10);
    EXPECT_EQ(done, 0u);
    engine->clock().setSpeedFactor(1);
    engine->run(0.5);
    EXPECT_GT(done, 0u);
}

TEST_F(Routines, NextFrameAndEndOfFrameWaits) {
    std::vector<std::string> seen;
    // State comes in as parameters because a coroutine keeps those in its own frame, while
    // captures would stay in the lambda object. The end-of-frame wait resumes within the same
    // frame 2.
    auto routine = [](Engine& e, std::vector<std::string>& out) -> Routine {
        out.push_back("begin@" + std::to_string(e.clock().frameCount()));
        co_await nextFrame();
        out.push_back("next@" + std::to_string(e.clock().frameCount()));
        co_await endOfFrame();
        out.push_back("end@" + std::to_string(e.clock().frameCount()));
    };
    recorder->startRoutine(routine(*engine, seen));
    EXPECT_EQ(seen, (std::vector<std::string>{"begin@1"}))
        << "a routine runs at once up to its first wait";
    engine->step(1 / 60.0f);
    EXPECT_EQ(seen, (std::vector<std::string>{"begin@1", "next@2", "end@2"}));
}

TEST_F(Routines, ARoutineWaitingForTheEndOfEveryFrameRunsAtTheEndOfEachOne) {
    std::vector<uint64_t> ends;
    auto routine = [](Engine& e, std::vector<uint64_t>& out) -> Routine {
        for (;;) {
            co_await endOfFrame();
            out.push_back(e.clock().frameCount());
        }
    };
    recorder->startRoutine(routine(*engine, ends));
    engine->step(1 / 60.0f);
    engine->step(1 / 60.0f);
    engine->step(1 / 60.0f);
    // A frame with no such wait in between, then one again.
    recorder->stopAllRoutines();
    engine->step(1 / 60.0f);
    recorder->startRoutine(routine(*engine, ends));
    engine->step(1 / 60.0f);
    EXPECT_EQ(ends, (std::vector<uint64_t>{2, 3, 4, 6}));
}

namespace {
struct WaitRecord {
    bool frame = false;  // a wait for the next frame, else one of seconds until `wake`
    double wake = 0;
    uint64_t from = 0;  // the frame it began in
    uint64_t resumed = 0;
};

// Waits in turn as `waits` says (below 0: the next frame); some start another like it midway.
Routine waitInTurn(Engine& e, Behaviour& owner, std::vector<double> waits, int children,
                   std::vector<WaitRecord>& out) {
    for (size_t i = 0; i < waits.size(); ++i) {
        WaitRecord r;
        r.frame = waits[i] < 0;
        r.from = e.clock().frameCount();
        if (r.frame) {
            co_await nextFrame();
        } else {
            r.wake = e.clock().time() + waits[i];
            co_await wait(waits[i]);
        }
        r.resumed = e.clock().frameCount();
        out.push_back(r);
        if (i == 1 && children > 0) {
            std::vector<double> rest(waits.begin() + 2, waits.end());
            owner.startRoutine(waitInTurn(e, owner, rest, children - 1, out));
        }
    }
}
}  // namespace

// Many routines waiting seconds and frames, some begun from inside others: each resumes on
// the first frame its wait allows, never sooner and never later.
TEST_F(Routines, EveryWaitAmongManyEndsOnTheFirstFrameItMay) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> seconds(0, 1.5);
    std::vector<WaitRecord> records;
    for (int r = 0; r < 40; ++r) {
        std::vector<double> waits;
        for (int i = 0; i < 8; ++i) {
            int kind = static_cast<int>(random() % 5);
            waits.push_back(kind == 0   ? -1
                            : kind == 1 ? static_cast<double>(random() % 30) / 60
                                        : seconds(random));
        }
        recorder->startRoutine(waitInTurn(*engine, *recorder, waits, r % 3, records));
    }
    std::map<uint64_t, double> timeOf{{engine->clock().frameCount(), engine->clock().time()}};
    for (int i = 0; i < 12 * 60; ++i) {
        engine->step(1 / 60.0f);
        timeOf[engine->clock().frameCount()] = engine->clock().time();
    }
    EXPECT_EQ(engine->scheduler().runningCount(), 0);
    ASSERT_GT(records.size(), 300u);
    for (const WaitRecord& r : records) {
        uint64_t expected = r.from + 1;
        if (!r.frame) {
            while (timeOf.at(expected) + 1e-9 < r.wake)
                ++expected;
        }
        ASSERT_EQ(r.resumed, expected) << (r.frame ? "next frame" : "seconds") << " from frame "
                                       << r.from << ", wake " << r.wake;
    }
}

// From frame 1, 0.25 s is 15 frames and ends on 16, 0.5 s is 30 and ends on 31, and the Waiter
// routine writes its entry on 61.
TEST_F(Routines, SeveralRoutinesRunAtOnceAndByName) {
    uint64_t a = 0, b = 0;
    recorder->startRoutine(waitThenMark(*engine, 0.25, a));
    recorder->startRoutine(waitThenMark(*engine, 0.5, b));
    EXPECT_TRUE(recorder->startRoutine("Waiter"));
    EXPECT_EQ(recorder->runningRoutines(), 3);
    engine->run(1.1);
    EXPECT_EQ(a, 16u);
    EXPECT_EQ(b, 31u);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), std::string("r:waited@61")), 1);
    LogCapture capture;
    EXPECT_FALSE(recorder->startRoutine("NoSuchRoutine"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "has no routine 'NoSuchRoutine'"));
}

TEST_F(Routines, RepeatingTimerFirstCallsAfterTheDelayThenEveryPeriod) {
    recorder->repeat("Ping", 0.5, 0.25);  // set at frame 1 (t = 1/60)
    // The run ends at about frame 64, well before a fourth call would be due at frame 76.
    engine->run(1.05);
    std::vector<std::string> pings;
    for (const auto& s : journal()) {
        if (s.starts_with("r:ping"))
            pings.push_back(s);
    }
    // Due at t = 0.5167, 0.7667, 1.0167: frames 31, 46 and 61.
    EXPECT_EQ(pings, (std::vector<std::string>{"r:ping@31", "r:ping@46", "r:ping@61"}));
}

// Cancelling by name leaves the other timer in place, and cancelling without a name clears the
// rest. The routine is not a timer and still ends on frame 61.
TEST_F(Routines, CancellingTimersLeavesRoutinesRunning) {
    recorder->repeat("Ping", 0.1, 0.1);
    recorder->repeat("Press", 0.1, 0.1);
    recorder->startRoutine("Waiter");
    recorder->cancelTimers("Ping");
    EXPECT_FALSE(recorder->hasTimer("Ping"));
    EXPECT_TRUE(recorder->hasTimer("Press"));
    recorder->cancelTimers();
    EXPECT_FALSE(recorder->hasTimer("Press"));
    EXPECT_EQ(recorder->runningRoutines(), 1);
    engine->run(1.1);
    EXPECT_EQ(recorder->pings, 0);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), std::string("r:waited@61")), 1);
}

TEST_F(Routines, ARoutineMayStopItselfAndItsOwnerMayBeRemovedFromInside) {
    auto selfStopping = [](Recorder& r) -> Routine {
        co_await wait(0.1);
        // The routine stops itself while it is running, so it still carries on to its next wait
        // and must not be resumed after that. Using r on the following line works because removal
        // waits for the end of the frame.
        r.stopAllRoutines();
        r.engine().remove(&r.object());
        co_await wait(0.1);
        r.note("never");
    };
    recorder->startRoutine(selfStopping(*recorder));
    engine->run(1);
    // The recorder member points to a destroyed component by now, so the engine is asked instead.
    EXPECT_EQ(engine->findFirst<Recorder>(), nullptr);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), std::string("r:never")), 0);
}
