#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "hero/amulet.h"
#include "hero/rune.h"
#include "hero/rune_unlock.h"
#include "hero/spell_book.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "state/stored_keys.h"
#include "support/temp_content.h"

using nlohmann::json;

namespace {

// Each name serves twice, as the name of a scene object and as the amulet field that refers to it,
// so a new entry must match a field exactly. The images and texts below work the same way.
const char* const kPanels[] = {
    "SlotA",        "SlotB",           "SlotC",      "EditSlotA", "EditSlotB",  "EditSlotC",
    "SpellBook",    "RuneBookA",       "RuneBookB",  "RuneBookC", "PlaceButtA", "PlaceButtB",
    "PlaceButtC",   "RunesCombinator", "RunesText",  "RunesBack", "RunesB",     "RunesC",
    "MainInfoPage", "FinalSpellInfo",  "ButtonMixer"};
const char* const kImages[] = {"SlotAUI",    "SlotBUI",    "SlotCUI",   "FinalSpellInfoUI",
                               "ImgRuneAUI", "ImgRuneBUI", "ImgRuneCUI"};
const char* const kTexts[] = {"RuneManaText",     "RuneDefendText",   "RuneAttackText",
                              "RuneAttackEnText", "SpellManaText",    "SpellDefendText",
                              "SpellAttackText",  "SpellAttackTextEn"};

// Picture fields shared by the amulet and the spell book. Every field holds its own name, such as
// SpelFire1 for the field SpelFire1, so a test can tell from the sprite's name which field was
// chosen.
json pictureFields() {
    json f = {{"Spell0", "Spell0"}};
    for (const char* element : {"Fire", "Bolt", "Dark"})
        for (int grade = 1; grade <= 7; ++grade) {
            std::string name = std::string("Spel") + element + std::to_string(grade);
            f[name] = name;
        }
    return f;
}

// One rune entry: its values by field name.
json rune(const std::string& name, json values) {
    // The values are merged over the type, so fields a test leaves out are absent from the scene
    // and keep the component's own defaults.
    json r = {{"type", "Rune"}};
    r.update(values);
    return {{"name", name}, {"components", {r}}};
}

// The amulet with every panel object it names, the rune covers and a spell book, plus runes.
class AmuletTest : public ::testing::Test {
protected:
    // Copies the shipped pictures next to the temporary scenes, so the sprite names used here have
    // image files. Only the top folder is read, not its subfolders.
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(content.path() / "sprites");
        for (const auto& file :
             fs::directory_iterator(fs::path(REALM_SOURCE_DIR) / "content/sprites"))
            if (file.path().extension() == ".png")
                fs::copy_file(file.path(), content.path() / "sprites" / file.path().filename());
    }

