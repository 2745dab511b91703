/*
 * Shows time-driven behaviour in two ways: one object circles by the clock while a repeating timer
 * counts, and a coroutine suspends between its steps until it loads another scene.
 */
#include "platform/demo/demo_ticker.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace platform {

void DemoTicker::onStart() {
    repeat("Tick", period, period);
}

void DemoTicker::onFrame() {
    // Taken from the clock rather than summed per frame, so the frame rate does not alter the
    // path. One radian per second makes a full round about 6.28 s.
    float angle = static_cast<float>(engine().clock().time());
    transform().setLocalPosition({std::cos(angle) * radius, 0.5f, std::sin(angle) * radius});
}

void DemoTicker::Tick() {
    ++ticks;
    // This is the world position, which differs from the local one set in onFrame when a parent is
    // moved, turned or scaled.
    Vec3 p = transform().position();
    log::info("'" + object().path() + "' tick " + std::to_string(ticks) + " at (" +
              std::to_string(p.x) + ", " + std::to_string(p.z) + ")");
}

REALM_DESCRIBE(DemoTicker) {
    type.field("period", &DemoTicker::period)
        .field("radius", &DemoTicker::radius)
        .field("ticks", &DemoTicker::ticks);
    type.operation("Tick", &DemoTicker::Tick);
}

void DemoCountdown::onStart() {
    startRoutine(Countdown(), "Countdown");
}

Routine DemoCountdown::Countdown() {
    log::info("countdown: " + std::to_string(seconds) + " s until '" + nextScene + "'");
    co_await wait(seconds / 2);
    // With seconds at 3, the copy is made after 1.5 s and the scene is requested after 3. A null
    // result skips only the message; the countdown goes on.
    if (Object* copy = engine().instantiate(spawn, {0, 1, 0}, {}))
        log::info("countdown: created '" + copy->name() + "'");
    co_await wait(seconds / 2);
    log::info("countdown: loading '" + nextScene + "'");
    engine().loadScene(nextScene);
}

REALM_DESCRIBE(DemoCountdown) {
    type.field("seconds", &DemoCountdown::seconds)
        .field("nextScene", &DemoCountdown::nextScene)
        .field("spawn", &DemoCountdown::spawn);
    type.routine("Countdown", &DemoCountdown::Countdown);
}

}  // namespace platform
