#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/slider.h"
#include "state/stored_keys.h"
#include "support/scene_player.h"
#include "support/temp_content.h"

namespace keys = state::keys;

namespace {

const std::string kRelations = "Canvas/Relations panel/";
const char* const kMarkers[] = {"Neutral", "Poor", "Alert", "Invasion", "War"};

// The shipped campaign map on a store the test fills first: what a paid action shows on the
// panel that sold it, and why a control that cannot act does not.
class CampaignPaidActions : public ::testing::Test {
protected:
    void load(const std::function<void(platform::StoredValues&)>& fill) {
        platform::log::silencePrinter();
        platform::EngineConfig config;
        config.dataFolder = data.path();
        engine = std::make_unique<platform::Engine>(config);
        player = std::make_unique<testing_support::ScenePlayer>(*engine);
        fill(engine->store());
        engine->loadScene("Campaing");
        engine->step(1.0f / 60);
        ASSERT_EQ(engine->activeSceneName(), "Campaing");
    }
    // The relations panel, open once the levels have shown (2.5 s) and before a lone castle
    // zeroes the percents (3.5 s); the clock stands still while it is open.
    void openRelations() {
        engine->run(2.6);
        press("Canvas/Relations");
        ASSERT_TRUE(shown("Canvas/Relations panel"));
        ASSERT_EQ(engine->clock().speedFactor(), 0);
    }
    void press(const std::string& path) {
        player->play("press " + path);
        engine->step(1.0f / 60);
    }
    bool shown(const std::string& path) { return player->shown(path); }
    std::string text(const std::string& path) {
        platform::Object* o = engine->find(path);
        auto* label = o ? o->getComponentInChildren<platform::Label>(true) : nullptr;
        return label ? label->text : "<no label at " + path + ">";
    }
    bool interactable(const std::string& path) {
        platform::Object* o = engine->find(path);
        auto* button = o ? o->getComponent<platform::Button>() : nullptr;
        return button && button->interactable;
    }
    float bar(const std::string& kingdom) {
        platform::Object* o = engine->find(kRelations + kingdom + "/Bar/Invasion bar");
        auto* slider = o ? o->getComponent<platform::Slider>() : nullptr;
        return slider ? slider->value : -1;
    }
    // How many of a kingdom's five markers show.
    int markers(const std::string& kingdom) {
        int on = 0;
        for (const char* marker : kMarkers)
            on += shown(kRelations + kingdom + "/" + marker) ? 1 : 0;
        return on;
    }
    int stored(const char* key) { return engine->store().readInt(key, -1); }

    testing_support::TempFolder data;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<testing_support::ScenePlayer> player;
};

TEST_F(CampaignPaidActions, ATributeLowersTheMarkersOnTheOpenPanel) {
    load([](platform::StoredValues& store) {
        store.writeInt(keys::RebelsK, 3);
        store.writeInt(keys::NortK, 4);
        store.writeInt(keys::ElfK, 2);
        store.writeInt(keys::OrcK, 5);
        store.writeInt(keys::OPercent, 40);
        store.writeInt(keys::Money, 2000);
    });
    openRelations();
    struct Case {
        const char* kingdom;
        const char* levelKey;
        int before;  // markers shown: the level (the Rebels never show war)
    };
    for (const Case& c : {Case{"Rebels", keys::RebelsK, 3}, Case{"North", keys::NortK, 4},
                          Case{"Elves", keys::ElfK, 2}, Case{"Orcs", keys::OrcK, 5}}) {
        SCOPED_TRACE(c.kingdom);
        const std::string row = kRelations + c.kingdom + "/";
        ASSERT_EQ(markers(c.kingdom), c.before);
        int money = stored(keys::Money);
        press(row + "Tribute");
        EXPECT_LT(stored(keys::Money), money) << "the tribute is paid";
        EXPECT_EQ(stored(c.levelKey), c.before - 1);
        EXPECT_TRUE(shown(row + "Tribute accepted"));
        EXPECT_EQ(markers(c.kingdom), c.before - 1) << "the panel shows the lowered level now";
        EXPECT_TRUE(shown(row + "Bar"));
        EXPECT_EQ(engine->clock().speedFactor(), 0) << "the panel is still open";
    }
    EXPECT_EQ(bar("Orcs"), static_cast<float>(stored(keys::OPercent)));
}

TEST_F(CampaignPaidActions, BuyingTimeMovesEveryBarOnTheOpenPanel) {
    load([](platform::StoredValues& store) {
        store.writeInt(keys::RebelsK, 2);
        store.writeInt(keys::NortK, 2);
        store.writeInt(keys::ElfK, 2);
        store.writeInt(keys::OrcK, 2);
        store.writeInt(keys::Percent, 65);
        store.writeInt(keys::NPercent, 75);
        store.writeInt(keys::EPercent, 20);
        store.writeInt(keys::OPercent, 31);
        store.writeInt(keys::Money, 240);
    });
    openRelations();
    const char* kingdoms[] = {"Rebels", "North", "Elves", "Orcs"};
    const char* percentKeys[] = {keys::Percent, keys::NPercent, keys::EPercent, keys::OPercent};
    const int after[] = {35, 45, 0, 0};  // 30 off, and what falls under 30 goes to 0
    EXPECT_NEAR(bar("North"), 75, 1) << "the bars stood at the stored percents";
    EXPECT_TRUE(shown(kRelations + "Buy time help"));
    EXPECT_FALSE(shown(kRelations + "Time bought"));

    press(kRelations + "Buy time");
    EXPECT_EQ(stored(keys::Money), 90);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kingdoms[i]);
        EXPECT_EQ(stored(percentKeys[i]), after[i]);
        EXPECT_EQ(bar(kingdoms[i]), static_cast<float>(after[i]));
    }
    EXPECT_TRUE(shown(kRelations + "Time bought"));
    EXPECT_FALSE(shown(kRelations + "Buy time help")) << "the purchase's words take its place";

    // Closed, the words go with the tributes' after their time, and the help is back.
    press(kRelations + "Close");
    engine->run(5.6);
    EXPECT_FALSE(shown(kRelations + "Time bought"));
    press("Canvas/Relations");
    EXPECT_TRUE(shown(kRelations + "Buy time help"));
}

