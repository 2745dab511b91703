#include <gtest/gtest.h>

#include "support/temp_content.h"
#include "test_behaviours.h"

using namespace platform;
using core_test::journal;

namespace hooks_test {

// A base the registry never sees, with a frame hook its registered types inherit.
class Ticking : public Behaviour {
public:
    void onFrame() override { journal().push_back(name() + ":frame"); }
};

class InheritsTicking : public Ticking {
    REALM_BEHAVIOUR(InheritsTicking)
};
REALM_DESCRIBE(InheritsTicking) {}

// Runs the interface pass from inside the frame pass, after making a behaviour more.
class RunsInterfacePass : public Behaviour {
    REALM_BEHAVIOUR(RunsInterfacePass)
    void onFrame() override {
        if (!object().getComponent<core_test::Quiet>())
            object().addComponent<core_test::Quiet>();
        journal().push_back(name() + ":frame");
        engine().runInterfacePass();
    }
};
REALM_DESCRIBE(RunsInterfacePass) {}

class Drawn : public Behaviour {
    REALM_BEHAVIOUR(Drawn)
    void onInterface() override { journal().push_back(name() + ":interface"); }
};
REALM_DESCRIBE(Drawn) {}

}  // namespace hooks_test

TEST(FrameHooks, TypesAreCalledForTheHooksTheyOrTheirBasesOverride) {
    using hooks_test::InheritsTicking;
    EXPECT_EQ(overriddenFrameHooks<InheritsTicking>(), frameHookBit(FrameHook::Frame));
    EXPECT_EQ(overriddenFrameHooks<core_test::Quiet>(), 0u);
    EXPECT_EQ(overriddenFrameHooks<core_test::Recorder>(), frameHookBit(FrameHook::PhysicsStep) |
                                                               frameHookBit(FrameHook::Frame) |
                                                               frameHookBit(FrameHook::AfterFrame));

    log::silencePrinter();
    testing_support::TestContent content;
    content.scene("S", {{{"name", "Tick"}, {"components", {{{"type", "InheritsTicking"}}}}},
                        {{"name", "Caller"}, {"components", {{{"type", "RunsInterfacePass"}}}}},
                        {{"name", "Panel"}, {"components", {{{"type", "Drawn"}}}}},
                        {{"name", "Late"}, {"components", {{{"type", "InheritsTicking"}}}}}});
    auto engine = content.engine();
    engine->loadScene("S");
    journal().clear();
    engine->step(1.0f / 60);
    engine->step(1.0f / 60);
    // The pass run from inside the frame pass reaches every behaviour, and the frame pass goes
    // on over the rest of its own list afterwards, frame after frame.
    const std::vector<std::string> frame{"Tick:frame", "Caller:frame", "Panel:interface",
                                         "Late:frame"};
    std::vector<std::string> twice = frame;
    twice.insert(twice.end(), frame.begin(), frame.end());
    EXPECT_EQ(journal(), twice);
}
