// One physics step of a battle with the game's own troop templates, and the target choice of
// the game against the plain rules (tests/battle/reference_targets.h) at the same sizes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>

#include "battle/target_index.h"
#include "battle/unit.h"
#include "bench/bare_battle.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "tests/battle/reference_targets.h"
#include "tests/support/battle_field.h"

using namespace platform;

namespace {

using BattleContent = testing_support::BattleField;

// Loading the field of 2N troops, up to the end of its first frame (every unit started).
void BM_LoadBattleField(benchmark::State& state) {
    log::silencePrinter();
    BattleContent content(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto engine = content.engine();
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadBattleField)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame that holds exactly one physics step, once the lines have met.
void BM_BattlePhysicsStep(benchmark::State& state) {
    log::silencePrinter();
    BattleContent content(static_cast<int>(state.range(0)));
    auto engine = content.engine();
    engine->run(8.0, 0.02f);  // the lines have met and fight
    for (auto _ : state)
        engine->step(0.02f);
    state.counters["units"] =
        static_cast<double>(engine->countWithTag("Knight") + engine->countWithTag("Enemy"));
}
BENCHMARK(BM_BattlePhysicsStep)
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

// The bare libraries' step at the same moment of the same field: 8 s in, the lines met.
// BM_BattlePhysicsStep/N over this is what the game adds to the libraries' own cost.
void BM_BareBattleStep(benchmark::State& state) {
    bare::BareBattle baseline(static_cast<int>(state.range(0)), 200);
    for (int i = 0; i < 400; ++i)
        baseline.step(0.02f);
    for (auto _ : state)
        baseline.step(0.02f);
}
BENCHMARK(BM_BareBattleStep)
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

struct StepFigures {
    double mean = 0, p95 = 0, worst = 0;
    double spike = 0;  // the worst step over the median of its neighbours
    int steps = 0;
    std::vector<double> ms;  // each step, in order
    // When each step began, in seconds of the steady clock (the one perf -k CLOCK_MONOTONIC uses).
    std::vector<double> startS;
};

// Each step's time beside the troops still standing, to find what a slow step had in common.
void writeTrace(const std::string& path, const StepFigures& f, const std::vector<int>& alive) {
    std::ofstream out(path);
    out << "step,ms,alive,start_s\n";
    out.precision(15);
    for (size_t i = 0; i < f.ms.size(); ++i)
        out << i << ',' << f.ms[i] << ',' << (i < alive.size() ? alive[i] : 0) << ',' << f.startS[i]
            << '\n';
}

template <class Step>
StepFigures timeSteps(int maxSteps, Step&& step) {
    std::vector<double> ms, startS;
    ms.reserve(static_cast<size_t>(maxSteps));
    startS.reserve(static_cast<size_t>(maxSteps));
    for (int i = 0; i < maxSteps; ++i) {
        auto start = std::chrono::steady_clock::now();
        startS.push_back(std::chrono::duration<double>(start.time_since_epoch()).count());
        bool goOn = step();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        if (!goOn)
            break;
    }
    StepFigures f;
    f.steps = static_cast<int>(ms.size());
    f.ms = ms;
    f.startS = std::move(startS);
    for (double m : ms)
        f.mean += m;
    f.mean /= std::max<size_t>(ms.size(), 1);
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    f.p95 = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
    f.worst = sorted.empty() ? 0 : sorted.back();
    // A battle's steps grow dearer as the lines meet and cheaper as they thin out, so the worst
    // over the mean mixes that course with the spikes; the worst over the median of the steps
    // around it (half a second each way) is the spike alone.
    constexpr size_t kAround = 25;
    for (size_t i = 0; i < ms.size(); ++i) {
        size_t from = i > kAround ? i - kAround : 0, to = std::min(ms.size(), i + kAround + 1);
        std::vector<double> near(ms.begin() + static_cast<std::ptrdiff_t>(from),
                                 ms.begin() + static_cast<std::ptrdiff_t>(to));
        std::nth_element(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(near.size() / 2),
                         near.end());
        double median = near[near.size() / 2];
        if (median > 0)
            f.spike = std::max(f.spike, ms[i] / median);
    }
    return f;
}

// A whole battle, from the first step until one side is gone or a minute of game time, one
// physics step a frame; then the bare libraries doing the same crowd and capsule work for as many
// steps. Goals: the mean within 1.5x the bare libraries', the worst step within 1.5x the mean.
void BM_WholeBattle(benchmark::State& state) {
    log::silencePrinter();
    const int perSide = static_cast<int>(state.range(0));
    constexpr int kMaxSteps = 3000;  // 60 s at 0.02 s
    StepFigures game, bare;
    double aliveFloor = 0;
    for (auto _ : state) {
        BattleContent content(perSide);
        auto engine = content.engine();
        std::vector<int> alive;
        game = timeSteps(kMaxSteps, [&] {
            engine->step(0.02f);
            int knights = engine->countWithTag("Knight"), enemies = engine->countWithTag("Enemy");
            alive.push_back(knights + enemies);
            return knights > 0 && enemies > 0;
        });
        // The troops die as the battle goes on, so even a step that cost the same for each
        // troop standing would be dearest at the start: this is its worst over its mean.
        if (!alive.empty()) {
            double sum = 0;
            for (int a : alive)
                sum += a;
            aliveFloor = *std::max_element(alive.begin(), alive.end()) /
                         (sum / static_cast<double>(alive.size()));
        }
        if (const char* trace = std::getenv("REALM_BENCH_TRACE"))
            writeTrace(std::string(trace) + "_" + std::to_string(perSide) + ".csv", game, alive);
        bare::BareBattle baseline(perSide, 200);
        bare = timeSteps(game.steps, [&] {
            baseline.step(0.02f);
            return true;
        });
    }
    state.counters["steps"] = game.steps;
    state.counters["mean_ms"] = game.mean;
    state.counters["p95_ms"] = game.p95;
    state.counters["worst_ms"] = game.worst;
    state.counters["bare_mean_ms"] = bare.mean;
    state.counters["x_bare"] = bare.mean > 0 ? game.mean / bare.mean : 0;
    state.counters["worst_x_mean"] = game.mean > 0 ? game.worst / game.mean : 0;
    state.counters["worst_x_near"] = game.spike;
    state.counters["alive_floor"] = aliveFloor;
}
BENCHMARK(BM_WholeBattle)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kSecond)->Iterations(1);

// Every troop of the player's side chooses a target one after another, spreading, as at the
// start of a battle; `reference` runs the plain rules instead of the index.
void targetChoice(benchmark::State& state, bool reference) {
    log::silencePrinter();
    BattleContent content(static_cast<int>(state.range(0)));
    auto engine = content.engine();
    std::vector<battle::Unit*> knights;
    for (Object* o : engine->findAllWithTag("Knight")) {
        auto* u = o->getComponent<battle::Unit>();
        u->setEnabled(false);
        knights.push_back(u);
    }
    for (Object* o : engine->findAllWithTag("Enemy"))
        o->getComponent<battle::Unit>()->setEnabled(false);
    for (auto _ : state) {
        state.PauseTiming();
        for (auto* u : knights) {
            u->setCurrentTarget(nullptr);
            u->spread = true;
            u->maxAlliesPerEnemy = 1;
        }
        battle::TargetIndex::of(*engine).invalidate();
        state.ResumeTiming();
        for (auto* u : knights) {
            Object* target = nullptr;
            if (reference) {
                auto choice = battle_test::referenceChoice(*engine, *u);
                target = choice.target;
                u->maxAlliesPerEnemy = choice.maxAlliesPerEnemy;
            } else {
                target = u->findCurrentTarget();
            }
            u->setCurrentTarget(target);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(knights.size()));
}
void BM_TargetChoiceIndex(benchmark::State& state) {
    targetChoice(state, false);
}
void BM_TargetChoiceReference(benchmark::State& state) {
    targetChoice(state, true);
}
BENCHMARK(BM_TargetChoiceIndex)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TargetChoiceReference)
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
