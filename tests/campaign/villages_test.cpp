#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>

#include "campaign/gold_manager.h"
#include "campaign/map_fixture.h"
#include "campaign/player_position.h"
#include "campaign/prefab_manager.h"
#include "campaign/score_main.h"
#include "platform/store/save_files.h"
#include "state/stored_keys.h"

using namespace map_fixture;
namespace keys = state::keys;

namespace {

class VillageTest : public MapTest {
protected:
    // The smallest scene a purchase needs: a manager charging 300, the Spot whose position and
    // turn a new village takes, and a "No money" notice that starts hidden so a refusal can be
    // seen to show it.
    json managerObjects() {
        json spot = object("Spot");
        spot["position"] = {3, 0, 4};
        spot["rotation"] = {0, 90, 0};
        return json::array({object("Villages", {{{"type", "PrefabManager"},
                                                 {"prefab", "Village"},
                                                 {"Price", 300},
                                                 {"Target", "Spot"},
                                                 {"NoMoney", "No money"}}}),
                            spot, object("No money", json::array(), false)});
    }
    // Extra objects go into the same scene as the manager. The manager pointer is looked up again
    // on each call, since it belongs to the scene just loaded.
    void loadVillages(json extra = json::array()) {
        json objects = managerObjects();
        for (auto& e : extra)
            objects.push_back(e);
        load(objects);
        manager = engine->findFirst<PrefabManager>();
    }
    // A removed object can still be listed until the engine steps, so those pending removal are
    // left out of the count.
    std::vector<platform::Object*> villages() {
        std::vector<platform::Object*> out;
        for (platform::Object* o : engine->allObjects())
            if (o->name() == "Village(Clone)" && !o->removalPending())
                out.push_back(o);
        return out;
    }
    // Tests that need a saved state write this path before loading the scene, because the manager
    // reads it as the scene starts.
    std::filesystem::path file() { return content.path() / "data" / "SavedPrefabs.txt"; }
    PrefabManager* manager = nullptr;
};

TEST_F(VillageTest, APurchaseNeedsThePriceAndOnlyARefusalWarns) {
    // 300 is the exact price and must be enough, leaving 0; 299 is one short, so nothing is
    // placed, nothing is charged and the notice appears.
    struct Case {
        int money;
        bool placed;
        int after;
        bool notice;
    } cases[] = {{300, true, 0, false}, {600, true, 300, false}, {299, false, 299, true}};
    for (const Case& c : cases) {
        // Without this, the village bought in the previous case would be restored by the load and
        // counted in the next one.
        std::filesystem::remove(file());
        loadVillages();
        store().writeInt(keys::Money, c.money);
        manager->CreateVillage1();
        EXPECT_EQ(villages().size(), c.placed ? 1u : 0u) << c.money;
        EXPECT_EQ(store().readInt(keys::Money, 0), c.after) << c.money;
        EXPECT_EQ(on("No money"), c.notice) << c.money;
    }
}

TEST_F(VillageTest, PlacedVillagesComeBackAfterARestart) {
    loadVillages();
    store().writeInt(keys::Money, 5000);
    platform::Object* spot = engine->find("Spot");
    // Moving the Spot before each purchase gives every village its own position, so a restore that
    // mixed them up or repeated one would show.
    for (float x : {1.0f, 2.0f, 3.5f}) {
        spot->transform().setPosition({x, 0, -x});
        manager->CreateVillage1();
    }
    ASSERT_TRUE(std::filesystem::exists(file()));

    // The first engine has not quit or been paused, so what the new one restores must have been
    // saved by the purchases themselves.
    auto restarted = content.engine();  // a new process on the same data folder
    restarted->loadScene("Campaing");
    restarted->step(1.0f / 60);
    EXPECT_EQ(restarted->saveFiles().readInt("SavedPrefabs.txt", "prefabCount", 0), 3);
    std::vector<float> xs;
    for (platform::Object* o : restarted->allObjects())
        if (o->name() == "Village(Clone)") {
            xs.push_back(o->transform().position().x);
            EXPECT_NEAR(o->transform().eulerAngles().y, 90, 1e-3);
        }
    // Comparing whole vectors checks the count and the purchase order too. These values are exact
    // in binary, so no tolerance is needed.
    EXPECT_EQ(xs, (std::vector<float>{1.0f, 2.0f, 3.5f}));
}

TEST_F(VillageTest, DeletingWipesTheFileAndAQuitWritesAnEmptyList) {
    loadVillages();
    store().writeInt(keys::Money, 900);
    manager->CreateVillage1();
    manager->CreateVillage1();
    manager->DeleteVillage1();
    // The clones leave the scene with this frame; the file must stay absent until the quit writes
    // it again.
    engine->step(1.0f / 60);
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_TRUE(villages().empty());
    engine->quit();
    EXPECT_TRUE(std::filesystem::exists(file()));
    // A fresh reader takes the count from disk, not from the engine's own copy. The default of -1
    // keeps a missing entry apart from a saved count of 0.
    platform::SaveFiles reread(content.path() / "data");
    EXPECT_EQ(reread.readInt("SavedPrefabs.txt", "prefabCount", -1), 0);
}

TEST_F(VillageTest, ASaveLeavesOutVillagesThatAreGone) {
    loadVillages();
    store().writeInt(keys::Money, 900);
    manager->CreateVillage1();
    engine->find("Spot")->transform().setPosition({8, 0, 8});
    manager->CreateVillage1();
    // This takes away the first village, bought at the Spot's starting x of 3, and leaves the one
    // at x 8.
    engine->remove(villages().front());
    engine->step(1.0f / 60);
    engine->applicationPause(true);
    platform::SaveFiles reread(content.path() / "data");
    EXPECT_EQ(reread.readInt("SavedPrefabs.txt", "prefabCount", -1), 1);
    // The survivor was bought second but is saved under "0": tags are numbered afresh over the
    // villages that still exist.
    EXPECT_EQ(reread.readPlacement("SavedPrefabs.txt", "0")->position.x, 8.0f);
}

TEST_F(VillageTest, ACountBeyondThePlacementsPlacesWhatIsThereWithOneErrorLine) {
    // The placements are "0" and "2", with a gap at "1", so restoring cannot stop at the first
    // missing tag. The second count is the largest 32-bit int: it must give the same single error
    // line, not one for each absent village.
    for (const char* count : {"3", "2147483647"}) {
        std::filesystem::create_directories(file().parent_path());
        std::ofstream(file()) << R"({"format": 1, "ints": {"prefabCount": )" << count
                              << R"(}, "placements": {"0": {"position": [1, 0, 1]},
                                   "2": {"position": [2, 0, 2]}}})";
        // Capturing starts before the load, where the error is logged, and anew for each count, so
        // the total covers one start only.
        platform::LogCapture log;
        loadVillages();
        EXPECT_EQ(villages().size(), 2u) << count;
        size_t errors = 0;
        for (const auto& e : log.entries())
            errors += e.level == platform::LogLevel::Error;
        EXPECT_EQ(errors, 1u) << log.text();
        EXPECT_TRUE(
            log.contains(platform::LogLevel::Error,
                         "\"prefabCount\" is " + std::string(count) + " but the file holds 2"))
            << log.text();
        // Quitting saves the list as it really stands, which replaces the wrong count with 2.
        engine->quit();
        EXPECT_EQ(platform::SaveFiles(file().parent_path())
                      .readInt("SavedPrefabs.txt", "prefabCount", -1),
                  2);
    }
}

