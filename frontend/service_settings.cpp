/*
 * Loads the front end's settings record through the engine's resources and registers a content
 * check for it. The check reports problems as a list of messages, where an empty list means
 * nothing was found.
 */
#include "frontend/service_settings.h"

#include <filesystem>

#include "platform/core/content_checks.h"
#include "platform/core/engine.h"
#include "platform/services/browser.h"

void ServiceSettings::describe(platform::RecordBuilder<ServiceSettings>& r) {
    r.field("privacyPolicyAddress", &ServiceSettings::privacyPolicyAddress);
}

std::shared_ptr<ServiceSettings> loadServiceSettings(platform::Engine& engine) {
    return engine.resources().load<ServiceSettings>(kServiceSettingsName);
}

namespace {

// The constant exists for its initialiser, which registers the check during static initialisation;
// nothing reads its value.
[[maybe_unused]] const bool serviceSettingsChecked =
    platform::registerContentCheck(kServiceSettingsName, [](platform::Engine& engine) {
        // Only a content folder that has the file is checked (tools' and tests' have none).
        if (!std::filesystem::exists(engine.content().resourcePath(kServiceSettingsName)))
            return std::vector<std::string>{};
        auto errors = engine.resources().check<ServiceSettings>(kServiceSettingsName);
        // The address is looked at only once the record itself passes, so a broken file is not
        // reported for its address too.
        if (errors.empty()) {
            auto settings = engine.resources().load<ServiceSettings>(kServiceSettingsName);
            if (settings && !platform::BrowserService::isWebAddress(settings->privacyPolicyAddress))
                errors.push_back("resources/Services.json: privacyPolicyAddress '" +
                                 settings->privacyPolicyAddress +
                                 "' is not an http: or https: web address");
        }
        return errors;
    });

}  // namespace
