#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

// Stand-ins for the behaviours of other subsystems that the kingdom and the map call by name
// (runes, relations, statistics, the enemy army). They record every call they get. They are
// registered under the real type names only while the real behaviours are not in the build;
// `available()` says whether the doubles are the ones a scene gets.
namespace doubles {

inline std::vector<std::string>& calls() {
    static std::vector<std::string> list;
    return list;
}
inline int callCount(const std::string& call) {
    int n = 0;
    for (const auto& c : calls())
        n += c == call ? 1 : 0;
    return n;
}

template <class T>
struct Double : platform::Behaviour {
    static inline const platform::TypeInfo* info = nullptr;
    const platform::TypeInfo& type() const override { return *info; }
    void record(const std::string& what) { calls().push_back(std::string(T::kName) + "." + what); }
};

struct RuneUnlock : Double<RuneUnlock> {
    static constexpr const char* kName = "RuneUnlock";
    void Unlocke() { record("Unlocke"); }
    static void describe(platform::TypeBuilder<RuneUnlock>& t) {
        t.operation("Unlocke", &RuneUnlock::Unlocke);
    }
};

struct Relations : Double<Relations> {
    static constexpr const char* kName = "EnemyKingdoomsDiplomancy";
    void PercentToZero() { record("PercentToZero"); }
    void RebelDestroy() { record("RebelDestroy"); }
    void NortDestroy() { record("NortDestroy"); }
    void ElfDestroy() { record("ElfDestroy"); }
    void OrkDestroy() { record("OrkDestroy"); }
    void AddNortKPoint() { record("AddNortKPoint"); }
    void AddOrcKPoint() { record("AddOrcKPoint"); }
    void AddElfKPoint() { record("AddElfKPoint"); }
    void AddRebelPoint() { record("AddRebelPoint"); }
    static void describe(platform::TypeBuilder<Relations>& t) {
        t.operation("PercentToZero", &Relations::PercentToZero)
            .operation("RebelDestroy", &Relations::RebelDestroy)
            .operation("NortDestroy", &Relations::NortDestroy)
            .operation("ElfDestroy", &Relations::ElfDestroy)
            .operation("OrkDestroy", &Relations::OrkDestroy)
            .operation("AddNortKPoint", &Relations::AddNortKPoint)
            .operation("AddOrcKPoint", &Relations::AddOrcKPoint)
            .operation("AddElfKPoint", &Relations::AddElfKPoint)
            .operation("AddRebelPoint", &Relations::AddRebelPoint);
    }
};

struct Statistics : Double<Statistics> {
    static constexpr const char* kName = "InfoTabS";
    int PlayerPower = 0;
    void RestartGame() { record("RestartGame"); }
    static void describe(platform::TypeBuilder<Statistics>& t) {
        t.field("PlayerPower", &Statistics::PlayerPower)
            .operation("RestartGame", &Statistics::RestartGame);
    }
};

struct EnemyArmy : Double<EnemyArmy> {
    static constexpr const char* kName = "DamageManagerEnemy";
    float HP = 0;
    static void describe(platform::TypeBuilder<EnemyArmy>& t) { t.field("HP", &EnemyArmy::HP); }
};

template <class T>
bool registerDouble() {
    if (platform::Registry::instance().find(T::kName))
        return T::info != nullptr;
    T::info = &platform::defineType<T>(T::kName);
    return true;
}

// True when every double stands in for its type in this build.
inline bool available() {
    // Every double registers: no short-circuit.
    static const bool ok =
        (int(registerDouble<RuneUnlock>()) & int(registerDouble<Relations>()) &
         int(registerDouble<Statistics>()) & int(registerDouble<EnemyArmy>())) != 0;
    return ok;
}

}  // namespace doubles