TEST_F(CampaignPaidActions, SpyOrSabotageShowsTheLoweredBattleLevelWithItsReport) {
    for (const std::string action : {"Spy", "Sabotage"}) {
        SCOPED_TRACE(action);
        load([](platform::StoredValues& store) {
            store.writeInt(keys::Money, 240);
            store.writeInt(keys::Mana, 100);
        });
        engine->run(4.0);
        press("Canvas/Start info");
        player->play("touch-ground 24 0 14");  // Hollow Barrow
        ASSERT_TRUE(player->runUntil([&] { return shown("Canvas/Point panel/Enemy"); }, 8.0));
        const std::string battle = "Canvas/Point panel/Enemy/Battle";
        int level = std::stoi(text(battle));
        ASSERT_GE(level, 2) << "a battle that can get easier";
        ASSERT_TRUE(interactable("Canvas/Point panel/" + action));
        press("Canvas/Point panel/" + action);
        EXPECT_EQ(text(battle), std::to_string(level) + " ") << "not before the work is done";
        const std::string effect = action == "Spy" ? "Canvas/Point panel/Enemy/Spying"
                                                   : "Canvas/Point panel/Enemy/Sabotage work";
        ASSERT_TRUE(shown(effect));
        ASSERT_TRUE(player->runUntil([&] { return !shown(effect); }, 4.0));
        EXPECT_EQ(text(battle), std::to_string(level - 1) + " ");
        if (action == "Spy") {
            bool report = false;
            for (int i = 1; i <= 4; ++i)
                report =
                    report || shown("Canvas/Point panel/Enemy/Spy report " + std::to_string(i));
            EXPECT_TRUE(report) << "the report and the level it promises show together";
        }
    }
}

TEST_F(CampaignPaidActions, AHealThatCannotActSaysWhy) {
    // The castle alone holds a ceiling of 250.
    struct Case {
        const char* what;
        int losses, money, ceiling;  // ceiling 0: the castle's own
        bool a, b;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"nobody injured", 0, 240, 0, false, false, "Nobody is injured: there is nothing to heal."},
        {"the large cure above the ceiling", 600, 240, 0, true, false,
         "Heal 500 needs a treasury ceiling of 500; yours is 250: found and upgrade villages to "
         "raise it."},
        {"both short, the large above the ceiling", 600, 40, 0, false, false,
         "Heal 150 costs 80 coins; the treasury holds 40. Heal 500 needs a treasury ceiling of "
         "500; yours is 250: found and upgrade villages to raise it."},
        {"the large short under a high ceiling", 600, 450, 650, true, false,
         "Heal 500 costs 500 coins; the treasury holds 450."},
        // A caught carrier's coins can lift the treasury over its ceiling until the next tax.
        {"coins over the ceiling", 600, 520, 0, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load([&](platform::StoredValues& store) {
            store.writeInt(keys::Losses, c.losses);
            store.writeInt(keys::Money, c.money);
        });
        engine->run(1.0);  // the points report their ceilings
        if (c.ceiling)
            engine->store().writeInt(keys::MaxMoney, c.ceiling);
        press("Canvas/Top bar/Army");
        ASSERT_TRUE(shown("Canvas/Heal panel"));
        EXPECT_EQ(interactable("Canvas/Heal panel/Heal A"), c.a);
        EXPECT_EQ(interactable("Canvas/Heal panel/Heal B"), c.b);
        EXPECT_EQ(text("Canvas/Heal panel/Reason"), c.reason);
        if (!c.b) {
            press("Canvas/Heal panel/Heal B");
            EXPECT_EQ(stored(keys::Money), c.money) << "a greyed cure charges nothing";
        }
    }
}

TEST_F(CampaignPaidActions, TheReasonGivesWayToTheHealingNotice) {
    load([](platform::StoredValues& store) {
        store.writeInt(keys::Losses, 600);
        store.writeInt(keys::Money, 100);
    });
    engine->run(1.0);
    press("Canvas/Top bar/Army");
    EXPECT_NE(text("Canvas/Heal panel/Reason"), "");
    press("Canvas/Heal panel/Heal A");
    ASSERT_TRUE(shown("Canvas/Heal panel/Healing"));
    EXPECT_EQ(stored(keys::Money), 20);
    EXPECT_EQ(text("Canvas/Heal panel/Reason"), "") << "one line at a time in the same place";
}

}  // namespace
