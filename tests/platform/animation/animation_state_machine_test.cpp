/*
 * Checks the animation state machine and the parser for its controllers, using controllers written
 * as JSON text in the tests. controllerFrom parses such a text and the machine is built on the
 * result. Tests set parameters, call advance with a time step, and compare the events it returns
 * and the state and normalized time it leaves behind. Parameters take effect in the next advance,
 * which may pass several markers or cross into another state within one step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/animation/animation_state_machine.h"
#include "platform/core/log.h"

using namespace platform;

namespace {

std::shared_ptr<const AnimationController> controllerFrom(const std::string& text) {
    return std::make_shared<const AnimationController>(
        parseAnimationControllerText(text, "unit", "content/animations/unit.json"));
}

// time is pasted in as a bare JSON number and is a fraction of the length, so 0.95 in a 0.5 s loop
// means 0.475 s. to_string keeps six decimals, so 19 / 60 reaches the parser as 0.316667.
std::string loopWithHitAt(double length, const char* time = "0.95") {
    return R"({"states": [{"name": "Swing", "length": )" + std::to_string(length) +
           R"(, "events": [{"time": )" + time + R"(, "operation": "Hit"}]}]})";
}

// The battle units' shape: idle, run on a bool, attack on a bool, death on a trigger.
const char* kUnit = R"({
  "parameters": [
    {"name": "Attacking", "type": "bool"},
    {"name": "run", "type": "bool"},
    {"name": "Die", "type": "trigger"}
  ],
  "states": [
    {"name": "Idle", "length": 1.0},
    {"name": "Run", "length": 0.6},
    {"name": "Attack", "length": 1.0, "loop": false,
     "events": [{"time": 0.95, "operation": "Strike", "argument": 12}]},
    {"name": "Death", "length": 1.5, "loop": false}
  ],
  "transitions": [
    {"from": "any", "to": "Death", "conditions": [{"parameter": "Die"}]},
    {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attacking", "equals": true}]},
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "run", "equals": true}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "run", "equals": false}]},
    {"from": "Attack", "to": "Idle", "exitTime": 1.0}
  ]
})";

}  // namespace

TEST(AnimationStateMachine, MarkerFiresExactlyOncePerLoop) {
    struct Case {
        double length;
        float dt;
    };
    // Steps that land on the marker or the loop end exactly, and steps that never do.
    const Case cases[] = {{1.0, 1.0f / 60},       {0.7, 1.0f / 60}, {20.0 / 60, 1.0f / 60},
                          {19.0 / 60, 1.0f / 60}, {1.0, 0.05f},     {2.0, 0.1f},
                          {1.0, 0.95f},           {0.5, 0.25f},     {0.3, 0.7f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length) + " dt " + std::to_string(c.dt));
        AnimationStateMachine m(controllerFrom(loopWithHitAt(c.length)));
        int hits = 0;
        for (int frame = 0; frame < 1000; ++frame) {
            for (const auto& e : m.advance(c.dt)) {
                EXPECT_EQ(e.operation, "Hit");
                ++hits;
            }
        }
        double loops = 1000 * static_cast<double>(c.dt) / c.length;
        // In a looping state normalizedTime keeps counting past 1, up to about 2333.3 for 0.7 s
        // steps through a 0.3 s loop. The tolerance grows with the loop count to allow for
        // rounding.
        EXPECT_NEAR(m.normalizedTime(), loops, 1e-3 * loops);
        // Hit n falls at n - 1 + 0.95 loops. For length 1 and dt 1 / 60, 16.67 loops give
        // floor(15.72) + 1 = 16, because the 17th marker at 16.95 is not reached.
        EXPECT_EQ(hits, static_cast<int>(std::floor(loops - 0.95)) + 1);
    }
}

TEST(AnimationStateMachine, MarkerAtZeroFiresOnEntryAndEachLoopStart) {
    AnimationStateMachine m(controllerFrom(loopWithHitAt(0.5, "0")));
    EXPECT_EQ(m.advance(0.25f).size(), 1u);  // the start of the first loop
    EXPECT_EQ(m.advance(0.25f).size(), 1u);  // lands exactly on the second loop's start
    EXPECT_EQ(m.advance(0.1f).size(), 0u);
    // This step goes from 0.6 s to 1.6 s and passes the loop starts at 1.0 and 1.5.
    EXPECT_EQ(m.advance(1.0f).size(), 2u);
    m.play("Swing");
    EXPECT_EQ(m.advance(0.1f).size(), 1u);
}

TEST(AnimationStateMachine, EventsOfOneLongAdvanceComeInTimeOrder) {
    AnimationStateMachine m(controllerFrom(R"({"states": [{"name": "Walk", "length": 1,
        "events": [{"time": 0.75, "operation": "Right"}, {"time": 0.25, "operation": "Left",
                    "argument": 2.5}]}]})"));
    // The events are declared with the later one first. 2.6 s passes 0.25, 0.75, 1.25, 1.75 and
    // 2.25 and stops before 2.75, which makes five.
    auto events = m.advance(2.6f);
    ASSERT_EQ(events.size(), 5u);
    const char* order[] = {"Left", "Right", "Left", "Right", "Left"};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].operation, order[i]);
        if (i > 0) {
            EXPECT_GT(events[i].atSeconds, events[i - 1].atSeconds);
        }
    }
    EXPECT_NEAR(events[0].atSeconds, 0.25, 1e-6);
    EXPECT_EQ(std::get<double>(events[0].argument), 2.5);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(events[1].argument));
}

TEST(AnimationStateMachine, BoolAndTriggerDriveTransitions) {
    AnimationStateMachine m(controllerFrom(kUnit));
    EXPECT_EQ(m.currentState(), "Idle");
    m.setBool("run", true);
    m.advance(0.1f);
    EXPECT_EQ(m.currentState(), "Run");
    EXPECT_NEAR(m.normalizedTime(), 0.1 / 0.6, 1e-5);  // the whole step went to the new state
    m.setBool("run", false);
    m.advance(0.1f);
    EXPECT_EQ(m.currentState(), "Idle");

    m.setTrigger("Die");
    EXPECT_TRUE(m.isTriggerSet("Die"));
    m.advance(0.1f);
    EXPECT_EQ(m.currentState(), "Death");
    EXPECT_FALSE(m.isTriggerSet("Die"));  // consumed by the transition it fired
    m.advance(0.5f);
    EXPECT_NEAR(m.normalizedTime(), 0.6 / 1.5, 1e-5);  // no restart: it does not re-enter itself

    // A trigger no transition can use yet waits until one can.
    m.play("Attack");
    // Death can be entered from any state, so this trigger would fire in the next advance;
    // resetting it first withdraws it and the attack goes on.
    m.setTrigger("Die");
    m.resetTrigger("Die");
    m.advance(0.1f);
    EXPECT_EQ(m.currentState(), "Attack");
}

TEST(AnimationStateMachine, ExitTimeSplitsTheStepAndFiresTheMarkerFirst) {
    AnimationStateMachine m(controllerFrom(kUnit));
    m.setBool("Attacking", true);
    m.advance(0.3f);
    // Cleared so that Idle, once reached again, does not start another attack with the rest of the
    // step.
    m.setBool("Attacking", false);
    EXPECT_EQ(m.currentState(), "Attack");
    m.advance(0.3f);
    m.advance(0.3f);
    auto events = m.advance(0.3f);  // 1.2 s in a 1 s attack
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].operation, "Strike");
    EXPECT_EQ(std::get<double>(events[0].argument), 12);
    // Event times count from the start of the advance. The attack stood at 0.9 s, so the marker at
    // 0.95 comes 0.05 s in, the exit at 1.0 comes 0.1 s in, and the remaining 0.2 s plays in Idle.
    EXPECT_NEAR(events[0].atSeconds, 0.05, 1e-5);
    EXPECT_EQ(m.currentState(), "Idle");
    EXPECT_NEAR(m.normalizedTime(), 0.2, 1e-5);
}

TEST(AnimationStateMachine, NonLoopingStateClampsAtOne) {
    AnimationStateMachine m(controllerFrom(kUnit));
    m.play("Death");
    m.advance(1.0f);
    EXPECT_NEAR(m.normalizedTime(), 1 / 1.5, 1e-6);
    // No transition leads from Death to another state, so ten more seconds in a 1.5 s state must
    // leave the time at exactly 1 instead of wrapping.
    for (int i = 0; i < 10; ++i)
        m.advance(1.0f);
    EXPECT_EQ(m.normalizedTime(), 1.0f);
    EXPECT_EQ(m.currentState(), "Death");
}

TEST(AnimationStateMachine, FloatAndIntConditionsAndCrossFade) {
    AnimationStateMachine m(controllerFrom(R"({
      "parameters": [{"name": "Speed", "type": "float"}, {"name": "Stance", "type": "int", "default": 2}],
      "states": [{"name": "Idle", "length": 1}, {"name": "Run", "length": 0.5}, {"name": "Guard", "length": 1}],
      "transitions": [
        {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "greater": 0.1}], "duration": 0.2},
        {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Speed", "less": 0.1}]},
        {"from": "Idle", "to": "Guard", "conditions": [{"parameter": "Stance", "equals": 3}]}
      ]})"));
    EXPECT_EQ(m.getInt("Stance"), 2);
    // Widened to double, 0.1f is slightly above 0.1, so the condition must not compare the two as
    // plain doubles.
    m.setFloat("Speed", 0.1f);  // not above the threshold
    m.advance(0.1f);
    EXPECT_EQ(m.currentState(), "Idle");
    m.setFloat("Speed", 2.0f);
    m.advance(0.1f);
    // During the fade currentState stays the old state and nextState names the new one. 0.1 of the
    // 0.2 duration gives a progress of 0.5.
    EXPECT_TRUE(m.inTransition());
    EXPECT_EQ(m.currentState(), "Idle");
    EXPECT_EQ(m.nextState(), "Run");
    EXPECT_NEAR(m.transitionProgress(), 0.5, 1e-5);
    m.advance(0.15f);
    EXPECT_FALSE(m.inTransition());
    EXPECT_EQ(m.currentState(), "Run");
    // The clock of Run starts with the fade and not at its end: 0.1 + 0.15 = 0.25 s of its 0.5 s
    // length.
    EXPECT_NEAR(m.normalizedTime(), 0.25 / 0.5, 1e-5);

    m.setFloat("Speed", 0);
    m.setInt("Stance", 3);
    // Run has no transition to Guard, so the machine has to pass through Idle, and two advances
    // leave room for both changes. Speed 0 keeps Idle from going back to Run.
    m.advance(0.1f);
    m.advance(0.1f);
    EXPECT_EQ(m.currentState(), "Guard");
}

TEST(AnimationStateMachine, UnknownOrMistypedParameterWarnsOnceNamingIt) {
    LogCapture capture;
    AnimationStateMachine m(controllerFrom(kUnit));
    m.setBool("Atacking", true);
    m.setBool("Atacking", true);
    // This name is declared, but with another type, so the message must name both types.
    m.setFloat("Attacking", 1);
    EXPECT_EQ(capture.count("\"Atacking\""), 1);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "controller \"unit\""));
    EXPECT_TRUE(capture.contains("\"Attacking\" as a bool, not a float"));
    EXPECT_FALSE(m.play("Dance"));
    EXPECT_TRUE(capture.contains("no state \"Dance\""));
    EXPECT_EQ(m.currentState(), "Idle");
}

TEST(AnimationStateMachine, BrokenControllersNameFileAndPlace) {
    struct Case {
        const char* text;
        const char* place;
    };
    // place is the part of the message that leads to the fault, such as an index, a name or a
    // field. A repeated name is reported at the second state, index 1.
    const Case cases[] = {
        {R"({"states": [{"name": "Idle"}]})", "state 0 (\"Idle\"): field \"length\" is missing"},
        {R"({"states": [{"name": "Idle", "length": 0}]})", "field \"length\" must be"},
        {R"({"states": [{"name": "Idle", "lenght": 1}]})", "state 0: unknown field \"lenght\""},
        {R"({"states": [{"name": "A", "length": 1}, {"name": "A", "length": 1}]})",
         "state 1: the name \"A\" is used twice"},
        {R"({"states": [{"name": "A", "length": 1}],
            "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
         "transition 0: field \"to\": no state named \"B\""},
        {R"({"states": [{"name": "A", "length": 1}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Go"}]}]})",
         "transition 0, condition 0: parameter \"Go\" is not declared"},
        {R"({"parameters": [{"name": "S", "type": "float"}], "states": [{"name": "A", "length": 1}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "S", "equals": 1}]}]})",
         "a float is compared with greater or less"},
        {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 1.5, "operation": "X"}]}]})",
         "state 0 (\"A\"), event 0: field \"time\""},
        {R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "A", "to": "A"}]})",
         "transition 0: needs conditions"},
        {R"({"layers": [{"name": "Upper", "states": []}]})",
         "layer 0 (\"Upper\"): field \"states\""},
        {R"({"parameters": [{"name": "P", "type": "vector"}], "states": []})",
         "parameter 0 (\"P\")"},
        {R"({"states": [ {"name": "A", "length": 1}, ]})", "not valid JSON at line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parseAnimationControllerText(c.text, "unit", "content/animations/unit.json");
            // Reached only when the parser returns without throwing. The failure is not fatal, so
            // the remaining cases still run.
            ADD_FAILURE() << "accepted a broken controller";
        } catch (const AnimationControllerError& e) {
            std::string message = e.what();
            // rfind with position 0 can match only at the start, so this requires the message to
            // open with the path.
            EXPECT_EQ(message.rfind("content/animations/unit.json: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.place), std::string::npos) << message;
        }
    }
    // A file that does not exist must raise the same error type as bad content, so one handler
    // covers both.
    EXPECT_THROW(loadAnimationController("content/animations/no_such_controller.json"),
                 AnimationControllerError);
}
