#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"

// A broken teleport gate: its repair control puts a working portal in its place 3 s later and
// closes the gate's panel. The hero walking up to the gate opens the panel.
class TeleportActivator : public platform::Behaviour {
    REALM_BEHAVIOUR(TeleportActivator)
public:
    platform::ObjectRef GuiTeleport;
    platform::TemplateRef TeleportSeeder;

    static constexpr double kRepairTime = 3;

    void Teleport();
    platform::Routine Broken();

    void onTriggerEnter(const platform::Collision& other) override;
};
