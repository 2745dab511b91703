#include "campaign/prefab_manager.h"

#include "campaign/kingdoom_point.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/save_files.h"
#include "platform/store/stored_values.h"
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

void PrefabManager::onStart() {
    if (engine().saveFiles().exists(filename))
        LoadAllPrefabs();
}

void PrefabManager::LoadAllPrefabs() {
    int count = engine().saveFiles().readInt(filename, kCountTag, 0);
    if (count < 0 || count > kMaxEntries) {
        platform::log::error(
            filename + ": \"" + kCountTag + "\" is " + std::to_string(count) +
            ", not a number of villages (0 to " + std::to_string(kMaxEntries) +
            "); nothing is placed from it. Fix the count in the file or delete it");
        return;
    }
    for (int i = 0; i < count; ++i)
        LoadPrefab(i);
}

void PrefabManager::LoadPrefab(int tag) {
    auto placement = engine().saveFiles().readPlacement(filename, std::to_string(tag));
    if (!placement) {
        platform::log::error(filename + ": no placement under the tag \"" + std::to_string(tag) +
                             "\" although \"" + kCountTag +
                             "\" counts it; that village is left out");
        return;
    }
    platform::Object* placed =
        engine().instantiate(prefab, placement->position, placement->rotation);
    if (!placed)
        return;  // the engine has logged why the template could not be made
    placed->transform().setLocalScale(placement->scale);
    createdPrefabs.push_back(placed->ref());
}

void PrefabManager::CreateRandomPrefab() {
    platform::Object* at = Target.get();
    platform::Vec3 position = at ? at->transform().position() : transform().position();
    platform::Quat rotation = at ? at->transform().rotation() : transform().rotation();
    platform::Object* placed = engine().instantiate(prefab, position, rotation);
    if (!placed)
        return;
    createdPrefabs.push_back(placed->ref());
    Save();
}

void PrefabManager::Save() {
    // Entries whose object is gone are left out, so the saved indexes stay contiguous.
    std::vector<platform::Object*> live;
    for (const platform::ObjectRef& ref : createdPrefabs)
        if (platform::Object* o = ref.get(); o && !o->removalPending())
            live.push_back(o);
    auto& files = engine().saveFiles();
    files.writeInt(filename, kCountTag, static_cast<int>(live.size()));
    for (size_t i = 0; i < live.size(); ++i)
        SavePrefab(*live[i], static_cast<int>(i));
}

void PrefabManager::SavePrefab(platform::Object& placed, int tag) {
    const platform::Transform& t = placed.transform();
    engine().saveFiles().writePlacement(
        filename, std::to_string(tag),
        platform::Placement{t.position(), t.rotation(), t.localScale()});
}

bool PrefabManager::buy() {
    Money = engine().store().readInt(state::keys::Money, Money);
    bool bought = false;
    if (Money >= Price) {
        Money -= Price;
        engine().store().writeInt(state::keys::Money, Money);
        bought = true;
    }
    // Only a refused purchase tells the player it lacked coins.
    platform::setActive(NoMoney, !bought);
    return bought;
}

void PrefabManager::CreateVillage1() {
    if (buy())
        CreateRandomPrefab();
}

void PrefabManager::CreateVillage2() {
    if (!buy())
        return;
    if (KingdoomPoint* point = engine().findFirst<KingdoomPoint>()) {
        Kp = point->object().ref();
        point->ProgressStart();
    }
    CreateRandomPrefab();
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
