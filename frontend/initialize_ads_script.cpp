/*
 * Hands the scene's game id and test flag to the advertising service, or does nothing where the
 * engine has none.
 */
#include "frontend/initialize_ads_script.h"

#include "platform/core/engine.h"
#include "platform/services/advertising.h"

REALM_DESCRIBE(InitializeAdsScript) {
    type.field("gameId", &InitializeAdsScript::gameId)
        .field("testMode", &InitializeAdsScript::testMode);
}

void InitializeAdsScript::onStart() {
    if (auto* ads = engine().system<platform::AdvertisingService>())
        ads->initialize(gameId, testMode);
}
