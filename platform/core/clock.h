#pragma once

#include <cstdint>

namespace platform {

// The game clock. `time` and `frameTime` are scaled by the speed factor; physics runs in fixed
// steps of scaled time, so a speed factor of 0 stops physics, timers and routine waits alike.
class Clock {
public:
    static constexpr float kPhysicsStep = 0.02f;
    // At most this many physics steps catch up in one frame, so a long hitch cannot snowball.
    static constexpr int kMaxStepsPerFrame = 16;

    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float frameTime() const { return frameTime_; }
    float unscaledFrameTime() const { return unscaledFrameTime_; }
    float speedFactor() const { return speedFactor_; }
    void setSpeedFactor(float factor) { speedFactor_ = factor < 0 ? 0 : factor; }
    uint64_t frameCount() const { return frameCount_; }
    double physicsTime() const { return physicsTime_; }
    // Inside a physics step this is the step length; elsewhere the frame time.
    float deltaTime() const { return inPhysicsStep_ ? kPhysicsStep : frameTime_; }

    void beginFrame(float unscaledSeconds) {
        unscaledFrameTime_ = unscaledSeconds;
        frameTime_ = unscaledSeconds * speedFactor_;
        unscaledTime_ += unscaledSeconds;
        time_ += frameTime_;
        ++frameCount_;
    }
    // Physics steps due by now; consumes them.
    int takePhysicsSteps() {
        int steps = 0;
        while (physicsTime_ + kPhysicsStep <= time_ + 1e-9 && steps < kMaxStepsPerFrame) {
            physicsTime_ += kPhysicsStep;
            ++steps;
        }
        if (steps == kMaxStepsPerFrame)
            physicsTime_ = time_;
        return steps;
    }
    void setInPhysicsStep(bool inside) { inPhysicsStep_ = inside; }

private:
    double time_ = 0;
    double unscaledTime_ = 0;
    double physicsTime_ = 0;
    float frameTime_ = 0;
    float unscaledFrameTime_ = 0;
    float speedFactor_ = 1;
    uint64_t frameCount_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace platform
