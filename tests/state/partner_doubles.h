#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/registry.h"

// Stand-ins for the behaviours of other subsystems that the kingdom and the map call by name
// (the statistics, the enemy army). They record every call they get. They are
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

// True when the kingdom's partners are in the scene: the runes and the relations are always the
// real ones now; the statistics' and the enemy army's doubles only fill in while the real
// behaviour is missing, and tests read the statistics' field by name (`playerPower`).
inline bool available() {
    static const bool ok = [] {
        registerDouble<Statistics>();
        registerDouble<EnemyArmy>();
        return true;
    }();
    return ok;
}

// The statistics' PlayerPower on the object, whether the double or the real behaviour.
inline float playerPower(platform::Object& object) {
    for (const auto& b : object.components())
        if (const platform::FieldInfo* f = b->type().field("PlayerPower"))
            return f->write(b.get()).get<float>();
    return -1;
}

}  // namespace doubles
