#include "campaign/prefab_manager.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "campaign/kingdoom_point.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/save_files.h"
#include "platform/store/stored_values.h"
#include "state/change_feed.h"
#include "state/stored_keys.h"

REALM_DESCRIBE(PrefabManager) {
    type.field("prefab", &PrefabManager::prefab)
        .field("filename", &PrefabManager::filename)
        .field("Target", &PrefabManager::Target)
        .field("Price", &PrefabManager::Price)
        .field("NoMoney", &PrefabManager::NoMoney);
    type.operation("CreateVillage1", &PrefabManager::CreateVillage1)
        .operation("CreateVillage2", &PrefabManager::CreateVillage2)
        .operation("CreateRandomPrefab", &PrefabManager::CreateRandomPrefab)
        .operation("Save", &PrefabManager::Save)
        .operation("LoadAllPrefabs", &PrefabManager::LoadAllPrefabs)
        .operation("LoadPrefab", &PrefabManager::LoadPrefab)
        .operation("DeleteVillage1", &PrefabManager::DeleteVillage1);
}

namespace {
// A purchase in flight: the village file carries these until the payment has landed in the
// store, so a kill between the two writes is finished at the next start.
constexpr const char* kPaidFrom = "purchaseMoneyBefore";
constexpr const char* kPaidTo = "purchaseMoneyAfter";
}  // namespace

void PrefabManager::onStart() {
    if (!engine().saveFiles().exists(filename))
        return;
    bool purchaseInFile = finishInterruptedPurchase();
    LoadAllPrefabs();
    // The purchase is settled: a file without it cannot charge it twice.
    if (purchaseInFile)
        Save();
}

bool PrefabManager::finishInterruptedPurchase() {
    auto& files = engine().saveFiles();
    std::optional<int> before = files.findInt(filename, kPaidFrom);
    std::optional<int> after = files.findInt(filename, kPaidTo);
    if (!before || !after)
        return false;
    auto& store = engine().store();
    // Still the treasury of before the purchase: the village was saved, its payment was not.
    if (store.readInt(state::keys::Money, Money) == *before && *before != *after) {
        store.writeInt(state::keys::Money, *after);
        platform::log::info(filename + ": a village bought just before the game stopped had " +
                            "not been paid yet; \"Money\" is now " + std::to_string(*after) +
                            " as that purchase left it");
    }
    return true;
}

void PrefabManager::LoadAllPrefabs() {
    auto& files = engine().saveFiles();
    int count = files.readInt(filename, kCountTag, 0);
    if (count < 0) {
        files.setAside(filename, "counts " + std::to_string(count) + " villages under \"" +
                                     kCountTag + "\", which cannot be");
        return;
    }
    // Only the indexes below the count are villages; a tag beyond it is a leftover.
    std::vector<int> present;
    for (const std::string& tag : files.placementTags(filename)) {
        int index = 0;
        auto [end, error] = std::from_chars(tag.data(), tag.data() + tag.size(), index);
        if (error == std::errc() && end == tag.data() + tag.size() && index >= 0 && index < count &&
            std::to_string(index) == tag)
            present.push_back(index);
    }
    std::sort(present.begin(), present.end());
    if (static_cast<int>(present.size()) < count) {
        platform::log::error(filename + ": \"" + kCountTag + "\" is " + std::to_string(count) +
                             " but the file holds " + std::to_string(present.size()) +
                             " of those placements; the villages that are there are placed, and "
                             "the next save writes the count they make");
    }
    for (int index : present)
        LoadPrefab(index);
}

void PrefabManager::LoadPrefab(int tag) {
    auto placement = engine().saveFiles().readPlacement(filename, std::to_string(tag));
    if (!placement) {
        platform::log::error(filename + ": no placement under the tag \"" + std::to_string(tag) +
                             "\"; that village is left out");
        return;
    }
    platform::Object* placed =
        engine().instantiate(prefab, placement->position, placement->rotation);
    if (!placed)
        return;  // the engine has logged why the template could not be made
    placed->transform().setLocalScale(placement->scale);
    createdPrefabs.push_back(placed->ref());
}

platform::Object* PrefabManager::placeAtTarget() {
    platform::Object* at = Target.get();
    platform::Vec3 position = at ? at->transform().position() : transform().position();
    platform::Quat rotation = at ? at->transform().rotation() : transform().rotation();
    platform::Object* placed = engine().instantiate(prefab, position, rotation);
    if (placed)
        createdPrefabs.push_back(placed->ref());
    return placed;
}

void PrefabManager::CreateRandomPrefab() {
    if (placeAtTarget())
        Save();
}

bool PrefabManager::writeList(const std::map<std::string, int, std::less<>>& extraInts) {
    // Entries whose object is gone are left out, so the saved indexes stay contiguous.
    std::map<std::string, int, std::less<>> ints = extraInts;
    std::map<std::string, platform::Placement, std::less<>> placements;
    int index = 0;
    for (const platform::ObjectRef& ref : createdPrefabs) {
        platform::Object* o = ref.get();
        if (!o || o->removalPending())
            continue;
        const platform::Transform& t = o->transform();
        placements.emplace(std::to_string(index++),
                           platform::Placement{t.position(), t.rotation(), t.localScale()});
    }
    ints.emplace(kCountTag, index);
    // One write for the count and every placement: a kill leaves all of it or none.
    return engine().saveFiles().replaceAll(filename, ints, placements);
}

void PrefabManager::Save() {
    writeList({});
}

void PrefabManager::SavePrefab(platform::Object& placed, int tag) {
    const platform::Transform& t = placed.transform();
    engine().saveFiles().writePlacement(
        filename, std::to_string(tag),
        platform::Placement{t.position(), t.rotation(), t.localScale()});
}

bool PrefabManager::buy(bool upgrade) {
    auto& store = engine().store();
    Money = store.readInt(state::keys::Money, Money);
    bool bought = false;
    if (Money >= Price) {
        int before = Money;
        int after = Money - Price;
        if (upgrade) {
            if (KingdoomPoint* point = engine().findFirst<KingdoomPoint>()) {
                Kp = point->object().ref();
                point->ProgressStart();
            }
        }
        platform::Object* placed = placeAtTarget();
        // The village and the payment it is owed go to disk first, in one write; the store's
        // write follows. A kill in between is finished at the next start.
        if (placed && writeList({{kPaidFrom, before}, {kPaidTo, after}})) {
            Money = after;
            store.writeInt(state::keys::Money, Money);
            writeList({});
            bought = true;
            state::reportChange(engine(), state::Figure::Coins, after - before,
                                placed->transform().position());
        } else if (placed) {
            createdPrefabs.pop_back();
            engine().remove(placed);
            platform::log::error("The village was not bought: " + filename +
                                 " could not be saved (see above), so your coins are kept");
        }
    }
    // Only a refused purchase tells the player it lacked coins.
    platform::setActive(NoMoney, !bought);
    return bought;
}

void PrefabManager::CreateVillage1() {
    buy(false);
}

void PrefabManager::CreateVillage2() {
    buy(true);
}

void PrefabManager::DeleteVillage1() {
    engine().saveFiles().remove(filename);
    for (const platform::ObjectRef& ref : createdPrefabs)
        engine().remove(ref);
    createdPrefabs.clear();
}

void PrefabManager::onApplicationPause(bool paused) {
    if (paused)
        Save();
}

void PrefabManager::onApplicationQuit() {
    Save();
}
