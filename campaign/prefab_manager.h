#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"
#include "state/refusal_notice.h"

// Places the village objects the player buys, keeps the list of them in a save file and
// re-creates them at every load: they are the map's only lasting change, and the tags they
// carry ("Builder", "Tower1" ...) are what bring the player's territory back.
class PrefabManager : public platform::Behaviour {
    REALM_BEHAVIOUR(PrefabManager)
public:
    platform::TemplateRef prefab;
    std::string filename = "SavedPrefabs.txt";
    std::vector<platform::ObjectRef> createdPrefabs;
    platform::ObjectRef Target;
    platform::ObjectRef Kp;
    int Money = 0;
    int Price = 0;
    platform::ObjectRef NoMoney;

    static constexpr const char* kCountTag = "prefabCount";
    // A campaign played to its end saves about 15 villages; a file that holds more than this
    // was not written by the game, and placing them all would hold the start for minutes.
    static constexpr int kMaxVillages = 1000;

    void CreateVillage1();
    void CreateVillage2();
    void CreateRandomPrefab();
    void Save();
    void LoadAllPrefabs();
    void LoadPrefab(int tag);
    void SavePrefab(platform::Object& placed, int tag);
    void DeleteVillage1();

    void onStart() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

private:
    bool buy(bool upgrade);
    platform::Object* placeAtTarget();
    bool writeList(const std::map<std::string, int, std::less<>>& extraInts);
    bool finishInterruptedPurchase();

    state::RefusalNotice notice_;
    // The village of a purchase found unpaid at the start whose payment could not be saved.
    int unpaidVillage_ = -1;
};
