#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/animation/animator.h"
#include "platform/animation/pose_model.h"
#include "platform/core/engine.h"
#include "platform/particles/particle_system.h"
#include "support/temp_content.h"

using namespace platform;

// Counts the animation events it receives.
class HitCounter : public Behaviour {
    REALM_BEHAVIOUR(HitCounter)
public:
    int hits = 0;
    int lastAmount = 0;
    void Hit() { ++hits; }
    void Heal(int amount) { lastAmount = amount; }
};
// The strings registered here are what an event's "operation" field must match. Renaming a method
// alone changes nothing for content, but renaming its string cuts the link to the controllers.
REALM_DESCRIBE(HitCounter) {
    type.operation("Hit", &HitCounter::Hit).operation("Heal", &HitCounter::Heal);
}

namespace {

const std::filesystem::path kContent = std::filesystem::path(REALM_SOURCE_DIR) / "content";

// A file that cannot be opened gives an empty string and no error, so a wrong path shows up later,
// when the written copy is read as a controller.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A content folder with the game's unit controller and one scene holding a unit.
struct UnitScene {
    // Declared before the engine so that it is destroyed after it: members go in reverse order,
    // and the engine is gone before the content folder's object is.
    testing_support::TestContent content;
    std::unique_ptr<Engine> engine;
    Object* unit = nullptr;
    Animator* animator = nullptr;

    explicit UnitScene(nlohmann::json extraComponents = nlohmann::json::array()) {
        log::silencePrinter();
        content.write("animations/footman.json", readFile(kContent / "animations/footman.json"));
        // In nlohmann's brace syntax a list of pairs that each begin with a string becomes an
        // object, and any other list an array. This is therefore an array of three objects;
        // dropping one brace level would change the JSON silently.
        nlohmann::json components = {{{"type", "Animator"}, {"controller", "footman"}},
                                     {{"type", "HitCounter"}},
                                     {{"type", "PoseModel"}, {"weapon", "sword"}}};
        for (const auto& c : extraComponents)
            components.push_back(c);
        content.scene("Battle", {{{"name", "Footman"}, {"components", components}}});
        engine = content.engine();
        engine->loadScene("Battle");
        // One frame runs before the lookups, so game time has already moved by 1/60 s when a test
        // body begins.
        engine->step(1.0f / 60);
        unit = engine->find("Footman");
        animator = unit->getComponent<Animator>();
    }
};

}  // namespace

TEST(Animator, RunsTheUnitControllerAndCallsEventOperations) {
    UnitScene s;
    ASSERT_NE(s.animator, nullptr);
    EXPECT_EQ(s.animator->currentState(), "Idle");
    s.animator->setBool("Attacking", true);
    s.engine->run(0.5);
    EXPECT_EQ(s.animator->currentState(), "Idle");  // nothing happens before the battle starts
    // Attacking is still true from above, so this one flag is enough for the next single frame to
    // enter Attack.
    s.animator->setBool("Start", true);
    s.engine->step(1.0f / 60);
    EXPECT_EQ(s.animator->currentState(), "Attack");
    auto* counter = s.unit->getComponent<HitCounter>();
    s.engine->run(0.9);  // 0.95 of a 1 s attack not yet reached
    EXPECT_EQ(counter->hits, 0);
    s.engine->run(0.1);
    EXPECT_EQ(counter->hits, 1);
    // About 3.0 s of attack have now passed. With the event near 0.95 of each one-second loop, it
    // has fired at about 0.95, 1.95 and 2.95 s, hence three hits.
    s.engine->run(2.0);
    EXPECT_EQ(counter->hits, 3);
    // Normalized time is not wrapped at the end of a loop: its whole part counts finished loops.
    // The frames so far add up to slightly over three.
    EXPECT_GT(s.animator->normalizedTime(), 3.0f);

    // A frozen clock freezes the animation.
    s.engine->clock().setSpeedFactor(0);
    float frozen = s.animator->normalizedTime();
    s.engine->run(0.5);
    // Exact equality is intended: with a speed factor of 0, half a second of running must add
    // nothing to the time.
    EXPECT_EQ(s.animator->normalizedTime(), frozen);
    s.engine->clock().setSpeedFactor(1);

    s.animator->setTrigger("Die");
    s.engine->run(2.0);
    EXPECT_EQ(s.animator->currentState(), "Death");
    // Death does not loop. After 2 s its time rests at exactly 1, unlike Attack, which counted
    // past 3.
    EXPECT_EQ(s.animator->normalizedTime(), 1.0f);
    // The figure beside it has fallen: the head lies near the ground.
    const PoseModel* pose = s.unit->getComponent<PoseModel>();
    int head = pose->rig().findPart("Head");
    EXPECT_LT(pose->parts()[head].position.y, 0.5f);
}

