#pragma once

#include <vector>

#include "platform/animation/pose_rig.h"
#include "platform/core/behaviour.h"
#include "platform/core/field_codec.h"

namespace platform {

// How the attack is shown; FromWeapon picks it from the weapon (sword and staff swing, spear
// thrusts, bow shoots).
enum class PoseAttack { FromWeapon, Swing, Thrust, Shoot, Cast };

// A figure of primitive parts on its object, posed from the Animator beside it (its current
// state's name and normalized time, cross-fades included); with no Animator it idles. The pose is
// worked out when it is asked for, at most once a frame, so figures nobody draws (headless runs,
// figures off screen) cost nothing.
// The renderer draws parts() or worldParts(): unit primitives (box, sphere, cylinder, capsule,
// cone; round shapes with their axis along +Y) scaled, rotated and placed as given.
class PoseModel : public Behaviour {
    REALM_BEHAVIOUR(PoseModel)
public:
    WeaponKind weapon = WeaponKind::Sword;
    PoseAttack attack = PoseAttack::FromWeapon;
    bool shield = false;
    bool mounted = false;
    Color tunic{0.7f, 0.1f, 0.1f, 1};
    Color skin{0.93f, 0.76f, 0.6f, 1};
    Color legs{0.35f, 0.25f, 0.18f, 1};
    Color metal{0.75f, 0.75f, 0.8f, 1};
    Color horse{0.45f, 0.3f, 0.18f, 1};

    // Builds the figure again from the fields above (after changing them in code).
    void rebuild();
    const PoseRig& rig() const { return rig_; }
    // The posed parts relative to the object, as of this frame's after-frame step.
    const std::vector<PartTransform>& parts() const;
    // The same parts in world space, with the object's position, rotation and scale applied.
    void worldParts(std::vector<PartTransform>& out) const;
    // Poses now, from the Animator's state as it stands.
    void updatePose() const;

    void onCreated() override;
    void onAfterFrame() override;

private:
    PoseRig rig_;
    mutable std::vector<PartTransform> parts_;
    mutable bool stale_ = true;
    float idleTime_ = 0;
};

template <>
struct FieldCodec<WeaponKind> {
    static std::string typeName() { return "weapon"; }
    static void read(const nlohmann::json& v, WeaponKind& out, LoadContext& c);
    static nlohmann::json write(const WeaponKind& v);
};
template <>
struct FieldCodec<PoseAttack> {
    static std::string typeName() { return "attack pose"; }
    static void read(const nlohmann::json& v, PoseAttack& out, LoadContext& c);
    static nlohmann::json write(const PoseAttack& v);
};

}  // namespace platform
