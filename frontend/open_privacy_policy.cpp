/*
 * Reads the service settings on each call and passes their address to the browser service.
 * Settings that cannot be loaded end in a logged error.
 */
#include "frontend/open_privacy_policy.h"

#include "frontend/service_settings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/browser.h"

REALM_DESCRIBE(OpenPrivacyPolicy) {
    type.operation("OpenURL", &OpenPrivacyPolicy::OpenURL);
}

void OpenPrivacyPolicy::OpenURL() {
    auto settings = loadServiceSettings(engine());
    if (!settings) {
        platform::log::error(
            "the privacy page cannot be opened: content/resources/Services.json is missing or "
            "broken; give it a privacyPolicyAddress");
        return;
    }
    // Without a browser service the call does nothing.
    if (auto* browser = engine().system<platform::BrowserService>())
        browser->open(settings->privacyPolicyAddress);
}
