#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"

// A figure made of primitive parts, posed procedurally from an animation state's name and its
// normalized time. No skeletons or clips: a walk, a swing and a fall are written as joint angles
// over time, which is all a small unit on a phone screen needs to read at a glance.
namespace platform {

class PoseRigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class PartShape { Box, Sphere, Cylinder, Capsule, Cone };
const char* partShapeName(PartShape shape);

// What a part does in a pose. Arms and legs swing about their joint, the weapon arm strikes,
// horse legs gallop; Fixed parts only follow their parent.
enum class PartRole {
    Fixed,
    Torso,
    Head,
    LeftArm,
    RightArm,  // the weapon arm
    LeftLeg,
    RightLeg,
    HorseFrontLeft,
    HorseFrontRight,
    HorseBackLeft,
    HorseBackRight,
};

struct ModelPart {
    std::string name;
    PartShape shape = PartShape::Box;
    PartRole role = PartRole::Fixed;
    int parent = -1;     // index of an earlier part, or -1 for the model root
    Vec3 joint;          // where the part pivots, in its parent's space
    Vec3 rotation;       // rest rotation at the joint, Euler degrees
    Vec3 shapeOffset;    // centre of the shape from the joint, in the part's own space
    Vec3 size{1, 1, 1};  // the primitive's extent (a unit primitive scaled by it)
    Color colour;
};

// One part placed for drawing: a unit primitive of `shape`, scaled by `scale`, rotated, centred
// at `position`, all relative to the model root.
struct PartTransform {
    int part = 0;
    PartShape shape = PartShape::Box;
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    Color colour;
};

enum class PoseKind { Idle, Walk, Run, Attack, Death, Cast };
// "Idle", "Run", "Attack", "Death"/"Die", "Cast", "Walk" in any case, also inside a longer name
// ("AttackSpear"); anything else stands idle.
PoseKind poseKindFor(std::string_view stateName);

enum class WeaponKind { None, Sword, Spear, Bow, Staff };
// How the attack pose moves: a sword or staff swings overhead, a spear thrusts, a bow draws,
// a spell is cast with both arms raised.
enum class AttackStyle { Swing, Thrust, Shoot, Cast };

struct HumanoidLook {
    Color skin{0.93f, 0.76f, 0.6f, 1};
    Color tunic{0.7f, 0.1f, 0.1f, 1};
    Color legs{0.35f, 0.25f, 0.18f, 1};
    Color metal{0.75f, 0.75f, 0.8f, 1};
    WeaponKind weapon = WeaponKind::Sword;
    bool shield = false;
    bool mounted = false;  // rides a horse: the rider sits, the horse's legs carry the gait
    Color horse{0.45f, 0.3f, 0.18f, 1};
};

class PoseRig {
public:
    PoseRig() = default;
    // A standing figure about 1.8 units tall, feet at the root, facing +Z.
    static PoseRig humanoid(const HumanoidLook& look = {});
    // Reads {"attack": "swing", "parts": [{"name", "shape", "role", "parent", "joint",
    // "rotation", "shapeOffset", "size", "colour"}]}; throws PoseRigError naming `source` and the
    // part and field.
    static PoseRig parse(const nlohmann::json& document, const std::string& source);

    // Adds a part and returns its index; a parent must already be there.
    int addPart(ModelPart part);
    const std::vector<ModelPart>& parts() const { return parts_; }
    int findPart(std::string_view name) const;
    AttackStyle attackStyle() const { return attack_; }
    void setAttackStyle(AttackStyle style) { attack_ = style; }

    // The parts posed for a state at a normalized time (loops in the whole part are ignored,
    // except that a death holds its end). `out` is reused from frame to frame. One model is
    // posed from one thread at a time: it keeps scratch space between calls.
    void pose(std::string_view state, float normalizedTime, std::vector<PartTransform>& out) const;
    std::vector<PartTransform> pose(std::string_view state, float normalizedTime) const;
    // A cross-fade: `weight` 0 is entirely the first pose, 1 the second.
    void blend(std::string_view from, float fromTime, std::string_view to, float toTime,
               float weight, std::vector<PartTransform>& out) const;

private:
    struct Joints {
        Vec3 rootOffset;
        Quat root;
        std::vector<Quat> local;
    };
    void posed(PoseKind kind, float t, Joints& joints) const;
    void compose(const Joints& joints, std::vector<PartTransform>& out) const;

    std::vector<ModelPart> parts_;
    std::vector<Quat> rest_;
    bool mounted_ = false;
    AttackStyle attack_ = AttackStyle::Swing;
    mutable Joints scratchA_, scratchB_;
    mutable std::vector<Vec3> jointPosition_;
    mutable std::vector<Quat> jointRotation_;
};

}  // namespace platform