    // Writes the Map scene anew and loads it. It may be called more than once in a test; the given
    // runes replace the earlier ones.
    void load(json runes = json::array(), bool withBook = true) {
        // `load({one})` makes an object of the one under some compilers' brace rules.
        if (runes.is_object())
            runes = json::array({runes});
        json amulet = {{"type", "Amulet"},
                       {"SpellSpecEmpty", "race_none"},
                       {"SpellSpecHuman", "race_human"},
                       {"SpellSpecSkeleton", "race_skeleton"},
                       {"SpellSpecElf", "race_elf"},
                       {"SpellSpecOrc", "race_orc"}};
        amulet.update(pictureFields());
        json unlock = {{"type", "RuneUnlock"}};
        json objects = json::array();
        for (const char* p : kPanels) {
            objects.push_back({{"name", p}});
            amulet[p] = p;
        }
        for (const char* i : kImages) {
            objects.push_back({{"name", i}, {"components", {{{"type", "Image"}}}}});
            amulet[i] = i;
        }
        for (const char* t : kTexts) {
            objects.push_back({{"name", t}, {"components", {{{"type", "Label"}}}}});
            amulet[t] = t;
        }
        // Three rows of nine covers, 27 in all. The field RuneB4, for example, refers to the
        // object \"Cover B4\".
        for (char row : std::string("ABC"))
            for (int i = 1; i <= 9; ++i) {
                std::string cover = std::string("Cover ") + row + std::to_string(i);
                objects.push_back({{"name", cover}});
                unlock[std::string("Rune") + row + std::to_string(i)] = cover;
            }
        objects.push_back({{"name", "Magic"}, {"components", {amulet, unlock}}});
        if (withBook) {
            json book = {{"type", "SpellBook"},
                         {"SlotAUI", "Book A"},
                         {"SlotBUI", "Book B"},
                         {"SlotCUI", "Book C"}};
            book.update(pictureFields());
            for (const char* b : {"Book A", "Book B", "Book C"})
                objects.push_back({{"name", b}, {"components", {{{"type", "Image"}}}}});
            objects.push_back({{"name", "Book"}, {"components", {book}}});
        }
        for (auto& r : runes)
            objects.push_back(r);
        content.setScenes({"Map"});
        content.scene("Map", objects);
        // Keeps an engine that is already there, together with its store. A test can therefore
        // fill the store before the first load, or load again and see what an earlier scene left
        // in it.
        if (!engine)
            engine = content.engine();
        engine->loadScene("Map");
        engine->step(1.0f / 60);
        // Looked up after every load, since the components of the previous scene are gone with it.
        amulet_ = engine->findFirst<Amulet>();
        unlock_ = engine->findFirst<RuneUnlock>();
        ASSERT_NE(amulet_, nullptr);
    }

    // Reads the object's own switch, not whether its parents are visible. The object must exist,
    // because the result of find is used unchecked; the same goes for the two helpers below.
    bool shown(const std::string& path) { return engine->find(path)->activeSelf(); }
    std::string picture(const std::string& path) {
        return engine->find(path)->getComponent<platform::Image>()->sprite.name;
    }
    std::string text(const std::string& path) {
        return engine->find(path)->getComponent<platform::Label>()->text;
    }
    // Calls the operation by its name, as a string, so the registered names are tested along with
    // the behaviour.
    void press(const std::string& runeObject, const char* operation) {
        platform::callOperation(*engine->find(runeObject)->getComponent<Rune>(), operation,
                                platform::Argument::none());
    }
    // The default of -1 tells a key that was never written from one that holds 0.
    int stored(const std::string& key) { return engine->store().readInt(key, -1); }

    testing_support::TestContent content;
    std::unique_ptr<platform::Engine> engine;
    Amulet* amulet_ = nullptr;
    RuneUnlock* unlock_ = nullptr;
};

}  // namespace

TEST_F(AmuletTest, UnlockStepsLiftTheCoversInTheirOrderAndAllAreOpenAfterNineteen) {
    load();
    for (char row : std::string("ABC"))
        for (int i = 1; i <= 9; ++i)
            EXPECT_TRUE(shown(std::string("Cover ") + row + std::to_string(i)));
    // Unlocked runes of rows A, B, C after each step; the twentieth changes nothing.
    const int counts[20][3] = {{3, 3, 3}, {4, 3, 3}, {4, 4, 3}, {4, 4, 4}, {4, 5, 4},
                               {5, 5, 4}, {5, 5, 5}, {5, 5, 6}, {6, 5, 6}, {6, 6, 6},
                               {7, 6, 6}, {7, 7, 6}, {7, 7, 7}, {7, 7, 8}, {8, 7, 8},
                               {8, 8, 8}, {9, 8, 8}, {9, 9, 8}, {9, 9, 9}, {9, 9, 9}};
    // The first step opens three runes in each row, 9 in all. The next eighteen open one each, and
    // 9 + 18 = 27 fills the table at step 19.
    for (int step = 0; step < 20; ++step) {
        unlock_->Unlocke();
        EXPECT_EQ(unlock_->Unlock, step + 1);
        for (int row = 0; row < 3; ++row) {
            const float counted[] = {unlock_->RuneA, unlock_->RuneB, unlock_->RuneC};
            ASSERT_EQ(counted[row], counts[step][row]) << "step " << step + 1 << " row " << row;
            for (int i = 1; i <= 9; ++i) {
                std::string cover = std::string("Cover ") + "ABC"[row] + std::to_string(i);
                // A count of n lifts covers 1 to n, so cover i still shows only when i is greater
                // than n.
                EXPECT_EQ(shown(cover), i > counts[step][row]) << "step " << step + 1 << cover;
            }
        }
    }
}

