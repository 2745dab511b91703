#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

json readContent(const std::string& path) {
    std::ifstream in(std::string(REALM_SOURCE_DIR) + "/content/" + path);
    EXPECT_TRUE(in.good()) << "content/" << path << " is missing";
    return in ? json::parse(in) : json::object();
}

// The lands of each kingdom by EnemyTip: the scenes its battles are fought in, and how the
// names of its units begin.
struct Lands {
    const char* kingdom;
    std::vector<std::string> scenes;
    std::string units;
};
const std::map<int, Lands> kLands = {
    {0, {"North", {"Frozen field"}, "North "}},
    {1, {"Undead lands", {"Undead marsh"}, "Skeleton"}},
    {2, {"Orcs", {"Orc badlands"}, "Orc "}},
    {3, {"Elves", {"Elven woods"}, "Elf "}},
    {4, {"Rebels", {"Green valley", "Stone ford"}, "Rebel "}},
};

struct Marker {
    std::string name;
    std::string kind;
    int level;
    int tip;  // -1: a marker whose kingdom the map does not name (an offer)
    int seat;
};

// A component of an object as the scene makes it: the template's, with the scene's "set".
json component(const json& object, const std::string& type) {
    json found;
    if (object.contains("template")) {
        json t = readContent("templates/" + object["template"].get<std::string>() + ".json");
        for (const auto& c : t.value("components", json::array()))
            if (c["type"] == type)
                found = c;
    }
    for (const auto& c : object.value("components", json::array()))
        if (c["type"] == type)
            found = c;
    if (object.contains("set") && object["set"].contains(type)) {
        if (found.is_null())
            found = json::object();
        found.update(object["set"][type]);
    }
    return found;
}

void collect(const json& object, std::vector<Marker>& out) {
    const std::string name = object.value("name", "");
    if (json p = component(object, "KingdoomPointSeeder"); !p.is_null() && p.value("Team", 0) == 0)
        out.push_back(
            {name, "point", p.value("Level", 0), p.value("EnemyTip", 0), p.value("EnemyMain", 0)});
    if (json c = component(object, "CampBattle"); !c.is_null())
        out.push_back({name, "camp", c.value("Level", 0), c.value("EnemyTip", 0), 0});
    if (json a = component(object, "DamageManagerEnemy"); !a.is_null())
        out.push_back({name, "army", a.value("Level", 0), a.value("EnemyTip", 0), 0});
    for (const auto& c : object.value("components", json::array()))
        for (const auto& click : c.value("onClick", json::array()))
            if (click.value("operation", "") == "openLevel")
                out.push_back({name, "offer", click.value("argument", -1), -1, 0});
    for (const auto& child : object.value("children", json::array()))
        collect(child, out);
}

}  // namespace

