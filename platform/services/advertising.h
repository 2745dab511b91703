#pragma once

#include <string>

#include "platform/core/engine_system.h"

namespace platform {

// The advertising service's one operation. This stand-in only records the call and says so in
// the log: it never opens a network connection and shows nothing.
class AdvertisingService : public EngineSystem {
public:
    explicit AdvertisingService(Engine& engine) : EngineSystem(engine) {}

    void initialize(const std::string& gameId, bool testMode);

    int initializeCount() const { return count_; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }

private:
    int count_ = 0;
    std::string gameId_;
    bool testMode_ = false;
};

}  // namespace platform
