#pragma once

#include "platform/core/behaviour.h"

// Opens the privacy policy, whose address the content's "Services" settings give, in the
// system's browser.
class OpenPrivacyPolicy : public platform::Behaviour {
    REALM_BEHAVIOUR(OpenPrivacyPolicy)
public:
    void OpenURL();
};
