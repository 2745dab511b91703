/*
 * Checks what the engine says about faulty content, and how valid scenes and templates combine.
 * Most tests write a small temporary folder, ask for the errors of a scene or template and look
 * for fragments of text in them. The fragments cover the file, the object path, the component and
 * the field, since content writers depend on these to find the place. The last two tests load
 * scenes for real: one shows that a failed load keeps the current scene, the other follows object
 * references through templates.
 */
#include <gtest/gtest.h>

#include "support/temp_content.h"
#include "test_behaviours.h"

using namespace platform;

namespace {
// Puts one error on each line, so a single search covers the whole list and a failure can print
// all of it.
std::string joined(const std::vector<std::string>& errors) {
    std::string all;
    for (const auto& e : errors)
        all += e + "\n";
    return all;
}
}  // namespace

TEST(ContentErrors, EachKindNamesTheFileAndThePlace) {
    log::silencePrinter();
    struct Case {
        const char* what;
        nlohmann::json objects;
        std::vector<std::string> expected;
    };
    // The operation and path cases refer to this object by name. It has to exist, so that what is
    // wrong there is the operation or the deeper path and not the object.
    const nlohmann::json bank = {{"name", "Bank"}, {"components", {{{"type", "Recorder"}}}}};
    // Takes the fields by value because it adds the type to them. The button sits inside a canvas,
    // so messages must show the full path "Canvas/Button" and not just the name.
    auto withButton = [&](nlohmann::json recorderFields) {
        recorderFields["type"] = "Recorder";
        return nlohmann::json{
            bank,
            {{"name", "Canvas"},
             {"children", {{{"name", "Button"}, {"components", {recorderFields}}}}}}};
    };
    // Two cases are near misses on purpose: "coin" for coins and "AddCoins" for AddCoin. There the
    // message must also list the names that do exist, so the writer can see the right one.
    const Case cases[] = {
        {"unknown type",
         {{{"name", "A"}, {"components", {{{"type", "Kingdom"}}}}}},
         {"scenes/S.json: object 'A', component 'Kingdom': unknown behaviour type 'Kingdom'"}},
        {"unknown field",
         withButton({{"coin", 3}}),
         {"scenes/S.json: object 'Canvas/Button', component 'Recorder', field 'coin': unknown "
          "field",
          "Recorder has: enabled, label, coins"}},
        {"wrong value",
         withButton({{"coins", "many"}}),
         {"object 'Canvas/Button', component 'Recorder', field 'coins': expected an integer, got "
          "the text \"many\""}},
        {"unknown operation",
         withButton({{"onPress", {{{"target", "Bank"}, {"operation", "AddCoins"}}}}}),
         {"object 'Canvas/Button', component 'Recorder', field 'onPress[0]'",
          "no behaviour on 'Bank' has the operation 'AddCoins'", "Recorder: AddCoin"}},
        {"unknown object path",
         withButton({{"other", "Bank/Vault"}}),
         {"object 'Canvas/Button', component 'Recorder', field 'other': no object at the path "
          "'Bank/Vault'"}},
        {"unknown template",
         withButton({{"spawn", "Dragon"}}),
         {"field 'spawn': the template 'Dragon' cannot be used",
          "templates/Dragon.json: cannot be opened"}},
    };
    for (const auto& c : cases) {
        // A new folder and engine for each case, so that the errors of one cannot satisfy the
        // search of another.
        testing_support::TestContent content;
        content.scene("S", c.objects);
        auto engine = content.engine();
        std::string errors = joined(engine->checkScene("S"));
        for (const auto& fragment : c.expected) {
            EXPECT_NE(errors.find(fragment), std::string::npos) << c.what << ":\n" << errors;
        }
    }
}

TEST(ContentErrors, BrokenJsonNamesTheLineAndColumn) {
    log::silencePrinter();
    testing_support::TestContent content;
    // Written as raw text, since a JSON value could not hold the mistake: the comma before the
    // closing brace on the third line.
    content.sceneText("S", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}\n");
    auto engine = content.engine();
    std::string errors = joined(engine->checkScene("S"));
    // The colon after the 3 shows that a column follows; its value is left open.
    EXPECT_NE(errors.find("scenes/S.json:3:"), std::string::npos) << errors;
    EXPECT_NE(errors.find("not valid JSON"), std::string::npos) << errors;
}

