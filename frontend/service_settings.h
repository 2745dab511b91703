#pragma once

#include <memory>
#include <string>

#include "platform/core/field_codec.h"

namespace platform {
class Engine;
}

// The front end's addresses, from content/resources/"Services.json".
struct ServiceSettings {
    std::string privacyPolicyAddress;

    static void describe(platform::RecordBuilder<ServiceSettings>& r);
};

inline constexpr const char* kServiceSettingsName = "Services";

// Null, with the file named in the log, when it is missing or broken.
std::shared_ptr<ServiceSettings> loadServiceSettings(platform::Engine& engine);
