#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "campaign/kingdoom_point.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/kingdoom.h"
#include "state/partner_doubles.h"
#include "support/temp_content.h"

// Something that enters triggers in tests: an object with a tag and this behaviour.
class TriggerProbe : public platform::Behaviour {
    REALM_BEHAVIOUR(TriggerProbe)
};

namespace map_fixture {

using nlohmann::json;

// Objects are active unless the caller asks otherwise, so a panel part found off after loading has
// been switched off by the code under test.
inline json object(const std::string& name, json components = json::array(), bool active = true) {
    return {{"name", name}, {"active", active}, {"components", std::move(components)}};
}

inline json label(const std::string& name) {
    // The outer braces make the array of components and the inner ones the single component
    // object.
    return object(name, {{{"type", "Label"}}});
}

// Every panel part the point controller switches, as plain objects below "Panel".
inline const char* const kPanelParts[] = {"Canvas",
                                          "CanvasEnemy",
                                          "PointerButt",
                                          "InfoInvasionButOff",
                                          "GuiEnemyArmyPanel",
                                          "SpyningButt",
                                          "SabotageButt",
                                          "GuiPanel",
                                          "Point1Detail",
                                          "Point2Detail",
                                          "Point3Detail",
                                          "Point4Detail",
                                          "SabotageEfekt",
                                          "SpyEfekt",
                                          "ArmyHuman",
                                          "ArmyUndeath",
                                          "ArmyOrk",
                                          "ArmyElf",
                                          "FireMagicButt",
                                          "EnemyGUI",
                                          "AllyGUI",
                                          "AllyPointGUICastle",
                                          "AllyPointGUI",
                                          "EconButt",
                                          "MilitaButt",
                                          "BalanceButt",
                                          "FarmingButt",
                                          "ProductButt",
                                          "EconButtOff",
                                          "MilitaButtOff",
                                          "BalanceButtOff",
                                          "FarmingButtOff",
                                          "ProductButtOff",
                                          "LeavingButt",
                                          "back",
                                          "FoundVillageButt",
                                          "AttackRefused"};

// Each entry of kPanelParts serves both as a field of the controller and as the name of a child,
// so a new part needs one entry there, spelled exactly as the field.
inline json pointPanel() {
    json point = {{"type", "KingdoomPoint"},
                  {"BattleSceneText", "Panel/Battle"},
                  {"ArmySizeText", "Panel/Army size"},
                  {"AttackRefusedText", "Panel/Refusal"},
                  {"Target", "Panel/Release"},
                  {"EnemyNort", "Raiders"},
                  {"EnemySkelet", "Raiders"},
                  {"EnemyElf", "Raiders"},
                  {"EnemyOrc", "Raiders"},
                  {"EnemyRebel", "Raiders"},
                  {"ProgressInfo", "Marker"}};
    json children = json::array();
    for (const char* part : kPanelParts) {
        point[part] = std::string("Panel/") + part;
        children.push_back(object(part));
    }
    for (const char* l : {"Battle", "Army size", "Refusal"})
        children.push_back(label(l));
    children.push_back(object("Release"));
    // json::array is spelled out because a brace list around a single json value may be read as a
    // copy of that value instead of an array.
    json panel = object("Panel", json::array({point}));
    panel["children"] = children;
    return panel;
}

inline json probe(const std::string& name, const std::string& tag) {
    json o = object(name, {{{"type", "TriggerProbe"}}});
    o["tag"] = tag;
    return o;
}

class MapTest : public ::testing::Test {
protected:
    void SetUp() override {
        partners = doubles::available();
        doubles::calls().clear();
        content.setScenes({"Campaing"});
        content.templ("Raiders", object("Raiders"));
        content.templ("Marker", object("Marker"));
        content.templ("Village", object("Village"));
        content.templ("Farm", object("Farm"));
        content.templ("Guard", object("Guard"));
    }
    // The campaign scene: kingdom, point panel, doubles, probes and whatever else is given.
    void load(json extra = json::array()) {
        json objects = json::array({object("Kingdom", {{{"type", "Kingdoom"}}}), pointPanel(),
                                    object("Relations", {{{"type", "EnemyKingdoomsDiplomancy"}}})});
        if (partners)
            objects.push_back(object("Statistics", {{{"type", "InfoTabS"}}}));
        for (const char* tag : {"Player", "Builder", "BuildPlace", "Tower1", "Tower2", "Tower3",
                                "Tower4", "Tower5", "Uprgade"})
            objects.push_back(probe(std::string("Probe ") + tag, tag));
        for (auto& e : extra)
            objects.push_back(e);
        content.scene("Campaing", objects);
        engine = newEngine();
        engine->loadScene("Campaing");
        engine->step(1.0f / 60);
        point = engine->findFirst<KingdoomPoint>();
        kingdom = engine->findFirst<Kingdoom>();
    }
    bool on(const std::string& path) {
        platform::Object* o = engine->find(path);
        return o && o->activeSelf();
    }
    std::string text(const std::string& path) {
        return engine->find(path)->getComponent<platform::Label>()->text;
    }
    // A probe with the tag enters (or leaves) the trigger of the object at `path`.
    void touch(const std::string& path, const std::string& tag,
               platform::Engine::TriggerPhase phase = platform::Engine::TriggerPhase::Enter) {
        platform::Object* self = engine->find(path);
        platform::Object* other = engine->find("Probe " + tag);
        engine->deliverTrigger(phase, *self->components().front(),
                               *other->getComponent<TriggerProbe>());
    }
    platform::StoredValues& store() { return engine->store(); }
    // An engine on the content; its store lives in the data folder when `storeOnDisk` is set.
    std::unique_ptr<platform::Engine> newEngine() {
        if (!storeOnDisk)
            return content.engine();
        platform::EngineConfig config;
        config.contentFolder = content.path();
        config.dataFolder = content.path() / "data";
        return std::make_unique<platform::Engine>(config);
    }

    testing_support::TestContent content;
    std::unique_ptr<platform::Engine> engine;
    KingdoomPoint* point = nullptr;
    Kingdoom* kingdom = nullptr;
    bool partners = false;
    bool storeOnDisk = false;
};

}  // namespace map_fixture