TEST_F(AmuletTest, ACountOutsideTheRowLeavesItsCoversAsTheyAre) {
    load();
    unlock_->Unlocke();
    // Neither a fraction nor a number above 9 is a usable count. Row B keeps the three covers
    // lifted by step 1, and C4 stays covered although 12 is more than 4.
    unlock_->RuneB = 2.5f;
    unlock_->RuneC = 12;
    unlock_->Unlocke();  // step 2 opens A4 and re-applies the covers
    EXPECT_FALSE(shown("Cover A4"));
    EXPECT_FALSE(shown("Cover B3"));
    EXPECT_TRUE(shown("Cover C4"));
}

TEST_F(AmuletTest, PlacingRunesOpensThePositionsInOrderAndForgingTheirSums) {
    load({rune("Ember", {{"RuneMagic", 10},
                         {"SpellF", 1},
                         {"Mana", 5},
                         {"Dmg", 3},
                         {"AddDmgEn", 1},
                         {"AddLive", 1},
                         {"ImgRune", "rune_a1"}}),
          rune("Might",
               {{"RuneMagic", 1}, {"Mana", 3}, {"Dmg", 2}, {"AddDmg", 2}, {"ImgRune", "rune_b1"}}),
          rune("Bane", {{"RuneMagic", 1},
                        {"Mana", 4},
                        {"Live", 12},
                        {"DmgEN", 5},
                        {"Spec", 2},
                        {"ImgRune", "rune_c2"}})});
    EXPECT_TRUE(shown("RunesB"));
    EXPECT_TRUE(shown("RunesC"));
    press("Ember", "RuneA");
    EXPECT_FALSE(shown("RunesB"));
    EXPECT_TRUE(shown("RunesC"));
    EXPECT_EQ(text("RuneManaText"), "5 ");
    EXPECT_EQ(text("RuneAttackText"), "3 ");
    EXPECT_EQ(picture("ImgRuneAUI"), "rune_a1");
    press("Might", "RuneB");
    EXPECT_FALSE(shown("RunesC"));
    press("Bane", "RuneC");
    EXPECT_EQ(text("RuneAttackEnText"), "5 ");

    amulet_->SlotARunes();
    EXPECT_EQ(stored("sAMagic"), -1) << "nothing is stored until the forge is done";
    engine->run(1.4);
    EXPECT_EQ(stored("sAMagic"), -1);
    engine->run(0.2);
    // The markers go by order: AddDmgEn the enemy marker, AddLive ally attack, AddDmg ally life.
    const std::pair<const char*, int> expected[] = {
        {"sAMagicF", 1}, {"sAMagicD", 0},   {"sAMagicB", 0},      {"sAMagic", 12},
        {"sAMana", 12},  {"sALive", 12},    {"sADmg", 5},         {"sADmgEn", 5},
        {"sASpec", 2},   {"AeffektDmg", 1}, {"AeffektAddDmg", 1}, {"AeffektAddLive", 2}};
    for (const auto& [key, value] : expected)
        EXPECT_EQ(stored(key), value) << key;
    EXPECT_EQ(picture("SlotAUI"), "SpelFire1");
    EXPECT_EQ(picture("FinalSpellInfoUI"), "race_skeleton");
    EXPECT_EQ(text("SpellManaText"), "12 ");
    EXPECT_TRUE(shown("RunesB"));
    EXPECT_TRUE(shown("RunesC"));
    EXPECT_TRUE(shown("FinalSpellInfo"));
    EXPECT_EQ(picture("Book A"), "SpelFire1") << "the spell book is told";
}

