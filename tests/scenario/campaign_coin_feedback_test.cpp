#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/label.h"
#include "state/change_feed.h"
#include "state/kingdoom.h"
#include "state/stored_keys.h"
#include "support/scene_player.h"
#include "support/temp_content.h"

namespace keys = state::keys;

namespace {

// The shipped campaign map with a full treasury (the castle's ceiling is 250): what a player
// sees when coins come in above the ceiling, and when the next tax tick cuts them.
class CampaignCoinFeedback : public ::testing::Test {
protected:
    void SetUp() override {
        platform::log::silencePrinter();
        platform::EngineConfig config;
        config.dataFolder = data.path();
        engine = std::make_unique<platform::Engine>(config);
        player = std::make_unique<testing_support::ScenePlayer>(*engine);
        engine->store().writeInt(keys::Money, 250);
        engine->loadScene("Campaing");
        engine->step(1.0f / 60);
        ASSERT_EQ(engine->activeSceneName(), "Campaing");
        feed = engine->findFirst<ChangeFeed>();
        ASSERT_NE(feed, nullptr);
        // Past the first tax tick, so the next one is a known 5 s away.
        engine->run(5.2);
        ASSERT_EQ(engine->store().readInt(keys::Money, -1), 250);
        ASSERT_EQ(engine->store().readInt(keys::MaxMoney, -1), 250);
    }
    // The texts the feed's labels show now, world and bar alike.
    std::vector<std::string> shownFigures() {
        std::vector<std::string> texts;
        for (const char* layer : {"Canvas/Changes", "Canvas/Bar changes"}) {
            platform::Object* o = engine->find(layer);
            if (!o)
                continue;
            for (const platform::ObjectRef& child : o->children()) {
                auto* label = child.get() ? child.get()->getComponent<platform::Label>() : nullptr;
                if (label && label->enabled())
                    texts.push_back(label->text);
            }
        }
        return texts;
    }
    int count(const std::string& text) {
        int n = 0;
        for (const std::string& t : shownFigures())
            n += t == text ? 1 : 0;
        return n;
    }
    std::string overLine() {
        platform::Object* o = engine->find("Canvas/Over ceiling/Line");
        auto* label = o ? o->getComponent<platform::Label>() : nullptr;
        return label ? label->text : "<no line>";
    }
    // Runs until the tax tick after the coins came in, and checks what it shows.
    void expectCutAtTheTick(int over) {
        const std::string loss = "-" + std::to_string(over) + " coins: over the ceiling";
        EXPECT_EQ(count(loss), 0);
        ASSERT_TRUE(player->shown("Canvas/Over ceiling"));
        EXPECT_EQ(overLine(), "over the ceiling of 250: " + std::to_string(over) +
                                  " will be lost at the next tax");
        double waited = 0;
        while (engine->store().readInt(keys::Money, -1) != 250 && waited < 6) {
            engine->step(1.0f / 60);
            waited += 1.0 / 60;
        }
        ASSERT_EQ(engine->store().readInt(keys::Money, -1), 250) << "the tick cuts to the ceiling";
        engine->step(1.0f / 60);
        EXPECT_EQ(count(loss), 1) << "the cut shows as a loss at the castle";
        EXPECT_FALSE(player->shown("Canvas/Over ceiling"));
        engine->run(feed->Life + 0.1);
        EXPECT_TRUE(shownFigures().empty()) << "every figure fades within its life";
    }

    testing_support::TempFolder data;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<testing_support::ScenePlayer> player;
    ChangeFeed* feed = nullptr;
};

TEST_F(CampaignCoinFeedback, AGoldPickupAboveTheCeilingIsShownAndItsCutToo) {
    platform::Object* gold = engine->find("Gold/Gold 1");
    ASSERT_NE(gold, nullptr);
    platform::Vec3 at = gold->transform().position();
    // Beside the pickup, so the camera sees it as the hero takes it.
    engine->find("Hero")->transform().setPosition(at + platform::Vec3{0, 0.05f, 0});
    engine->step(1.0f / 60);
    engine->step(1.0f / 60);
    ASSERT_EQ(engine->store().readInt(keys::Money, -1), 350);
    EXPECT_EQ(count("+100 coins"), 1) << "at the pickup";
    expectCutAtTheTick(100);
}

TEST_F(CampaignCoinFeedback, ASupplyCarrierAtTheCeilingIsShownAndItsCutToo) {
    platform::Object* hero = engine->find("Hero");
    platform::Object* carrier = engine->instantiate(
        "Supply carrier Rebels", hero->transform().position(), hero->transform().rotation());
    ASSERT_NE(carrier, nullptr);
    engine->run(0.1);
    ASSERT_EQ(engine->store().readInt(keys::Money, -1), 500);
    EXPECT_EQ(count("+250 coins"), 1) << "at the carrier";
    expectCutAtTheTick(250);
}

// Reports close together at one place read as one figure, another figure there stacks above
// it, and a report and its undoing show nothing.
TEST_F(CampaignCoinFeedback, ReportsAtOnePlaceMergeAndOthersStack) {
    const platform::Vec3 village{18, 0, -12};
    state::reportChange(*engine, state::Figure::Coins, -150, village);
    state::reportChange(*engine, state::Figure::Coins, -50, village);
    state::reportChange(*engine, state::Figure::Strength, 100, village, "new point");
    state::reportChange(*engine, state::Figure::Mana, 20, village);
    state::reportChange(*engine, state::Figure::Mana, -20, village);
    ASSERT_EQ(feed->shown().size(), 2u);
    EXPECT_EQ(feed->shown()[0].text(), "-200 coins");
    EXPECT_EQ(feed->shown()[1].text(), "+100 army size: new point");
    engine->step(1.0f / 60);
    EXPECT_EQ(count("-200 coins"), 1);
    EXPECT_EQ(count("+100 army size: new point"), 1);
    EXPECT_FALSE(ChangeFeed::isGain(state::Figure::Injury, 150)) << "more injured is a loss";
    EXPECT_TRUE(ChangeFeed::isGain(state::Figure::Injury, -150));
}

TEST(OverCeilingLine, SaysWhatTheNextTickCutsOnlyAboveTheCeiling) {
    EXPECT_EQ(Kingdoom::overCeilingLine(450, 250),
              "over the ceiling of 250: 200 will be lost at the next tax");
    EXPECT_EQ(Kingdoom::overCeilingLine(250, 250), "");
    EXPECT_EQ(Kingdoom::overCeilingLine(0, 0), "");
}

}  // namespace