// Every battle the campaign map opens is in the level list and fought in the scene of the lands
// where its marker stands, with that kingdom's units; each seat fights its kingdom's hardest.
TEST(CampaignLevels, EveryMarkerFightsInItsKingdomsLandsAndEachSeatIsTheHardest) {
    const json levels = readContent("resources/Level data.json")["levels"];
    std::vector<Marker> markers;
    const json map = readContent("scenes/Campaing.json");
    for (const auto& object : map["objects"])
        collect(object, markers);
    // The marching columns of the invasions come onto the map from their templates.
    for (const char* kingdom : {"Rebels", "North", "Elves", "Orcs"}) {
        json column = readContent(std::string("templates/Invasion column ") + kingdom + ".json");
        collect(column, markers);
    }
    int offers = 0, armies = 0, seats = 0;
    std::map<int, int> hardest;  // kingdom -> the most coins any of its non-seat markers need
    for (const Marker& m : markers) {
        SCOPED_TRACE(m.kind + " '" + m.name + "'");
        ASSERT_GE(m.level, 0);
        ASSERT_LT(m.level, static_cast<int>(levels.size())) << "its level is not in the list";
        const json& level = levels[static_cast<size_t>(m.level)];
        offers += m.kind == "offer";
        armies += m.kind == "army";
        seats += m.seat > 0;
        if (m.tip < 0)
            continue;
        ASSERT_TRUE(kLands.count(m.tip)) << "unknown kingdom " << m.tip;
        const Lands& lands = kLands.at(m.tip);
        const std::string scene = level["scene"];
        EXPECT_TRUE(std::find(lands.scenes.begin(), lands.scenes.end(), scene) !=
                    lands.scenes.end())
            << "stands in the lands of the " << lands.kingdom << " but fights in '" << scene << "'";
        for (const auto& unit : level["units"]) {
            if (!unit.is_null()) {
                EXPECT_EQ(unit.get<std::string>().rfind(lands.units, 0), 0u)
                    << "level " << m.level + 1 << " sends " << unit << ", not of the "
                    << lands.kingdom;
            }
        }
        // Spying and sabotage lower the battle by one place in the list each, up to three.
        for (int lower = std::max(m.level - 3, 0); lower < m.level; ++lower) {
            const json& easier = levels[static_cast<size_t>(lower)];
            bool own = std::find(lands.scenes.begin(), lands.scenes.end(),
                                 easier["scene"].get<std::string>()) != lands.scenes.end();
            for (const auto& unit : easier["units"])
                own = own && (unit.is_null() || unit.get<std::string>().rfind(lands.units, 0) == 0);
            EXPECT_TRUE(own) << "spied on, its battle becomes level " << lower + 1
                             << ", outside the lands of the " << lands.kingdom;
        }
        if (m.seat == 0)
            hardest[m.tip] = std::max(hardest[m.tip], level["playerCoins"].get<int>());
    }
    for (const Marker& m : markers) {
        if (m.seat > 0) {
            EXPECT_GT(levels[static_cast<size_t>(m.level)]["playerCoins"].get<int>(),
                      hardest[m.tip])
                << "the seat '" << m.name << "' does not fight its kingdom's hardest battle";
        }
    }
    EXPECT_EQ(seats, 4);
    EXPECT_GE(armies, 9) << "five marching armies and four invasion columns";
    EXPECT_GE(offers, 5) << "the missions' and battle points' offers";
}

// A troop lost injures the army by what it cost to field, so no battle can injure more of the
// army than its budget put on the field.
TEST(CampaignLevels, ATroopLostInjuresTheArmyByItsPrice) {
    for (const char* field : {"Green valley", "Stone ford", "Frozen field", "Undead marsh",
                              "Elven woods", "Orc badlands"}) {
        json scene = readContent(std::string("scenes/") + field + ".json");
        int checked = 0;
        std::vector<json> stack(scene["objects"].begin(), scene["objects"].end());
        while (!stack.empty()) {
            json o = stack.back();
            stack.pop_back();
            for (const json& c : o.value("children", json::array()))
                stack.push_back(c);
            for (const json& component : o.value("components", json::array())) {
                if (component.value("type", "") != "CharacterPlacement")
                    continue;
                for (const json& troop : component["troops"]) {
                    std::string name = troop["deployableTroops"];
                    json unit = readContent("templates/" + name + ".json");
                    int score = -1;
                    std::vector<json> parts{unit};
                    while (!parts.empty() && score < 0) {
                        json p = parts.back();
                        parts.pop_back();
                        for (const json& k : p.value("components", json::array()))
                            if (k.contains("Score"))
                                score = k["Score"];
                        for (const json& c : p.value("children", json::array()))
                            parts.push_back(c);
                        if (p.contains("root"))
                            parts.push_back(p["root"]);
                    }
                    EXPECT_EQ(score, troop["troopCosts"].get<int>()) << field << ": " << name;
                    ++checked;
                }
            }
        }
        EXPECT_EQ(checked, 7) << field;
    }
}
