/*
 * Checks that behaviours can be called and read by name, as content does it. callOperation finds
 * an operation on a component, checks the argument against it and either runs it or logs an error
 * and returns false. The last test takes the same route from data: bindings listed under "onPress"
 * in a scene call operations on another object when the control is pressed.
 */
#include <gtest/gtest.h>

#include "platform/core/control_binding.h"
#include "support/temp_content.h"
#include "test_behaviours.h"

using namespace platform;
using core_test::Recorder;

namespace {
class RegistryCalls : public ::testing::Test {
protected:
    void SetUp() override {
        log::silencePrinter();
        content.scene("S", {{{"name", "A"}, {"components", {{{"type", "Recorder"}}}}}});
        engine = content.engine();
        engine->loadScene("S");
        engine->step(1 / 60.0f);
        recorder = engine->findFirst<Recorder>();
    }
    // Members are destroyed in reverse order, so the engine goes before the content it was made
    // from. The recorder is a borrowed pointer to a component in the engine's scene.
    testing_support::TestContent content;
    std::unique_ptr<Engine> engine;
    Recorder* recorder = nullptr;
};
}  // namespace

// Arguments are converted where nothing is lost: the float 20 is accepted as an integer, giving
// 100 + 20 = 120 coins, and the integer 3 is accepted as a float speed.
TEST_F(RegistryCalls, OperationsAreCalledByNameWithTheirArgument) {
    EXPECT_TRUE(callOperation(*recorder, "AddCoin", Argument::ofInt(100)));
    EXPECT_TRUE(callOperation(*recorder, "AddCoin", Argument::ofFloat(20)));  // a whole float fits
    EXPECT_EQ(recorder->coins, 120);
    EXPECT_TRUE(callOperation(*recorder, "SetSpeed", Argument::ofInt(3)));
    EXPECT_FLOAT_EQ(recorder->speed, 3);
    EXPECT_TRUE(callOperation(*recorder, "Toggle", Argument::ofBool(true)));
    EXPECT_TRUE(recorder->flag);
    EXPECT_TRUE(callOperation(*recorder, "Ping", Argument::none()));
    EXPECT_EQ(recorder->pings, 1);
}

TEST_F(RegistryCalls, WrongNamesAndArgumentsAreRefusedWithAnError) {
    struct Case {
        const char* operation;
        Argument argument;
        const char* message;
    };
    const Case cases[] = {
        {"AddCoins", Argument::ofInt(1), "has no operation 'AddCoins'"},
        {"AddCoin", Argument::ofFloat(2.5f), "takes an integer, not float 2.5"},
        {"Toggle", Argument::ofInt(7), "takes a flag"},
        {"Ping", Argument::ofInt(1), "takes no argument"},
    };
    for (const auto& c : cases) {
        // A capture per case keeps the error of one call from satisfying the check of the next.
        LogCapture capture;
        EXPECT_FALSE(callOperation(*recorder, c.operation, c.argument)) << c.operation;
        EXPECT_TRUE(capture.contains(LogLevel::Error, c.message)) << capture.text();
    }
    // A refused call must leave the component untouched, so the counters are still 0 after the
    // four cases.
    EXPECT_EQ(recorder->coins, 0);
    EXPECT_EQ(recorder->pings, 0);
}

TEST_F(RegistryCalls, FieldsAreDescribedForContentAndDumps) {
    const TypeInfo* type = Registry::instance().find("Recorder");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->field("coins")->typeName, "integer");
    EXPECT_EQ(type->field("onPress")->typeName, "list of control binding");
    recorder->coins = 42;
    // Write takes the component through a Behaviour pointer and gives its current value, so it
    // must show the 42 set just above.
    EXPECT_EQ(type->field("coins")->write(static_cast<const Behaviour*>(recorder)), 42);
}

TEST(ControlBindings, AControlCallsItsTargetFromContent) {
    log::silencePrinter();
    testing_support::TestContent content;
    content.scene("S",
                  {{{"name", "Bank"}, {"components", {{{"type", "Recorder"}, {"label", "bank"}}}}},
                   {{"name", "Button"},
                    {"components",
                     {{{"type", "Recorder"},
                       {"onPress",
                        {{{"target", "Bank"}, {"operation", "AddCoin"}, {"argument", 100}},
                         {{"target", "Bank"}, {"operation", "Toggle"}, {"argument", true}}}}}}}}});
    auto engine = content.engine();
    engine->loadScene("S");
    engine->step(1 / 60.0f);
    // One press runs both bindings in the list, and each acts on the component of Bank, not on the
    // button's own.
    engine->find("Button")->getComponent<Recorder>()->Press();
    auto* bank = engine->find("Bank")->getComponent<Recorder>();
    EXPECT_EQ(bank->coins, 100);
    EXPECT_TRUE(bank->flag);
}