// Switching an object off and on must reset both the current state and the parameters. If Start
// survived, the unit would leave Idle again by itself on the next frame.
TEST(Animator, SwitchingBackOnStartsOverAndEventsWithoutReceiverAreNamed) {
    UnitScene s;
    s.animator->setBool("Start", true);
    s.animator->setBool("run", true);
    s.engine->run(0.3);
    EXPECT_EQ(s.animator->currentState(), "Run");
    s.unit->setActive(false);
    s.unit->setActive(true);
    EXPECT_EQ(s.animator->currentState(), "Idle");
    EXPECT_FALSE(s.animator->getBool("Start"));

    // An object with no behaviour taking "Hit": the first hit names it, once.
    LogCapture capture;
    // The capture above has to exist before the run, since it is what collects the messages. The
    // unit from the scene stays quiet meanwhile: its flags were reset, and it has a HitCounter to
    // take the event.
    auto controller = loadContentController(s.engine->content(), "footman");
    Object& lone = s.engine->createObject("Lone");
    lone.addComponent<Animator>().setController(controller);
    lone.getComponent<Animator>()->setBool("Start", true);
    lone.getComponent<Animator>()->setBool("Attacking", true);
    // Three seconds cover several one-second attacks, so the event fires repeatedly while the log
    // may hold only one line about it. Without that limit a looping attack would fill the log.
    s.engine->run(3.0);
    EXPECT_EQ(capture.count("Animation event 'Hit'"), 1) << capture.text();
    EXPECT_TRUE(capture.contains(LogLevel::Error, "no behaviour on 'Lone' has that operation"));
}

// One check must report both objects: A names a controller that exists but is inconsistent, B one
// that has no file. The first failure must not end the check.
TEST(Animator, BrokenOrMissingControllerIsAContentError) {
    log::silencePrinter();
    testing_support::TestContent content;
    // Idle is the only state defined, so transition 0 points at a state that does not exist. The
    // indices in the messages count from zero.
    content.write("animations/broken.json",
                  R"({"states": [{"name": "Idle", "length": 1}],
                      "transitions": [{"from": "Idle", "to": "Walk", "exitTime": 1}]})");
    content.scene(
        "S", {{{"name", "A"}, {"components", {{{"type", "Animator"}, {"controller", "broken"}}}}},
              {{"name", "B"}, {"components", {{{"type", "Animator"}, {"controller", "absent"}}}}}});
    auto engine = content.engine();
    std::string errors;
    for (const auto& e : engine->checkScene("S"))
        errors += e + "\n";
    // The message has to give two places: the scene field that names the controller, and further
    // below the position inside the controller file itself.
    EXPECT_NE(errors.find("object 'A', component 'Animator', field 'controller'"),
              std::string::npos)
        << errors;
    EXPECT_NE(
        errors.find("animations/broken.json: transition 0: field \"to\": no state named \"Walk\""),
        std::string::npos)
        << errors;
    EXPECT_NE(errors.find("animations/absent.json: no such animation controller"),
              std::string::npos)
        << errors;
}

TEST(Animator, EventArgumentsReachTheOperation) {
    log::silencePrinter();
    testing_support::TestContent content;
    content.write("animations/healer.json",
                  R"({"states": [{"name": "Cast", "length": 0.5,
                      "events": [{"time": 0.5, "operation": "Heal", "argument": 7}]}]})");
    content.scene(
        "S", {{{"name", "Healer"},
               {"components",
                {{{"type", "Animator"}, {"controller", "healer"}}, {{"type", "HitCounter"}}}}}});
    auto engine = content.engine();
    engine->loadScene("S");
    // The run is as long as the state, 0.5 s, so the event is reached. lastAmount starts at 0,
    // which means a 7 can only come from a call to Heal with the event's argument.
    engine->run(0.5);
    EXPECT_EQ(engine->find("Healer")->getComponent<HitCounter>()->lastAmount, 7);
}

