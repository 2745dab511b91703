#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/core/registry.h"

namespace fs = std::filesystem;

namespace {

// The game's own behaviours, read from their sources: a type added there counts at once, and
// the engine's own components (cameras, renderers, widgets) are not asked for.
std::set<std::string> gameBehaviourTypes() {
    static const char* kSubsystems[] = {"state", "campaign", "battle",   "enemies",
                                        "hero",  "stats",    "frontend", "controls"};
    const std::regex describe(R"(REALM_DESCRIBE\((\w+)\))");
    std::set<std::string> names;
    for (const char* folder : kSubsystems) {
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(REALM_SOURCE_DIR) / folder)) {
            if (entry.path().extension() != ".cpp")
                continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string source = text.str();
            for (std::sregex_iterator m(source.begin(), source.end(), describe), end; m != end; ++m)
                names.insert((*m)[1].str());
        }
    }
    return names;
}

void collectComponentTypes(const nlohmann::json& node, std::set<std::string>& used) {
    if (node.is_object()) {
        if (auto components = node.find("components");
            components != node.end() && components->is_array()) {
            for (const auto& component : *components) {
                if (component.is_object() && component.contains("type") &&
                    component["type"].is_string())
                    used.insert(component["type"].get<std::string>());
            }
        }
        for (const auto& [key, value] : node.items())
            collectComponentTypes(value, used);
    } else if (node.is_array()) {
        for (const auto& value : node)
            collectComponentTypes(value, used);
    }
}

// Every component type on an object of a shipped scene or template.
std::set<std::string> typesOnShippedObjects() {
    std::set<std::string> used;
    for (const char* folder : {"content/scenes", "content/templates"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(REALM_SOURCE_DIR) / folder)) {
            if (entry.path().extension() != ".json")
                continue;
            std::ifstream in(entry.path());
            nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
            EXPECT_FALSE(document.is_discarded()) << entry.path() << " is not valid JSON";
            collectComponentTypes(document, used);
        }
    }
    return used;
}

}  // namespace

// A behaviour that no shipped object carries is one a player can never meet.
TEST(GameContent, EveryGameBehaviourIsPlacedInShippedContent) {
    const std::set<std::string> types = gameBehaviourTypes();
    ASSERT_GT(types.size(), 50u) << "the game's behaviour sources were not found under "
                                 << REALM_SOURCE_DIR;
    const std::set<std::string> used = typesOnShippedObjects();
    std::string unplaced;
    std::string unregistered;
    for (const std::string& name : types) {
        if (!platform::Registry::instance().find(name))
            unregistered += " " + name;
        if (!used.count(name))
            unplaced += " " + name;
    }
    EXPECT_EQ(unregistered, "") << "described in the sources but not registered:" << unregistered;
    EXPECT_EQ(unplaced, "") << "on no object of content/scenes or content/templates:" << unplaced;
}