TEST_F(AmuletTest, CodesOutsideTheTableKeepThePreviousPictureWhileTheStoreHoldsThem) {
    load({rune("Ten", {{"RuneMagic", 10}}), rune("One", {{"RuneMagic", 1}}),
          rune("Eight", {{"RuneMagic", 8}}), rune("Nine", {{"RuneMagic", 9}})});
    // 10 + 1 + 1 = 12 gives the slot a known picture first; without it, a picture that was kept
    // could not be told from one that was never set.
    press("Ten", "RuneA");
    press("One", "RuneB");
    press("One", "RuneC");
    amulet_->SlotCRunes();
    engine->run(1.6);
    ASSERT_EQ(picture("SlotCUI"), "SpelFire1");
    for (const char* last : {"Eight", "Nine"}) {  // 19 and 20
        // Only position C is replaced. The runes in A and B still count after a forge, so the sums
        // are 10 + 1 + 8 = 19 and 10 + 1 + 9 = 20.
        press(last, "RuneC");
        amulet_->SlotCRunes();
        engine->run(1.6);
        // 11 is what positions A and B contribute. The store takes the code even though no picture
        // belongs to it.
        EXPECT_EQ(stored("sCMagic"), 11 + engine->find(last)->getComponent<Rune>()->RuneMagic);
        EXPECT_EQ(picture("SlotCUI"), "SpelFire1");
        EXPECT_EQ(picture("Book C"), "SpelFire1");
    }
}

TEST_F(AmuletTest, ForgingTwiceQuicklyEndsWithTheSumsOfTheCurrentPositions) {
    load({rune("Spark", {{"RuneMagic", 20}, {"SpellB", 1}}), rune("One", {{"RuneMagic", 1}}),
          rune("Four", {{"RuneMagic", 4}})});
    press("Spark", "RuneA");
    press("One", "RuneB");
    press("One", "RuneC");
    amulet_->SlotBRunes();
    engine->run(0.5);
    press("Four", "RuneC");
    amulet_->SlotBRunes();
    EXPECT_EQ(stored("sBMagic"), -1);
    engine->run(1.1);  // the first forge ends with the positions as they are now
    EXPECT_EQ(stored("sBMagic"), 25);
    engine->run(0.6);
    EXPECT_EQ(stored("sBMagic"), 25);
    // A forge over a forged slot keeps the old spell, all twelve values of it, until the new
    // one is written.
    press("One", "RuneC");
    amulet_->SlotBRunes();
    engine->run(1.4);
    EXPECT_EQ(stored("sBMagic"), 25);
    EXPECT_EQ(stored("sBMagicB"), 1);
    EXPECT_EQ(amulet_->sBMagic, 25);
    engine->run(0.2);
    EXPECT_EQ(stored("sBMagic"), 22);
    press("Four", "RuneC");
    amulet_->SlotBRunes();
    engine->run(1.6);
    EXPECT_EQ(stored("sBMagicB"), 1);
    EXPECT_EQ(picture("SlotBUI"), "SpelBolt4");
    EXPECT_EQ(picture("Book B"), "SpelBolt4");
    EXPECT_EQ(picture("Book A"), "Spell0");
}

TEST_F(AmuletTest, ANewCampaignWritesZeroToAllThirtySixKeysAndTheBookKeepsItsPictures) {
    // An engine is made by hand here because the store must be filled before the amulet is
    // created. load() then finds this engine and keeps it.
    content.setScenes({"Map"});
    content.scene("Map", json::array());
    engine = content.engine();
    // Fills every value of the three slots with 7, so a key that the new campaign forgets would
    // show up as 7 and not pass for an empty one.
    for (int slot = 0; slot < 3; ++slot)
        for (int v = 0; v < Amulet::kValues; ++v)
            engine->store().writeInt(Amulet::slotKey(slot, v), 7);
    // Replaces one of the sevens by a code that has a picture: 33 selects SpelDark2.
    engine->store().writeInt("sAMagic", 33);
    const json newCampaign = {{"name", "New campaign"}, {"components", {{{"type", "ScoreMain"}}}}};
    load({newCampaign});
    EXPECT_EQ(amulet_->sCDmgEn, 7) << "read when created";
    EXPECT_EQ(picture("SlotAUI"), "SpelDark2");
    EXPECT_EQ(picture("Book A"), "SpelDark2");
    // The new-campaign control empties the amulet (its RestartGame).
    platform::Behaviour* control = engine->find("New campaign")->getComponent("ScoreMain");
    ASSERT_TRUE(platform::callOperation(*control, "StartGame", platform::Argument::none()));
    for (int slot = 0; slot < 3; ++slot)
        for (int v = 0; v < Amulet::kValues; ++v)
            EXPECT_EQ(stored(Amulet::slotKey(slot, v)), 0) << Amulet::slotKey(slot, v);
    // Even when told to update, the existing book keeps its last picture for a stored code of 0.
    // Only a newly created book starts from Spell0.
    engine->findFirst<SpellBook>()->UpdateAtr();
    EXPECT_EQ(picture("Book A"), "SpelDark2");
    // The same engine and store are used again, so the zeros just written are what the new scene
    // reads.
    load();  // a new spell book shows the emptied slots
    EXPECT_EQ(picture("Book A"), "Spell0");
    EXPECT_EQ(picture("SlotAUI"), "Spell0");
}

