#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/json_in_parts.h"
#include "platform/core/json_text.h"

using namespace platform;
using nlohmann::json;

namespace {

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A scene-like text of about `bytes`: panels of widgets, nested a few levels, pretty-printed.
json bigScene(size_t bytes) {
    json objects = json::array();
    for (int panel = 0; objects.dump(1).size() < bytes; ++panel) {
        json children = json::array();
        for (int i = 0; i < 10; ++i)
            children.push_back({{"name", "Button " + std::to_string(i)},
                                {"position", {i, panel, 0.5}},
                                {"components",
                                 {{{"type", "Label"}, {"text", "Täxt \"" + std::to_string(i)}},
                                  {{"type", "Image"}, {"colour", {0.1, 0.2, 0.3, 1}}}}}});
        objects.push_back({{"name", "Panel " + std::to_string(panel)},
                           {"children", {{{"name", "Inner"}, {"children", children}}}}});
    }
    return {{"name", "Big"}, {"description", "a test"}, {"objects", objects}};
}

struct Parsed {
    std::optional<json> value;
    std::string place, problem;
};

Parsed parse(const std::string& text) {
    Parsed p;
    p.value = parseJsonText<json>(text, p.place, p.problem);
    return p;
}

// The library's own verdict on a whole text, in the words parseJsonText uses.
Parsed plainVerdict(const std::string& text) {
    Parsed p;
    try {
        p.value = json::parse(text);
    } catch (const json::parse_error& e) {
        p.place = jsonLineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
        p.problem = jsonLibraryMessage(e);
    }
    return p;
}

}  // namespace

TEST(JsonInParts, EveryShippedFileReadsAsTheLibraryReadsItWhole) {
    int large = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::string(REALM_SOURCE_DIR) + "/content")) {
        if (entry.path().extension() != ".json")
            continue;
        SCOPED_TRACE(entry.path().string());
        std::string text = readText(entry.path());
        Parsed p = parse(text);
        ASSERT_TRUE(p.value) << p.place << ": " << p.problem;
        EXPECT_EQ(*p.value, json::parse(text));
        if (planJsonParts(text, text.size() / 32, kMaxJsonDepth) && text.size() >= 128 * 1024)
            ++large;
    }
    EXPECT_GT(large, 0) << "no shipped file is read in parts";
}

TEST(JsonInParts, ALargeTextIsCutIntoPartsThatGiveTheSameValue) {
    json scene = bigScene(400 * 1024);
    std::string text = scene.dump(1);
    auto plan = planJsonParts(text, text.size() / 32, kMaxJsonDepth);
    ASSERT_TRUE(plan);
    EXPECT_GT(plan->parts.size(), 16u);
    EXPECT_LT(plan->skeleton.size(), text.size() / 4);
    Parsed p = parse(text);
    ASSERT_TRUE(p.value) << p.problem;
    EXPECT_EQ(*p.value, scene);
}

// Texts where parts put back by their paths could differ from the whole: each must read as
// the library reads it whole, a fault with the same place and words.
TEST(JsonInParts, WhereAPathIsAmbiguousOrAPartIsFaultyTheWholeTextDecides) {
    const std::string big = bigScene(300 * 1024).dump(1);
    const std::string body = big.substr(1, big.size() - 2);  // the members, without the braces
    const size_t inner = big.find("\"Inner\"", big.size() / 2);
    ASSERT_NE(inner, std::string::npos);
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"a name written twice on the path", "{" + body + ",\n \"objects\": [1, 2]}"},
        {"a name written twice, the big one last", "{\"objects\": [1, 2],\n" + body + "}"},
        {"a name with an escape", "{\"ob\\u006aects\": 5," + body + "}"},
        {"a fault deep inside a part",
         big.substr(0, inner) + "\"Inner\" :: " + big.substr(inner + 8)},
        {"a trailing comma in a part", big.substr(0, inner) + "\"Inner\", " + big.substr(inner)},
        {"a part cut off", big.substr(0, big.size() - 3)},
        {"text after the value", big + " x"},
        {"a number run into a part",
         [&] {
             size_t panel = big.find('{', big.find("\"objects\""));
             return big.substr(0, panel) + "1" + big.substr(panel);
         }()},
        {"nesting too deep in a part", big.substr(0, inner) +
                                           "\"Inner\": " + std::string(200, '[') +
                                           std::string(200, ']') + ", " + big.substr(inner)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(c.text.size(), 128u * 1024);
        Parsed got = parse(c.text);
        if (std::string(c.what).find("too deep") != std::string::npos) {
            EXPECT_FALSE(got.value);
            EXPECT_NE(got.problem.find("deeper than 128"), std::string::npos) << got.problem;
            continue;
        }
        Parsed expected = plainVerdict(c.text);
        EXPECT_EQ(got.value.has_value(), expected.value.has_value());
        EXPECT_TRUE(got.value == expected.value) << "the values differ";
        EXPECT_EQ(got.place, expected.place);
        EXPECT_EQ(got.problem, expected.problem);
    }
}
