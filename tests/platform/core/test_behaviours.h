/*
 * Supplies behaviours for tests to put on objects and then check. Recorder turns each hook call
 * into a line in the shared journal, so a test can compare the order of calls across several
 * objects, and its operations change plain fields that can be read back. Quiet adds nothing to the
 * journal.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"
#include "platform/core/control_binding.h"
#include "platform/core/engine.h"

namespace core_test {

// Everything the test behaviours saw, in order.
std::vector<std::string>& journal();

class Recorder : public platform::Behaviour {
    REALM_BEHAVIOUR(Recorder)
    std::string label = "r";
    int coins = 0;
    float speed = 0;
    bool flag = false;
    int pings = 0;
    platform::ObjectRef other;
    platform::Ref<Recorder> partner;
    platform::TemplateRef spawn;
    std::vector<platform::ControlBinding> onPress;

    void onCreated() override { note("created"); }
    void onEnabled() override { note("enabled"); }
    void onDisabled() override { note("disabled"); }
    void onStart() override { note("start"); }
    void onPhysicsStep() override { note("physics"); }
    void onFrame() override { note("frame"); }
    void onAfterFrame() override { note("after"); }
    void onRemoved() override { note("removed"); }

    void AddCoin(int amount) { coins += amount; }
    void SetSpeed(float s) { speed = s; }
    void Toggle(bool on) { flag = on; }
    void Ping() {
        ++pings;
        // The frame number tells a ping in this frame from one that came later.
        note("ping@" + std::to_string(engine().clock().frameCount()));
    }
    void Press() { platform::invokeAll(onPress); }
    platform::Routine Waiter();

    // The label goes in front, so a recorder labelled "a" writes "a:start"; distinct labels keep
    // several recorders apart in the one list.
    void note(const std::string& what) { journal().push_back(label + ":" + what); }
};

// A quiet behaviour whose hooks do nothing, for counting and scheduling tests.
class Quiet : public platform::Behaviour {
    REALM_BEHAVIOUR(Quiet)
    int value = 0;
};

}  // namespace core_test