TEST(ContentErrors, ABrokenTemplateReportsItsOwnFile) {
    log::silencePrinter();
    testing_support::TestContent content;
    content.templ("Unit",
                  {{"name", "Unit"},
                   {"children", {{{"name", "Body"}, {"components", {{{"type", "Nope"}}}}}}}});
    // The same template is used in two ways: by a spawn field and as the source of a placed
    // object. Both depend on its broken child.
    content.scene(
        "S", {{{"name", "Spawner"}, {"components", {{{"type", "Recorder"}, {"spawn", "Unit"}}}}},
              {{"name", "Placed"}, {"template", "Unit"}}});
    auto engine = content.engine();
    std::string errors = joined(engine->checkTemplate("Unit"));
    EXPECT_NE(
        errors.find(
            "templates/Unit.json: object 'Unit/Body', component 'Nope': unknown behaviour type"),
        std::string::npos)
        << errors;
    std::string sceneErrors = joined(engine->checkScene("S"));
    // An error inside a template is reported with both places: the object in the scene that uses
    // it and the position in the template's own file.
    EXPECT_NE(sceneErrors.find("object 'Placed': in the template 'Unit': "), std::string::npos)
        << sceneErrors;
    EXPECT_NE(sceneErrors.find("templates/Unit.json: object 'Unit/Body'"), std::string::npos)
        << sceneErrors;
}

TEST(ContentErrors, LoadingABrokenSceneLogsAndKeepsTheCurrentOne) {
    log::silencePrinter();
    testing_support::TestContent content;
    // The good scene must be fully loaded first, as it is the one expected to remain.
    content.scene("Good", {{{"name", "A"}, {"components", {{{"type", "Quiet"}}}}}});
    content.scene("Bad", {{{"name", "B"}, {"components", {{{"type", "Missing"}}}}}});
    auto engine = content.engine();
    engine->loadScene("Good");
    engine->step(1 / 60.0f);
    // Begins after the good load, so the messages collected come from the two failing ones.
    LogCapture capture;
    // Two ways to fail: Bad can be read but uses an unknown behaviour type, while Absent has no
    // file. After each, a step gives the engine a chance to switch scenes, and it must not.
    engine->loadScene("Bad");
    engine->step(1 / 60.0f);
    engine->loadScene("Absent");
    engine->step(1 / 60.0f);
    EXPECT_EQ(engine->activeSceneName(), "Good");
    EXPECT_NE(engine->find("A"), nullptr);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "unknown behaviour type 'Missing'"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "cannot load the scene 'Absent'"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "'Good' stays"));
}

TEST(Content, TemplatesResolveTheirOwnPathsAndScenesOverrideFields) {
    log::silencePrinter();
    testing_support::TestContent content;
    // The path "Roof" is meant relative to the template's root. In the scene that object becomes
    // "V1/Roof", and the reference has to follow.
    content.templ("Village",
                  {{"name", "Village"},
                   {"components", {{{"type", "Recorder"}, {"coins", 5}, {"other", "Roof"}}}},
                   {"children", {{{"name", "Roof"}, {"position", {0, 2, 0}}}}}});
    // The scene replaces the name and position, and through "set" one field of one component:
    // coins become 7 in place of 5. The field other is not listed and keeps the template's value.
    content.scene("S", {{{"name", "V1"},
                         {"template", "Village"},
                         {"position", {10, 0, 0}},
                         {"set", {{"Recorder", {{"coins", 7}}}}}}});
    auto engine = content.engine();
    engine->loadScene("S");
    engine->step(1 / 60.0f);
    Object* v1 = engine->find("V1");
    ASSERT_NE(v1, nullptr);
    auto* r = v1->getComponent<core_test::Recorder>();
    EXPECT_EQ(r->coins, 7);
    ASSERT_TRUE(r->other);
    EXPECT_EQ(r->other->path(), "V1/Roof");
    // position() is in world space: the roof's own (0, 2, 0) added to the parent's (10, 0, 0).
    EXPECT_EQ(r->other->transform().position(), (Vec3{10, 2, 0}));
    Object* copy = engine->instantiate("Village", {0, 0, 5}, Quat::fromEuler(0, 90, 0));
    ASSERT_NE(copy, nullptr);
    // The copy must refer to its own roof. Both instances have one, and a reference shared with V1
    // would let a change to one village reach the other.
    EXPECT_EQ(copy->getComponent<core_test::Recorder>()->other.get(), copy->findChild("Roof"));
}
