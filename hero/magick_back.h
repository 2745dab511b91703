#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"
#include "platform/core/math.h"

// Raises a magic visual where this object stood when it was created.
class MagickBack : public platform::Behaviour {
    REALM_BEHAVIOUR(MagickBack)
public:
    platform::TemplateRef magickback;

    void Magic();

    void onCreated() override;

private:
    platform::Vec3 position_;
    platform::Quat rotation_;
};
