/*
 * Checks two ways of finding things by type name: the registry must know the names that the war
 * record constants hold, and TypeLookup must return an active component of a type in the running
 * scene. TypeLookup keeps what it found, yet has to notice when that component is switched off or
 * removed.
 */
#include <gtest/gtest.h>

#include "battle/army_losses.h"
#include "battle/type_lookup.h"
#include "battle/war_record_calls.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "support/temp_content.h"

namespace {

// The caller owns the content, so it stays alive as long as the engine made from it.
std::unique_ptr<platform::Engine> emptyScene(testing_support::TestContent& content) {
    content.scene("Empty", nlohmann::json::array());
    content.setScenes({"Empty"});
    auto e = content.engine();
    e->loadScene("Empty");
    e->step(0.02f);
    return e;
}

}  // namespace

TEST(WarRecordCalls, NameRegisteredTypesAndOperations) {
    const platform::TypeInfo* record = platform::Registry::instance().find(battle::kWarRecordType);
    ASSERT_TRUE(record);
    // The names are looked up at run time, so a renamed operation would still compile and show up
    // here.
    for (const char* operation :
         {battle::kDeployedOperation, battle::kKilledOperation, battle::kLostOperation})
        EXPECT_TRUE(record->operation(operation)) << operation;
    EXPECT_TRUE(platform::Registry::instance().find(battle::kArmyLossesType));
}

TEST(TypeLookup, KeepsWhatItFoundUntilItGoesAndSeesOneThatCameLater) {
    testing_support::TestContent content;
    auto e = emptyScene(content);
    battle::TypeLookup& lookup = battle::TypeLookup::of(*e);
    EXPECT_EQ(lookup.first(battle::kArmyLossesType), nullptr);

    platform::Object& first = e->createObject("First");
    auto& losses = first.addComponent<battle::ArmyLosses>();
    EXPECT_EQ(lookup.first(battle::kArmyLossesType), &losses) << "one that joined is seen";

    platform::Object& second = e->createObject("Second");
    auto& later = second.addComponent<battle::ArmyLosses>();
    EXPECT_EQ(lookup.first(battle::kArmyLossesType), &losses) << "the first is kept";

    first.setActive(false);
    EXPECT_EQ(lookup.first(battle::kArmyLossesType), &later) << "an inactive one is passed";
    // With the first active again and the second removed, the answer goes back to the first. The
    // step completes the removal, so the lookup is asked after it.
    first.setActive(true);
    e->remove(&second);
    e->step(0.02f);
    EXPECT_EQ(lookup.first(battle::kArmyLossesType), &losses);
    e->remove(&first);
    e->step(0.02f);
    EXPECT_EQ(lookup.first(battle::kArmyLossesType), nullptr);
}
