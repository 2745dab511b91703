#include "frontend/ads_integration.h"

#include "platform/core/engine.h"
#include "platform/services/advertising.h"
#include "platform/store/stored_values.h"
#include "state/saturating.h"
#include "state/stored_keys.h"

REALM_DESCRIBE(AdsIntegration) {
    type.field("testMode", &AdsIntegration::testMode).field("gameId", &AdsIntegration::gameId);
    type.operation("Show", &AdsIntegration::Show);
}

void AdsIntegration::onStart() {
    auto& store = engine().store();
    int old = store.readInt(state::keys::Number, 0);
    // A counter beyond 3 only keeps rising; the cycle never comes back to it.
    int next = old == 3 ? 0 : state::saturatingAdd(old, 1);
    store.writeInt(state::keys::Number, next);
    if (next == 3)
        Show();
}

void AdsIntegration::Show() {
    if (auto* ads = engine().system<platform::AdvertisingService>())
        ads->initialize(gameId, testMode);
}