TEST_F(VillageTest, ANegativeCountIsSetAsideBeforeAnythingIsSavedOverIt) {
    std::filesystem::create_directories(file().parent_path());
    const std::string damaged =
        R"({"format": 1, "ints": {"prefabCount": -1}, "placements": {"0": {"position": [1, 0, 1]}}})";
    std::ofstream(file()) << damaged;
    platform::LogCapture log;
    loadVillages();
    EXPECT_TRUE(villages().empty());
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "moved to")) << log.text();
    engine->quit();
    // The set-aside copy must match the original byte for byte, while the quit above has written a
    // new file with a count of 0 under the usual name.
    std::ifstream aside(file().string() + ".damaged-1");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), damaged);
    EXPECT_EQ(
        platform::SaveFiles(file().parent_path()).readInt("SavedPrefabs.txt", "prefabCount", -1),
        0);
}

// A file that holds far more villages than a map has room for is not placed (that would hold
// the start for minutes) but moved aside whole, with the limit named.
TEST_F(VillageTest, MorePlacementsThanTheCapAreSetAsideWithTheLimitNamed) {
    std::filesystem::create_directories(file().parent_path());
    const int held = PrefabManager::kMaxVillages + 1;
    std::string many = R"({"format": 1, "ints": {"prefabCount": )" + std::to_string(held) +
                       R"(}, "placements": {)";
    for (int i = 0; i < held; ++i)
        many += (i ? "," : "") + ("\"" + std::to_string(i) + "\": {\"position\": [1, 0, 1]}");
    many += "}}";
    std::ofstream(file()) << many;
    platform::LogCapture log;
    loadVillages();
    EXPECT_TRUE(villages().empty());
    EXPECT_TRUE(log.contains(platform::LogLevel::Error,
                             "SavedPrefabs.txt holds " + std::to_string(held) +
                                 " village placements, more than the " +
                                 std::to_string(PrefabManager::kMaxVillages) + " a map can hold"))
        << log.text();
    std::ifstream aside(file().string() + ".damaged-1");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), many);
}