TEST(GameControllers, EveryControllerReadsAndUnitsShareTheirShape) {
    for (const auto& entry : std::filesystem::directory_iterator(kContent / "animations")) {
        SCOPED_TRACE(entry.path().string());
        auto c = loadAnimationController(entry.path());
        if (entry.path().stem() == "hero") {
            ASSERT_GE(c->findParameter("Speed"), 0);
            EXPECT_EQ(c->parameters[c->findParameter("Speed")].type, AnimationParameterType::Float);
            AnimationStateMachine m(c);
            m.setFloat("Speed", 3);
            m.advance(0.5f);
            EXPECT_EQ(m.currentState(), "Run");
            continue;
        }
        if (entry.path().stem() == "map_hero") {
            AnimationStateMachine m(c);
            m.setBool("run", true);
            m.advance(0.5f);
            EXPECT_EQ(m.currentState(), "Run");
            m.play("Magic");
            m.advance(1.5f);
            EXPECT_EQ(m.currentState(), "Idle") << "a spell plays once and the hero stands again";
            continue;
        }
        if (entry.path().stem() == "ambush_archer") {
            AnimationStateMachine m(c);
            m.play("Attack");
            m.advance(1.0f);
            EXPECT_EQ(m.currentState(), "Attack") << "a strike played from code is seen through";
            m.advance(0.7f);
            EXPECT_EQ(m.currentState(), "Idle");
            continue;
        }
        if (entry.path().stem() == "march") {
            AnimationStateMachine m(c);
            m.advance(0.5f);
            EXPECT_EQ(m.currentState(), "Run") << "a marching column walks from the start";
            continue;
        }
        if (entry.path().stem() == "axis_hero") {
            // The alternative controllers' hero: forward, strafing and backwards move it.
            struct Case {
                const char* parameter;
                float value;
                const char* state;
            };
            for (Case k : {Case{"speed", 1, "Run"}, Case{"strafe", -1, "Run"},
                           Case{"speed", -1, "Walk back"}, Case{"speed", 0.05f, "Idle"}}) {
                AnimationStateMachine m(c);
                m.setFloat(k.parameter, k.value);
                m.advance(0.5f);
                EXPECT_EQ(m.currentState(), k.state) << k.parameter << " " << k.value;
            }
            AnimationStateMachine m(c);
            m.setBool("run", true);
            m.advance(0.5f);
            EXPECT_EQ(m.currentState(), "Run");
            m.play("Magic");
            for (int i = 0; i < 120; ++i)
                m.advance(1.0f / 60);
            EXPECT_EQ(m.currentState(), "Run") << "a spell plays once, then the run goes on";
            continue;
        }
        for (const char* state : {"Idle", "Run", "Attack", "Death"}) {
            EXPECT_GE(c->layers[0].findState(state), 0) << state;
        }
        for (const char* flag : {"Attacking", "Start", "run"}) {
            ASSERT_GE(c->findParameter(flag), 0) << flag;
            EXPECT_EQ(c->parameters[c->findParameter(flag)].type, AnimationParameterType::Bool);
        }
        ASSERT_GE(c->findParameter("Die"), 0);
        const AnimationState& attack = c->layers[0].states[c->layers[0].findState("Attack")];
        ASSERT_EQ(attack.events.size(), 1u);
        EXPECT_NEAR(attack.events[0].time, 0.95, 0.03);
    }
}

TEST(ParticleSystemBehaviour, PlaysOnAwakeStopsAndClearsWhenSwitchedOff) {
    log::silencePrinter();
    testing_support::TestContent content;
    content.scene("S", {{{"name", "Sparks"},
                         {"position", {0, 2, 0}},
                         {"components",
                          {{{"type", "ParticleSystem"},
                            {"emissionRate", 40},
                            {"lifetime", {0.2, 0.4}},
                            {"gravity", {0, -9.8, 0}},
                            {"bursts", {{{"time", 0}, {"count", 5}}}},
                            {"colourOverLife",
                             {{{"time", 0}, {"colour", "#ffcc00"}},
                              {{"time", 1}, {"colour", {1, 0, 0, 0}}}}}}}}}});
    auto engine = content.engine(7);
    engine->loadScene("S");
    engine->run(0.5);
    Object* sparks = engine->find("Sparks");
    auto* ps = sparks->getComponent<ParticleSystem>();
    EXPECT_TRUE(ps->isEmitting());
    ASSERT_FALSE(ps->particles().empty());
    // The tolerance allows heights from 0 to 4. Gravity takes little of that: in the longest life
    // of 0.4 s a particle falls 0.5 * 9.8 * 0.16, about 0.78.
    EXPECT_NEAR(ps->particles().front().position.y, 2, 2);

    ps->stop();
    // Slightly longer than the longest lifetime of 0.4 s, so even a particle born just before
    // stop() is gone.
    engine->run(0.45);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->particles().empty());

    ps->play();
    engine->run(0.2);
    EXPECT_FALSE(ps->particles().empty());
    // Switching off clears the particles at once, with no step in between, whereas stop() lets
    // them live out their time.
    sparks->setActive(false);
    EXPECT_TRUE(ps->particles().empty());
    EXPECT_FALSE(ps->isPlaying());
    sparks->setActive(true);  // switched on again: plays on awake
    EXPECT_TRUE(ps->isEmitting());

    // The same engine seed gives the same particles.
    auto a = content.engine(11);
    auto b = content.engine(11);
    for (auto* e : {a.get(), b.get()}) {
        e->loadScene("S");
        e->run(0.5);
    }
    // Positions are compared exactly, which works only because both engines had the same seed,
    // load and run. The size check is fatal since the loop indexes both lists.
    const auto& pa = a->find("Sparks")->getComponent<ParticleSystem>()->particles();
    const auto& pb = b->find("Sparks")->getComponent<ParticleSystem>()->particles();
    ASSERT_EQ(pa.size(), pb.size());
    for (size_t i = 0; i < pa.size(); ++i)
        EXPECT_EQ(pa[i].position, pb[i].position);
}