TEST_F(AmuletTest, ThePanelOperationsShowAndHideTheirObjects) {
    // By the names the panel's buttons call.
    struct Case {
        const char* operation;
        std::vector<std::string> shows, hides;
    };
    // Objects an operation should leave alone are not listed, and nothing is checked about them.
    const Case cases[] = {
        {"OpenSloatB",
         {"SlotB", "RunesCombinator", "FinalSpellInfo", "EditSlotB"},
         {"SlotA", "SlotC", "PlaceButtA", "PlaceButtB", "PlaceButtC", "RunesBack", "MainInfoPage",
          "EditSlotA", "EditSlotC"}},
        {"OpenSloatCEdit",
         {"RunesBack", "PlaceButtC", "RunesCombinator"},
         {"PlaceButtA", "PlaceButtB", "ButtonMixer", "FinalSpellInfo", "MainInfoPage", "EditSlotA",
          "EditSlotB", "EditSlotC"}},
        {"RunesBookA", {"RuneBookA", "RunesText"}, {"SpellBook", "RuneBookB", "RuneBookC"}},
        {"RuneUnlockerB",
         {"RuneBookB"},
         {"SlotA", "SlotB", "SlotC", "RunesCombinator", "PlaceButtA", "PlaceButtB", "PlaceButtC",
          "FinalSpellInfo", "MainInfoPage", "EditSlotA", "EditSlotB", "EditSlotC", "RuneBookA",
          "RuneBookC"}},
        {"PlaceRune", {"SpellBook"}, {"RuneBookA", "RuneBookB", "RuneBookC"}},
        {"PlaceButtonOff", {}, {"PlaceButtA", "PlaceButtB", "PlaceButtC"}},
    };
    load();
    for (const Case& c : cases) {
        // Start from the opposite of what the operation asks for.
        for (const std::string& s : c.shows)
            engine->find(s)->setActive(false);
        // Without this an operation that did nothing could pass, because all the objects start out
        // active. The lists of one case must not overlap, or the second loop would undo the first.
        for (const std::string& h : c.hides)
            engine->find(h)->setActive(true);
        ASSERT_TRUE(platform::callOperation(*amulet_, c.operation, platform::Argument::none()));
        for (const std::string& s : c.shows)
            EXPECT_TRUE(shown(s)) << c.operation << " shows " << s;
        for (const std::string& h : c.hides)
            EXPECT_FALSE(shown(h)) << c.operation << " hides " << h;
    }
    // Opening the editor also resets the rune pictures to the empty one.
    amulet_->OpenSloatCEdit();
    EXPECT_EQ(picture("ImgRuneBUI"), "Spell0");
    amulet_->RunesBookA();
    // The books write their zero texts differently, some with a leading space, and the comparison
    // is exact: book A sets the attack text to \"0\", book C to \" 0\".
    EXPECT_EQ(text("RuneManaText"), " 0");
    EXPECT_EQ(text("RuneAttackText"), "0");
    amulet_->RunesBookC();
    EXPECT_EQ(text("RuneAttackText"), " 0");
}