TEST_F(VillageTest, APurchaseStoppedBetweenItsTwoWritesIsFinishedAtTheNextStart) {
    // The file holds the village and the purchase; whether "Money" took the payment varies.
    struct Case {
        // 1000 equals the recorded amount before the purchase, so the payment is still due and 300
        // goes; 700 equals the amount after it, so it was already paid. 850 matches neither and is
        // left alone.
        int moneyAtKill;
        int moneyAfterStart;
    } cases[] = {{1000, 700}, {700, 700}, {850, 850}};
    for (const Case& c : cases) {
        std::filesystem::create_directories(file().parent_path());
        std::ofstream(file()) << R"({"format": 1, "ints": {"prefabCount": 1,
            "purchaseMoneyBefore": 1000, "purchaseMoneyAfter": 700},
            "placements": {"0": {"position": [1, 0, 1]}}})";
        // The scene is set up by hand instead of through loadVillages, because the money has to be
        // in the new engine's store before the scene loads and the open purchase is settled.
        content.scene("Campaing", managerObjects());
        engine = content.engine();
        engine->store().writeInt(keys::Money, c.moneyAtKill);
        engine->loadScene("Campaing");
        engine->step(1.0f / 60);
        EXPECT_EQ(villages().size(), 1u) << c.moneyAtKill;
        EXPECT_EQ(store().readInt(keys::Money, 0), c.moneyAfterStart) << c.moneyAtKill;
        // Settled at once, so a treasury that comes back to 1000 is never charged again.
        platform::SaveFiles reread(content.path() / "data");
        // The count stays at 1 while the purchase entry goes: the village is kept, and the next
        // start finds nothing left to settle.
        EXPECT_FALSE(reread.findInt("SavedPrefabs.txt", "purchaseMoneyBefore")) << c.moneyAtKill;
        EXPECT_EQ(reread.readInt("SavedPrefabs.txt", "prefabCount", -1), 1) << c.moneyAtKill;
    }
}

TEST_F(VillageTest, APurchaseWritesTheVillageFileWholeAndLeavesNoPurchaseBehind) {
    loadVillages();
    store().writeInt(keys::Money, 1000);
    manager->CreateVillage1();
    manager->CreateVillage1();
    platform::SaveFiles reread(content.path() / "data");
    EXPECT_EQ(reread.readInt("SavedPrefabs.txt", "prefabCount", -1), 2);
    // Two purchases at 300 each give consecutive tags from "0" and leave 1000 - 600 = 400, with no
    // purchase entry remaining in the file.
    EXPECT_EQ(reread.placementTags("SavedPrefabs.txt"), (std::vector<std::string>{"0", "1"}));
    EXPECT_FALSE(reread.findInt("SavedPrefabs.txt", "purchaseMoneyBefore"));
    EXPECT_EQ(store().readInt(keys::Money, 0), 400);
}

