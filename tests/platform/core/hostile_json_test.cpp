/*
 * Feeds malformed, oversized and wrongly typed JSON to the parser, the scene checks and the
 * content validation, and expects readable errors in place of exceptions or crashes. Raw text goes
 * in through parseJsonText, or is written as a scene file and read by checkScene or
 * validateContent. Errors come back as lists of texts, which are joined and searched for the
 * expected fragment. One test takes a valid scene instead, to show that a reference between
 * components is filled in after loading.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/core/content_checks.h"
#include "platform/core/json_text.h"
#include "support/temp_content.h"
#include "test_behaviours.h"

using namespace platform;

namespace {
// Ends each error with a newline, so a search for a one-line fragment cannot match across two
// neighbouring errors. An empty list gives an empty text, in which the searches below fail.
std::string joined(const std::vector<std::string>& errors) {
    std::string all;
    for (const auto& e : errors)
        all += e + "\n";
    return all;
}
}  // namespace

TEST(HostileJson, ParsingRefusesWhatTheLibraryWouldThrowOrRecurseOn) {
    // Place and problem are fragments looked up in the parser's answers, not full messages, so the
    // surrogate case can leave out its column. Columns count from 1: in the second case the
    // closing brace is the seventh character. The number that overflows is reported at its last
    // digit, column 6 after one leading space.
    struct Case {
        std::string text;
        std::string place;
        std::string problem;
    } cases[] = {
        {"[1,\n 1e400]", "line 2, column 6", "number overflow"},
        {"{\"a\": }", "line 1, column 7", "unexpected '}'"},
        {std::string(60000, '[') + std::string(60000, ']'), "line 1, column 129",
         "deeper than 128"},
        {"\"\\ud800\"", "line 1", "surrogate"},
    };
    for (const Case& c : cases) {
        std::string place, problem;
        // The time limit catches a parser that does refuse the 120000 brackets but takes far too
        // long about it. They should be refused at bracket 129, long before the end of the text.
        auto start = std::chrono::steady_clock::now();
        // Only the first 20 characters are printed on failure, since one case is 120000 characters
        // long.
        EXPECT_FALSE(parseJsonText<nlohmann::json>(c.text, place, problem)) << c.text.substr(0, 20);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_NE(place.find(c.place), std::string::npos) << place;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
    std::string place, problem;
    // Exactly the permitted depth must still parse; together with the refusal at column 129 this
    // fixes the limit from both sides.
    std::string deepest = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    EXPECT_TRUE(parseJsonText<nlohmann::json>(deepest, place, problem)) << problem;
}

// Numbers are refused at two stages. 1e400 does not fit a double and fails in the parser, while
// 1e39 and -3.5e38 are valid doubles beyond the float limit of about 3.4e38, so they fail only
// when a field is read. That is why the first gives a general overflow and the others speak of the
// field or value they were meant for.
TEST(HostileJson, NumbersOutOfRangeAndWrongTypesInASceneAreErrorsNotAborts) {
    log::silencePrinter();
    struct Case {
        const char* what;
        std::string sceneText;
        std::string expected;
    } cases[] = {
        {"a float field past the float range",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "speed": 1e39}]}]})",
         "field 'speed': the number 1e+39 is too large for a float"},
        {"a number past the double range",
         R"({"objects": [{"name": "A", "position": [0, 1e400, 0]}]})", "number overflow"},
        {"an integer past 32 bits given as a float",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "coins": 1e30}]}]})",
         "does not fit in 32 bits"},
        {"a position past the float range",
         R"({"objects": [{"name": "A", "position": [0, -3.5e38, 0]}]})",
         "expected [x, y, z] of float numbers"},
        {"a binding's component of the wrong type",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "onPress":
            [{"target": "A", "operation": "Ping", "component": 5}]}]}]})",
         "\"component\" must be a type name in quotes, got the number 5"},
        {"a binding's argument past the float range",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "onPress":
            [{"target": "A", "operation": "SetSpeed", "argument": 1e39}]}]}]})",
         "too large for a float"},
        {"a component reference that is not a path",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "partner": 5}]}]})",
         "field 'partner': expected the path of an object, got the number 5"},
        {"a component reference to nothing",
         R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "partner": "B"}]}]})",
         "field 'partner': no object at the path 'B'"},
    };
    // Content and engine are built anew for each case, so an error can come only from the scene
    // text of that case.
    for (const Case& c : cases) {
        testing_support::TestContent content;
        content.sceneText("S", c.sceneText);
        auto engine = content.engine();
        std::string errors = joined(engine->checkScene("S"));
        EXPECT_NE(errors.find(c.expected), std::string::npos) << c.what << ":\n" << errors;
        // The file must be named as well, whether the error came from the parser or from reading a
        // field.
        EXPECT_NE(errors.find("scenes/S.json"), std::string::npos) << c.what << ":\n" << errors;
    }
}

// A stands before B in the scene, so its "partner" names an object that comes later and can be
// linked only once B exists.
TEST(HostileJson, AComponentReferenceResolvesAfterTheReadingFunctionHasReturned) {
    // The deferred step once wrote through a handle local to the field reader.
    log::silencePrinter();
    testing_support::TestContent content;
    content.scene("S", {{{"name", "A"}, {"components", {{{"type", "Recorder"}, {"partner", "B"}}}}},
                        {{"name", "B"}, {"components", {{{"type", "Recorder"}, {"label", "b"}}}}}});
    content.setScenes({"S"});
    auto engine = content.engine();
    engine->loadScene("S");
    engine->step(1.0f / 60);
    auto* a = engine->find("A")->getComponent<core_test::Recorder>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->partner.get(), nullptr);
    // Reading the label through the handle shows that it leads to B's own component, not merely
    // that it is set.
    EXPECT_EQ(a->partner->label, "b");
}

// The object with the number 5 as its name is reported as '(unnamed)', and its child's bad label
// is reported too. Validation therefore goes on into the children after the parent's name and
// component type have failed.
TEST(HostileJson, ValidatingContentSurvivesNamesAndTypesThatAreNotTexts) {
    log::silencePrinter();
    testing_support::TestContent content;
    content.sceneText("S", R"({"objects": [{"name": 5, "components": [{"type": 1}],
        "children": [{"name": "C", "components": [{"type": "Recorder", "label": 2}]}]}]})");
    auto engine = content.engine();
    std::string errors = joined(validateContent(*engine));
    EXPECT_NE(errors.find("scenes/S.json: object '(unnamed)'"), std::string::npos) << errors;
    EXPECT_NE(errors.find("field 'label': expected a text in quotes"), std::string::npos)
        << errors;
}

// No scene is written here, so both files have to be found without a scene that uses them. The
// sound holds just the four letters that open a RIFF file, with no size or data after them. Both
// errors are expected from one call, so the first failure must not end the validation.
TEST(HostileJson, ValidatingContentDecodesEverySpriteAndSound) {
    log::silencePrinter();
    testing_support::TestContent content;
    content.write("sprites/Broken.png", "not a picture");
    content.write("sounds/Broken.wav", "RIFF");
    auto engine = content.engine();
    std::string errors = joined(validateContent(*engine));
    EXPECT_NE(errors.find("sprites/Broken.png: the sprite does not decode"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("Broken.wav"), std::string::npos) << errors;
}
