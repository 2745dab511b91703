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

using platform::StoredValues;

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
// The campaign the villages belong to ("campaignNumber" when the file was written).
constexpr const char* kCampaignTag = "campaign";
}  // namespace

void PrefabManager::onStart() {
    auto& files = engine().saveFiles();
    if (!files.exists(filename))
        return;
    int campaign = engine().store().readInt(state::keys::campaignNumber, 0);
    int fileCampaign = files.readInt(filename, kCampaignTag, 0);
    if (fileCampaign < campaign) {
        // A new campaign was started and stopped before its villages were abandoned.
        files.remove(filename);
        platform::log::info(filename + ": villages of campaign " + std::to_string(fileCampaign) +
                            ", abandoned when campaign " + std::to_string(campaign) +
                            " started; the file is removed and the map starts without them");
        return;
    }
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
        StoredValues::Group payment(store, "payment of a village bought before a stop");
        store.writeInt(state::keys::Money, *after);
        if (!payment.commit()) {
            // Unpaid, the village it recorded goes: the last one, since a purchase appends.
            unpaidVillage_ = files.readInt(filename, kCountTag, 0) - 1;
            platform::log::error(filename + ": a village bought just before the game stopped " +
                                 "could not be paid, since \"Money\" cannot be saved; it is " +
                                 "left out and the coins are kept. Make the data folder " +
                                 "writable and start the game again to buy it anew.");
            return true;
        }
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
    if (present.size() > static_cast<size_t>(kMaxVillages)) {
        files.setAside(filename, "holds " + std::to_string(present.size()) +
                                     " village placements, more than the " +
                                     std::to_string(kMaxVillages) + " a map can hold");
        return;
    }
    std::sort(present.begin(), present.end());
    if (static_cast<int>(present.size()) < count) {
        platform::log::error(filename + ": \"" + kCountTag + "\" is " + std::to_string(count) +
                             " but the file holds " + std::to_string(present.size()) +
                             " of those placements; the villages that are there are placed, and "
                             "the next save writes the count they make");
    }
    for (int index : present)
        if (index != unpaidVillage_)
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
    // Files of the first campaign stay as they always were.
    if (int campaign = engine().store().readInt(state::keys::campaignNumber, 0); campaign != 0)
        ints.emplace(kCampaignTag, campaign);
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
    if (Money < Price) {
        notice_.show(NoMoney, false);
        return false;
    }
    platform::setActive(NoMoney, false);
    platform::Object* placed = placeAtTarget();
    if (!placed)
        return false;  // the engine has logged why the template could not be made
    int before = Money;
    int after = Money - Price;
    // The village and the payment it is owed go to disk first, in one write; the store's write
    // follows. A kill in between is finished at the next start.
    bool recorded = writeList({{kPaidFrom, before}, {kPaidTo, after}});
    bool paid = false;
    if (recorded) {
        StoredValues::Group payment(store, "payment of a village");
        store.writeInt(state::keys::Money, after);
        paid = payment.commit();
    }
    if (!paid) {
        createdPrefabs.pop_back();
        engine().remove(placed);
        // Without its payment the village goes from the file too; should that write fail, the
        // record left in the file is settled at the next start.
        if (recorded)
            writeList({});
        platform::log::error(
            std::string("The village was not bought: ") +
            (recorded ? "\"Money\" could not be saved" : filename + " could not be saved") +
            " (see above), so your coins are kept. Free some disk space or make the data folder "
            "writable, then start the game again.");
        notice_.show(NoMoney, true);
        return false;
    }
    Money = after;
    writeList({});
    state::reportChange(engine(), state::Figure::Coins, after - before,
                        placed->transform().position());
    if (upgrade) {
        if (KingdoomPoint* point = engine().findFirst<KingdoomPoint>()) {
            Kp = point->object().ref();
            point->ProgressStart();
        }
    }
    return true;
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