TEST_F(VillageTest, AnUpgradePurchasePlacesTheProgressMarker) {
    loadVillages();
    store().writeInt(keys::Money, 300);
    // The treasury holds exactly 300, and this call must yield both a village and one marker
    // clone.
    manager->CreateVillage2();
    engine->step(1.0f / 60);
    int markers = 0;
    for (platform::Object* o : engine->allObjects())
        markers += o->name() == "Marker(Clone)";
    EXPECT_EQ(markers, 1);
    EXPECT_EQ(villages().size(), 1u);
}

TEST_F(VillageTest, TheFollowerWipesTheListHalfASecondAfterItStarts) {
    json seedPoint = object("Seed");
    seedPoint["tag"] = "PlayerSeeder";
    seedPoint["position"] = {0, 0, 10};
    loadVillages(json::array(
        {seedPoint, object("Follower",
                           {{{"type", "PlayerPosition"}, {"Speed", 2}, {"PreMan", "Villages"}}})}));
    store().writeInt(keys::Money, 300);
    manager->CreateVillage1();
    // The two runs bracket the half second: at 0.4 the village still stands, at 0.6 it is gone and
    // the follower is disabled. The seed point lies at z 10, so a growing z shows the follower
    // heading for it.
    engine->run(0.4);
    EXPECT_EQ(villages().size(), 1u);
    EXPECT_GT(engine->find("Follower")->transform().position().z, 0.5f);
    engine->run(0.2);
    EXPECT_TRUE(villages().empty());
    EXPECT_FALSE(engine->findFirst<PlayerPosition>()->enabled());
}

TEST_F(VillageTest, AFollowerWithoutItsTargetSaysSoAndStops) {
    // The capture has to exist before the load, since the missing target is reported while the
    // scene starts. No object here carries the PlayerSeeder tag.
    platform::LogCapture log;
    loadVillages(json::array({object("Follower", {{{"type", "PlayerPosition"}}})}));
    EXPECT_TRUE(log.contains(platform::LogLevel::Error,
                             "Could not find the main player. Ensure it has the player tag set."));
    EXPECT_FALSE(engine->findFirst<PlayerPosition>()->enabled());
}

TEST_F(VillageTest, GoldIsTakenOnceAndGivesNothingAboveTheCeiling) {
    json gold = object(
        "Gold",
        {{{"type", "MapGold"}, {"Score", 100}, {"Crystal", "Gold/Crystal"}, {"Efekt", "Marker"}}});
    gold["children"] = json::array({object("Crystal")});
    json gold2 = gold;
    // The copy needs its own name and crystal path; with the old path it would point at the first
    // gold's child.
    gold2["name"] = "Gold 2";
    gold2["components"][0]["Crystal"] = "Gold 2/Crystal";
    loadVillages(json::array({gold, gold2}));
    EXPECT_FALSE(on("Gold/Crystal"));
    touch("Gold", "BuildPlace");
    EXPECT_TRUE(on("Gold/Crystal"));
    kingdom->KingdoomCastlePlayer();  // ceiling 250
    store().writeInt(keys::Money, 100);
    engine->step(1.0f / 60);
    touch("Gold", "Player");
    // Both touches come before a frame removes the gold, so the second must be ignored: 100 + 100
    // = 200, and no more.
    touch("Gold", "Player");
    EXPECT_EQ(store().readInt(keys::Money, 0), 200);
    engine->step(1.0f / 60);
    EXPECT_EQ(engine->find("Gold"), nullptr);

    store().writeInt(keys::Money, 300);  // above the ceiling
    engine->step(1.0f / 60);
    // At 300 the treasury is already past the ceiling, so this gold adds nothing and does not pull
    // the total down to 250, yet it is still used up.
    touch("Gold 2", "Player");
    engine->step(1.0f / 60);
    EXPECT_EQ(store().readInt(keys::Money, 0), 300);
    EXPECT_EQ(engine->find("Gold 2"), nullptr);
}

