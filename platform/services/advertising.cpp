/*
 * Keeps the game id and test mode from the latest initialize call, counts how many calls were made
 * and writes each one to the log.
 */
#include "platform/services/advertising.h"

#include "platform/core/log.h"

namespace platform {

REALM_ENGINE_SYSTEM(AdvertisingService);

void AdvertisingService::initialize(const std::string& gameId, bool testMode) {
    ++count_;
    gameId_ = gameId;
    testMode_ = testMode;
    log::info("advertising service initialised for game " + gameId +
              (testMode ? " in test mode" : " in release mode") +
              " (stand-in: no network connection is made and no advertisement is shown)");
}

}  // namespace platform
