/*
 * Turns a few look settings into a rig and keeps its posed parts ready for drawing. Creation
 * builds the rig; each after-frame step then advances an idle clock and marks the cached pose
 * stale. The next request for parts works the pose out from the Animator, or from the idle clock
 * when none has a controller, and later requests reuse it. The cache and its flag are mutable so
 * that const getters can refresh them.
 */
#include "platform/animation/pose_model.h"

#include <utility>

#include "platform/animation/animator.h"
#include "platform/core/engine.h"

namespace platform {

REALM_DESCRIBE(PoseModel) {
    type.field("weapon", &PoseModel::weapon)
        .field("attack", &PoseModel::attack)
        .field("shield", &PoseModel::shield)
        .field("mounted", &PoseModel::mounted)
        .field("tunic", &PoseModel::tunic)
        .field("skin", &PoseModel::skin)
        .field("legs", &PoseModel::legs)
        .field("metal", &PoseModel::metal)
        .field("horse", &PoseModel::horse);
}

namespace {

// Seconds of one idle breath when no Animator drives the figure.
constexpr float kIdleCycle = 2.0f;

// Matches v against the names in the table. When none fits, the names gathered along the way go
// into the reported error and out is not assigned.
template <class E, size_t N>
void readChoice(const nlohmann::json& v, E& out, LoadContext& c,
                const std::pair<const char*, E> (&table)[N]) {
    std::string choices;
    for (const auto& [name, value] : table) {
        if (v.is_string() && v.get<std::string>() == name) {
            out = value;
            return;
        }
        choices += std::string(choices.empty() ? "" : ", ") + name;
    }
    c.error("expected one of " + choices + ", got " + describeJson(v));
}

// The reverse lookup; a value with no row in the table comes out as JSON null.
template <class E, size_t N>
nlohmann::json writeChoice(E v, const std::pair<const char*, E> (&table)[N]) {
    for (const auto& [name, value] : table) {
        if (value == v)
            return name;
    }
    return nullptr;
}

// Reading and writing share these tables, so a written name reads back as the same value. A new
// enumerator needs a row here to be loaded or saved.
const std::pair<const char*, WeaponKind> kWeapons[] = {{"none", WeaponKind::None},
                                                       {"sword", WeaponKind::Sword},
                                                       {"spear", WeaponKind::Spear},
                                                       {"bow", WeaponKind::Bow},
                                                       {"staff", WeaponKind::Staff}};
const std::pair<const char*, PoseAttack> kAttacks[] = {{"fromWeapon", PoseAttack::FromWeapon},
                                                       {"swing", PoseAttack::Swing},
                                                       {"thrust", PoseAttack::Thrust},
                                                       {"shoot", PoseAttack::Shoot},
                                                       {"cast", PoseAttack::Cast}};

}  // namespace

void FieldCodec<WeaponKind>::read(const nlohmann::json& v, WeaponKind& out, LoadContext& c) {
    readChoice(v, out, c, kWeapons);
}
nlohmann::json FieldCodec<WeaponKind>::write(const WeaponKind& v) {
    return writeChoice(v, kWeapons);
}
void FieldCodec<PoseAttack>::read(const nlohmann::json& v, PoseAttack& out, LoadContext& c) {
    readChoice(v, out, c, kAttacks);
}
nlohmann::json FieldCodec<PoseAttack>::write(const PoseAttack& v) {
    return writeChoice(v, kAttacks);
}

void PoseModel::rebuild() {
    HumanoidLook look;
    look.weapon = weapon;
    look.shield = shield;
    look.mounted = mounted;
    look.tunic = tunic;
    look.skin = skin;
    look.legs = legs;
    look.metal = metal;
    look.horse = horse;
    rig_ = PoseRig::humanoid(look);
    // humanoid() has already chosen a style from the weapon, so FromWeapon leaves it alone and the
    // others replace it: a spear with Swing is swung.
    switch (attack) {
        case PoseAttack::FromWeapon:
            break;
        case PoseAttack::Swing:
            rig_.setAttackStyle(AttackStyle::Swing);
            break;
        case PoseAttack::Thrust:
            rig_.setAttackStyle(AttackStyle::Thrust);
            break;
        case PoseAttack::Shoot:
            rig_.setAttackStyle(AttackStyle::Shoot);
            break;
        case PoseAttack::Cast:
            rig_.setAttackStyle(AttackStyle::Cast);
            break;
    }
    // The cached parts still show the previous rig, so they are posed again at once.
    updatePose();
}

void PoseModel::onCreated() {
    rebuild();
}

void PoseModel::onAfterFrame() {
    // Counted in breaths, not seconds: a 0.5 second frame adds 0.25. It also advances while an
    // Animator drives the figure.
    idleTime_ += engine().clock().frameTime() / kIdleCycle;
    stale_ = true;
}

const std::vector<PartTransform>& PoseModel::parts() const {
    if (stale_)
        updatePose();
    return parts_;
}

void PoseModel::updatePose() const {
    stale_ = false;
    const Animator* animator = object().getComponent<Animator>();
    if (!animator || !animator->hasController()) {
        rig_.pose("Idle", idleTime_, parts_);
    } else if (animator->inTransition()) {
        rig_.blend(animator->currentState(), animator->normalizedTime(), animator->nextState(),
                   animator->nextNormalizedTime(), animator->transitionProgress(), parts_);
    } else {
        rig_.pose(animator->currentState(), animator->normalizedTime(), parts_);
    }
}

void PoseModel::worldParts(std::vector<PartTransform>& out) const {
    const Transform& t = transform();
    Quat rotation = t.rotation();
    Vec3 scale = t.lossyScale();
    out = parts();
    for (PartTransform& p : out) {
        p.position = t.transformPoint(p.position);
        p.rotation = rotation * p.rotation;
        // The sizes multiply axis by axis: at an object scale of 2, a part 0.45 wide becomes 0.9
        // wide.
        p.scale = Vec3::scale(p.scale, scale);
    }
}

}  // namespace platform