TEST_F(VillageTest, SpawnersRevealAndCreateForTheBuildRegion) {
    json shown = object("Shown", {{{"type", "ObjectSpawner"}, {"PrefabForSpawn", "Shown/Tree"}}});
    shown["children"] = json::array({object("Tree")});
    json spawner = object("Spawner", {{{"type", "PrefabSpawner"}, {"PrefabForSpawn", "Farm"}}});
    json anime = object("Anime", {{{"type", "AnimePrefabSpawner"}, {"EnemyPrefab", "Guard"}}});
    json tutorial = object("Tutorial", {{{"type", "TutorialStart"}, {"TutorialGui", "Help"}}});
    loadVillages(
        json::array({shown, spawner, anime, tutorial, object("Help", json::array(), false)}));
    EXPECT_FALSE(on("Shown/Tree"));
    // Help was loaded hidden, so the tutorial object has shown it at the start; the Builder's
    // touch further down hides it again.
    EXPECT_TRUE(on("Help"));
    touch("Shown", "BuildPlace");
    EXPECT_TRUE(on("Shown/Tree"));
    touch("Shown", "BuildPlace", platform::Engine::TriggerPhase::Leave);
    EXPECT_FALSE(on("Shown/Tree"));
    touch("Spawner", "BuildPlace");
    // The second touch arrives before the spawner is removed at the next step and must not create
    // a second farm.
    touch("Spawner", "BuildPlace");
    touch("Tutorial", "Builder");
    EXPECT_FALSE(on("Help"));
    engine->step(1.0f / 60);
    int farms = 0, guards = 0;
    for (platform::Object* o : engine->allObjects()) {
        farms += o->name() == "Farm(Clone)";
        guards += o->name() == "Guard(Clone)";
    }
    EXPECT_EQ(farms, 1);
    // Nothing touched the Anime object, so its guard appears without any trigger, unlike the farm.
    EXPECT_EQ(guards, 1);
    EXPECT_EQ(engine->find("Spawner"), nullptr);
}

TEST_F(VillageTest, TreasuryControlsGoThroughTheKingdom) {
    json score = object("Score", {{{"type", "ScoreMain"}}});
    json gold = object("Gold manager", {{{"type", "GoldManager"}, {"MoneyText", "Gold label"}}});
    loadVillages(json::array({score, gold, label("Gold label")}));
    engine->step(1.0f / 60);
    EXPECT_EQ(text("Gold label"), "50000 $") << "no stored treasury yet";
    kingdom->KingdoomCastlePlayer();
    store().writeInt(keys::Money, 50);
    engine->step(1.0f / 60);
    auto* s = engine->findFirst<ScoreMain>();
    s->Award();
    s->LessCoin10();
    s->LessCoin100();
    EXPECT_EQ(store().readInt(keys::Money, 0), 40);
    s->StartGame();
    EXPECT_EQ(store().readInt(keys::Mana, 0), 35);
    engine->step(1.0f / 60);  // the gold manager mirrors the store once a frame
    // The expected total is the argument itself, 25, not a sum with the earlier 40. The label must
    // change within the call, as no frame is stepped before it is read.
    engine->findFirst<GoldManager>()->AddCoin(25);
    EXPECT_EQ(store().readInt(keys::Money, 0), 25);
    EXPECT_EQ(text("Gold label"), "25");
}

}  // namespace

namespace {
// Another program holding the store's write lock: the store cannot be written while the
// village file can.
class HeldStore {
public:
    explicit HeldStore(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~HeldStore() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }

private:
    sqlite3* db_ = nullptr;
};
}  // namespace

TEST_F(VillageTest, APurchaseWhosePaymentCannotBeSavedIsRefusedWhole) {
    storeOnDisk = true;
    loadVillages();
    store().writeInt(keys::Money, 808);
    manager->CreateVillage1();  // one village bought while the store can be written
    platform::LogCapture log;
    {
        HeldStore other(content.path() / "data" / platform::StoredValues::kFileName);
        manager->CreateVillage1();
        manager->CreateVillage1();  // refused up front, without another try at the store
    }
    engine->step(1.0f / 60);
    EXPECT_EQ(villages().size(), 1u);
    EXPECT_EQ(store().readInt(keys::Money, 0), 508);
    EXPECT_TRUE(on("No money"));
    EXPECT_TRUE(log.contains(platform::LogLevel::Error, "The village was not bought"))
        << log.text();
    size_t storeErrors = 0;
    for (const auto& e : log.entries())
        storeErrors += e.text.find("Could not save") != std::string::npos;
    EXPECT_EQ(storeErrors, 1u) << log.text();
    platform::SaveFiles reread(content.path() / "data");
    EXPECT_EQ(reread.readInt("SavedPrefabs.txt", "prefabCount", -1), 1);
    EXPECT_FALSE(reread.findInt("SavedPrefabs.txt", "purchaseMoneyBefore"));

    // The next start finds the one village that was paid for, and its payment.
    engine.reset();
    engine = newEngine();
    engine->loadScene("Campaing");
    engine->step(1.0f / 60);
    EXPECT_EQ(villages().size(), 1u);
    EXPECT_EQ(store().readInt(keys::Money, 0), 508);
}

TEST_F(VillageTest, AnUnpaidPurchaseThatCannotBePaidAtTheStartIsLeftOut) {
    storeOnDisk = true;
    std::filesystem::create_directories(file().parent_path());
    std::ofstream(file()) << R"({"format": 1, "ints": {"prefabCount": 2,
        "purchaseMoneyBefore": 1000, "purchaseMoneyAfter": 700},
        "placements": {"0": {"position": [1, 0, 1]}, "1": {"position": [2, 0, 2]}}})";
    content.scene("Campaing", managerObjects());
    engine = newEngine();
    engine->store().writeInt(keys::Money, 1000);
    HeldStore other(content.path() / "data" / platform::StoredValues::kFileName);
    engine->loadScene("Campaing");
    engine->step(1.0f / 60);
    EXPECT_EQ(villages().size(), 1u);
    EXPECT_EQ(store().readInt(keys::Money, 0), 1000);
    platform::SaveFiles reread(content.path() / "data");
    EXPECT_EQ(reread.readInt("SavedPrefabs.txt", "prefabCount", -1), 1);
    EXPECT_FALSE(reread.findInt("SavedPrefabs.txt", "purchaseMoneyBefore"));
}

TEST_F(VillageTest, ANewCampaignLandsWholeAndItsLeftOverVillagesAreDroppedAtTheLoad) {
    storeOnDisk = true;
    loadVillages();
    store().writeInt(keys::Money, 900);
    store().writeInt(keys::pointWon(3), 1);
    manager->CreateVillage1();
    engine.reset();
    content.setScenes({"Campaing", "Front"});
    // The title's door; without files to remove it stands for a stop right after the commit.
    auto title = [&](json files) {
        content.scene(
            "Front",
            json::array({object("Front door", {{{"type", "ScoreMain"}, {"SaveFiles", files}}})}));
        engine = newEngine();
        engine->loadScene("Front");
        engine->step(1.0f / 60);
        return engine->findFirst<ScoreMain>();
    };
    {
        ScoreMain* door = title({"SavedPrefabs.txt"});
        HeldStore other(content.path() / "data" / platform::StoredValues::kFileName);
        door->StartGame();
    }
    EXPECT_EQ(store().readInt(keys::Money, 0), 600) << "refused whole";
    EXPECT_EQ(store().readInt(keys::pointWon(3), 0), 1);
    EXPECT_EQ(store().readInt(keys::Mana, -1), -1);
    EXPECT_TRUE(std::filesystem::exists(file()));

    title(json::array())->StartGame();
    EXPECT_EQ(store().readInt(keys::pointWon(3), -1), 0);
    ASSERT_TRUE(std::filesystem::exists(file()));
    loadVillages();
    EXPECT_TRUE(villages().empty()) << "the old campaign's villages are left over";
    EXPECT_FALSE(std::filesystem::exists(file()));

    // The new campaign's own villages come back.
    store().writeInt(keys::Money, 300);
    manager->CreateVillage1();
    loadVillages();
    EXPECT_EQ(villages().size(), 1u);
}
