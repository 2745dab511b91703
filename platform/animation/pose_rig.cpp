/*
 * Builds jointed figures from primitive parts, either from a look or from JSON, and works out
 * where each part sits at a moment of an animation. A state name is reduced to a kind of pose,
 * which gives every part a local rotation and the whole figure an offset and turn; a single pass
 * down the part list then chains these into model-space transforms. A cross-fade mixes two sets of
 * local rotations before that pass. The pass relies on parents standing before their children,
 * which adding a part enforces. Posing writes to scratch buffers held by the rig, even though the
 * methods are const.
 */
#include "platform/animation/pose_rig.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "platform/core/json_text.h"

namespace platform {

namespace {

// Angles: a positive X rotation tips a part's +Y towards +Z, so a hanging limb (pointing -Y)
// swings forward with a negative X angle; a positive Z angle moves a hanging hand towards +X,
// the figure's right.

struct Key {
    float t;
    float v;
};

// Smoothstep: it maps 0 to 0 and 1 to 1 with zero slope at both ends, so movement slows into and
// out of each key. At 0.25 it gives about 0.16.
float smooth(float x) {
    return x * x * (3 - 2 * x);
}

// Eases between keyed values; the keys cover [0, 1] in order.
float keyed(float t, std::initializer_list<Key> keys) {
    // Needs at least one key, since the first is read at once. Times before the first key or after
    // the last take that key's value.
    const Key* k = keys.begin();
    if (t <= k->t)
        return k->v;
    for (; k + 1 != keys.end(); ++k) {
        if (t <= (k + 1)->t) {
            float span = (k + 1)->t - k->t;
            float x = span > 0 ? (t - k->t) / span : 1;
            // Between {0, -30} and {0.55, -165}, t = 0.275 is halfway, so the result is -97.5.
            return lerp(k->v, (k + 1)->v, smooth(x));
        }
    }
    return k->v;
}

// The cast to unsigned char matters because tolower is undefined for negative values other than
// EOF, which a plain char can hold for non-ASCII bytes.
std::string lower(std::string_view s) {
    std::string out;
    for (char c : s)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isHorseLeg(PartRole r) {
    return r == PartRole::HorseFrontLeft || r == PartRole::HorseFrontRight ||
           r == PartRole::HorseBackLeft || r == PartRole::HorseBackRight;
}

}  // namespace

const char* partShapeName(PartShape shape) {
    switch (shape) {
        case PartShape::Box:
            return "box";
        case PartShape::Sphere:
            return "sphere";
        case PartShape::Cylinder:
            return "cylinder";
        case PartShape::Capsule:
            return "capsule";
        case PartShape::Cone:
            return "cone";
    }
    // Reached when the value is none of the listed enumerators.
    return "box";
}

// The order of the tests decides names that hold several words: "RunAttack" is an attack because
// attack is tried before run, and a death word wins over everything else.
PoseKind poseKindFor(std::string_view stateName) {
    std::string name = lower(stateName);
    auto has = [&](const char* word) { return name.find(word) != std::string::npos; };
    if (has("death") || has("die") || has("dead"))
        return PoseKind::Death;
    if (has("attack"))
        return PoseKind::Attack;
    if (has("cast") || has("magic"))
        return PoseKind::Cast;
    if (has("run"))
        return PoseKind::Run;
    if (has("walk"))
        return PoseKind::Walk;
    return PoseKind::Idle;
}

// Throws before anything is changed, so a rejected part leaves the rig as it was. A negative
// parent passes the check and hangs the part from the model root.
int PoseRig::addPart(ModelPart part) {
    if (part.parent >= static_cast<int>(parts_.size())) {
        throw PoseRigError("pose rig part \"" + part.name +
                           "\": its parent must be added before it");
    }
    // One horse leg is enough to make the whole rig mounted, which changes how its legs are held
    // and how it falls. This works the same for built and parsed models.
    if (isHorseLeg(part.role))
        mounted_ = true;
    parts_.push_back(std::move(part));
    // rest_ runs parallel to parts_, index for index, and saves converting the Euler angles at
    // every posing. The part was just moved from, so its rotation is read from the stored copy.
    rest_.push_back(Quat::fromEuler(parts_.back().rotation));
    return static_cast<int>(parts_.size()) - 1;
}

// Returns the first match in adding order, or -1. Names are not checked for duplicates in
// addPart(), only in parse().
int PoseRig::findPart(std::string_view name) const {
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (parts_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

// Builds from the hips outwards: head and arms hang from the torso, so its lean and twist carry
// them, while the legs hang from the root and stay put. On foot the height adds up to hip 0.9 +
// neck 0.62 + head centre 0.14 + half a head 0.135, about 1.8.
PoseRig PoseRig::humanoid(const HumanoidLook& look) {
    PoseRig m;
    // On foot this equals the leg length, which puts the feet at height 0. Mounted, it sits just
    // above the horse's back: body centre 1.0 plus half its height 0.25 makes 1.25.
    const float hip = look.mounted ? 1.35f : 0.9f;
    auto add = [&](const char* name, PartShape shape, PartRole role, int parent, Vec3 joint,
                   Vec3 shapeOffset, Vec3 size, Color colour, Vec3 rotation = {}) {
        return m.addPart({name, shape, role, parent, joint, rotation, shapeOffset, size, colour});
    };

    if (look.mounted) {
        int body = add("HorseBody", PartShape::Box, PartRole::Fixed, -1, {0, 1.0f, 0}, {},
                       {0.5f, 0.5f, 1.3f}, look.horse);
        int neck = add("HorseNeck", PartShape::Box, PartRole::Fixed, body, {0, 0.1f, 0.55f},
                       {0, 0.3f, 0}, {0.24f, 0.6f, 0.3f}, look.horse, {40, 0, 0});
        // The -40 cancels the neck's forward tilt of 40, so the head is level while its joint
        // stays at the neck's end.
        add("HorseHead", PartShape::Box, PartRole::Fixed, neck, {0, 0.6f, 0}, {0, 0, 0.2f},
            {0.22f, 0.22f, 0.5f}, look.horse, {-40, 0, 0});
        const std::pair<const char*, PartRole> legs[] = {
            {"HorseFrontLeft", PartRole::HorseFrontLeft},
            {"HorseFrontRight", PartRole::HorseFrontRight},
            {"HorseBackLeft", PartRole::HorseBackLeft},
            {"HorseBackRight", PartRole::HorseBackRight}};
        for (const auto& [name, role] : legs) {
            bool front = role == PartRole::HorseFrontLeft || role == PartRole::HorseFrontRight;
            bool left = role == PartRole::HorseFrontLeft || role == PartRole::HorseBackLeft;
            // The joint is at 0.8 and the box is 0.8 long, centred 0.4 below it, so the leg pivots
            // at its top and its hoof touches height 0.
            add(name, PartShape::Box, role, -1, {left ? -0.17f : 0.17f, 0.8f, front ? 0.5f : -0.5f},
                {0, -0.4f, 0}, {0.12f, 0.8f, 0.12f}, look.horse);
        }
    }

    add("LeftLeg", PartShape::Box, PartRole::LeftLeg, -1, {look.mounted ? -0.22f : -0.12f, hip, 0},
        {0, -0.45f, 0}, {0.16f, 0.9f, 0.18f}, look.legs);
    add("RightLeg", PartShape::Box, PartRole::RightLeg, -1, {look.mounted ? 0.22f : 0.12f, hip, 0},
        {0, -0.45f, 0}, {0.16f, 0.9f, 0.18f}, look.legs);
    int torso = add("Torso", PartShape::Box, PartRole::Torso, -1, {0, hip, 0}, {0, 0.3f, 0},
                    {0.45f, 0.6f, 0.25f}, look.tunic);
    add("Head", PartShape::Sphere, PartRole::Head, torso, {0, 0.62f, 0}, {0, 0.14f, 0},
        {0.27f, 0.27f, 0.27f}, look.skin);
    int leftArm = add("LeftArm", PartShape::Box, PartRole::LeftArm, torso, {-0.29f, 0.56f, 0},
                      {0, -0.3f, 0}, {0.12f, 0.6f, 0.12f}, look.tunic);
    int rightArm = add("RightArm", PartShape::Box, PartRole::RightArm, torso, {0.29f, 0.56f, 0},
                       {0, -0.3f, 0}, {0.12f, 0.6f, 0.12f}, look.tunic);
    // In arm space, just short of the arm's end at -0.6. Weapons parented to an arm at this point
    // follow its swing without a role of their own.
    const Vec3 hand{0, -0.58f, 0};

    // Weapons lie along their own +Y; the rest rotation sets how the hand holds them.
    switch (look.weapon) {
        case WeaponKind::Sword: {
            // With the arm hanging, 120 degrees points the blade ahead and somewhat down. The
            // guard is a child of the blade, so it needs no angle of its own.
            int blade = add("Weapon", PartShape::Box, PartRole::Fixed, rightArm, hand,
                            {0, 0.45f, 0}, {0.07f, 0.8f, 0.03f}, look.metal, {120, 0, 0});
            add("WeaponGuard", PartShape::Box, PartRole::Fixed, blade, {0, 0.06f, 0}, {},
                {0.24f, 0.04f, 0.06f}, look.legs);
            m.attack_ = AttackStyle::Swing;
            break;
        }
        case WeaponKind::Spear: {
            // The shaft is 2.0 long and centred 0.5 beyond the hand, so it reaches from -0.5
            // behind it to 1.5 ahead, where the tip is joined.
            int shaft = add("Weapon", PartShape::Cylinder, PartRole::Fixed, rightArm, hand,
                            {0, 0.5f, 0}, {0.05f, 2.0f, 0.05f}, look.legs, {100, 0, 0});
            add("WeaponTip", PartShape::Cone, PartRole::Fixed, shaft, {0, 1.5f, 0}, {0, 0.1f, 0},
                {0.1f, 0.22f, 0.1f}, look.metal);
            m.attack_ = AttackStyle::Thrust;
            break;
        }
        case WeaponKind::Bow:
            // The bow goes in the left hand, which the shooting pose holds out in front. Its 90
            // degrees cancel the arm's -90 at full reach, so the bow stands upright there.
            add("Weapon", PartShape::Cylinder, PartRole::Fixed, leftArm, hand, {},
                {0.05f, 0.95f, 0.05f}, look.legs, {90, 0, 0});
            m.attack_ = AttackStyle::Shoot;
            break;
        case WeaponKind::Staff: {
            int staff = add("Weapon", PartShape::Cylinder, PartRole::Fixed, rightArm, hand,
                            {0, 0.3f, 0}, {0.06f, 1.6f, 0.06f}, look.legs);
            add("WeaponGem", PartShape::Sphere, PartRole::Fixed, staff, {0, 1.12f, 0}, {},
                {0.15f, 0.15f, 0.15f}, Color{0.3f, 0.6f, 1.0f, 1});
            m.attack_ = AttackStyle::Swing;
            break;
        }
        // Bare hands use the sword's arm movement.
        case WeaponKind::None:
            m.attack_ = AttackStyle::Swing;
            break;
    }
    if (look.shield) {
        add("Shield", PartShape::Box, PartRole::Fixed, leftArm, {0, -0.38f, 0.1f}, {},
            {0.42f, 0.5f, 0.06f}, look.metal);
    }
    return m;
}

// Fills j with one local rotation per part plus the movement of the whole figure. It places
// nothing, so that blend() can mix two results first.
void PoseRig::posed(PoseKind kind, float t, Joints& j) const {
    // A casting style turns an attack state into the cast pose here, so below this point an attack
    // can only be a swing, a thrust or a shot.
    if (kind == PoseKind::Attack && attack_ == AttackStyle::Cast)
        kind = PoseKind::Cast;
    // Death holds its end; everything else is a cycle whose keys meet at 0 and 1.
    float f = kind == PoseKind::Death ? clamp01(t) : t - std::floor(t);
    // One full turn per cycle: t = 2.25 gives f = 0.25 and s = 1. Sines of p come back to their
    // start when the cycle wraps, whatever phase is added to them.
    float p = 2 * kPi * f;
    float s = std::sin(p);
    // j is a scratch buffer that still holds the last pose, and the branches below set the root
    // only for some kinds, so it has to be cleared first.
    j.rootOffset = {};
    j.root = Quat::identity();
    j.local.resize(parts_.size());

    for (size_t i = 0; i < parts_.size(); ++i) {
        PartRole role = parts_[i].role;
        Vec3 d;  // the pose's rotation on top of the rest rotation, Euler degrees
        bool leftSide = role == PartRole::LeftArm || role == PartRole::LeftLeg;
        // A positive Z angle moves a hand to the right, so multiplying by side moves each limb
        // away from the body on its own side.
        float side = leftSide ? -1.0f : 1.0f;
        switch (kind) {
            case PoseKind::Idle:
                if (role == PartRole::Torso)
                    d.x = 2 * s;
                if (role == PartRole::Head)
                    d.y = 6 * std::sin(p + 1);
                // The arms stay between 2 and 6 degrees out from the body, so they never swing
                // inwards.
                if (role == PartRole::LeftArm || role == PartRole::RightArm)
                    d.z = side * (4 + 2 * s);
                break;
            case PoseKind::Walk:
            case PoseKind::Run: {
                bool run = kind == PoseKind::Run;
                float legSwing = run ? 50.0f : 30.0f;
                float armSwing = run ? 55.0f : 25.0f;
                // Each arm goes against the leg on its side. In a walk at f = 0.25 the left leg is
                // at -30, forward, and the left arm at 25, back; the right side mirrors this.
                if (role == PartRole::LeftLeg)
                    d.x = -legSwing * s;
                if (role == PartRole::RightLeg)
                    d.x = legSwing * s;
                if (role == PartRole::LeftArm)
                    d.x = armSwing * s;
                if (role == PartRole::RightArm)
                    d.x = -armSwing * s;
                if (role == PartRole::Torso && run)
                    d.x = 12;
                float gallop = run ? 40.0f : 20.0f;
                // Hind legs have the opposite sign to the front ones, and small phase shifts keep
                // the four from moving in step.
                if (role == PartRole::HorseFrontLeft)
                    d.x = -gallop * s;
                if (role == PartRole::HorseFrontRight)
                    d.x = -gallop * std::sin(p + 0.5f);
                if (role == PartRole::HorseBackLeft)
                    d.x = gallop * std::sin(p + 0.3f);
                if (role == PartRole::HorseBackRight)
                    d.x = gallop * std::sin(p + 0.8f);
                break;
            }
            case PoseKind::Attack:
                if (attack_ == AttackStyle::Swing) {
                    // Raised behind the head, brought down ahead; the blow lands near 0.92.
                    if (role == PartRole::RightArm) {
                        // The blade's rest angle of 120 adds to the arm's: at -165 it makes -45,
                        // up and behind, and at -20 it makes 100, almost straight ahead. The last
                        // key repeats the first so that a looping attack doesn't jump.
                        d.x = keyed(f, {{0, -30}, {0.55f, -165}, {0.92f, -20}, {1, -30}});
                    }
                    if (role == PartRole::Torso)
                        d.y = keyed(f, {{0, 0}, {0.55f, 25}, {0.92f, -20}, {1, 0}});
                    if (role == PartRole::LeftArm)
                        d.x = -25;
                } else if (attack_ == AttackStyle::Thrust) {
                    if (role == PartRole::RightArm) {
                        // A positive angle draws the hand back and a negative one pushes it
                        // forward. The key times match the lunge of the root further down, so arm
                        // and body go forward together; change both or neither.
                        d.x = keyed(f, {{0, 0}, {0.6f, 15}, {0.92f, -15}, {1, 0}});
                    }
                    if (role == PartRole::Torso)
                        d.y = keyed(f, {{0, 0}, {0.6f, 25}, {0.92f, -10}, {1, 0}});
                    if (role == PartRole::LeftArm)
                        d.x = -45;
                } else {
                    // The bow arm points ahead while the other draws and releases near 0.92.
                    if (role == PartRole::LeftArm)
                        d.x = keyed(f, {{0, -80}, {0.3f, -90}, {1, -80}});
                    if (role == PartRole::RightArm) {
                        // The draw takes most of the cycle and the release only 0.05 of it, which
                        // is what makes the arm snap.
                        d.x = keyed(f, {{0, -80}, {0.9f, -90}, {0.95f, -60}, {1, -80}});
                    }
                    if (role == PartRole::Torso)
                        d.y = keyed(f, {{0, 20}, {0.9f, 35}, {1, 20}});
                }
                // A fixed stance shared by the three attack styles, left foot ahead and right foot
                // behind. A rider's legs are replaced below.
                if (role == PartRole::LeftLeg)
                    d.x = -15;
                if (role == PartRole::RightLeg)
                    d.x = 10;
                break;
            case PoseKind::Cast: {
                float raise = keyed(f, {{0, 0}, {0.3f, -150}, {0.8f, -150}, {1, 0}});
                // Runs from 0 with the arms down to 1 with them fully up, and scales the sway and
                // the head tilt so that both fade in and out with the arms. At f = 0.15 raise is
                // -75, hold is 0.5 and the head tilts back 7.5 degrees.
                float hold = raise / -150.0f;
                if (role == PartRole::LeftArm || role == PartRole::RightArm) {
                    d.x = raise;
                    // With the arms up, this sways between 4 and 20 degrees outwards, twice per
                    // cycle.
                    d.z = side * (12 + 8 * std::sin(2 * p)) * hold;
                }
                if (role == PartRole::Head)
                    d.x = -15 * hold;
                break;
            }
            case PoseKind::Death:
                if (role == PartRole::LeftArm || role == PartRole::RightArm) {
                    // A rider falls on his left side, so both arms fling to the right.
                    float fling = keyed(f, {{0, 0}, {0.3f, 70}, {0.7f, 50}, {1, 50}});
                    d.z = mounted_ ? fling : side * fling;
                }
                if (role == PartRole::LeftLeg || role == PartRole::RightLeg) {
                    d.x = keyed(f, {{0, 0}, {0.3f, -20}, {1, -10}});
                }
                break;
        }
        // Comes after the switch on purpose: it replaces the leg angles set there. In a death both
        // legs lean to the same side, as the arms do, instead of spreading.
        if (mounted_ && (role == PartRole::LeftLeg || role == PartRole::RightLeg)) {
            // The rider sits astride whatever the gait.
            d = {-75, 0, kind == PoseKind::Death ? 15.0f : side * 15};
        }
        // The pose turns the part within its rest frame. Fixed parts have a zero d, so they keep
        // their rest rotation and move only with their parent.
        j.local[i] = rest_[i] * Quat::fromEuler(d);
    }

    if (kind == PoseKind::Idle)
        j.rootOffset.y = 0.01f * s;
    // Highest when the legs pass each other at f = 0 and 0.5, lowest at full stride, so the body
    // rises twice per cycle. The run below peaks at the same moments.
    if (kind == PoseKind::Walk)
        j.rootOffset.y = 0.025f * (1 - std::fabs(s));
    if (kind == PoseKind::Run)
        j.rootOffset.y = 0.06f * std::fabs(std::cos(p));
    if (kind == PoseKind::Attack && attack_ == AttackStyle::Thrust) {
        j.rootOffset.z = keyed(f, {{0, 0}, {0.6f, -0.08f}, {0.92f, 0.22f}, {1, 0}});
    }
    if (kind == PoseKind::Death) {
        // Pivot on the feet: infantry topple backwards, a horse and rider go down on their side.
        float fall = keyed(f, {{0, 0}, {0.6f, 1}, {0.7f, 0.93f}, {0.8f, 1}, {1, 1}});
        if (mounted_) {
            j.root = Quat::fromEuler(0, 0, 90 * fall);
            // Half the horse's body width of 0.5. Turned on its side about the feet, the body
            // would otherwise lie half below the ground.
            j.rootOffset.y = 0.25f * fall;
        } else {
            j.root = Quat::fromEuler(-90 * fall, 0, 0);
            // Just over half the torso's depth of 0.25, so a fallen figure lies on the ground and
            // not in it.
            j.rootOffset.y = 0.13f * fall;
        }
    }
}

// Turns local joint rotations into model-space transforms in one pass. Each parent has a lower
// index than its children, so its joint is already filled in when they read it.
void PoseRig::compose(const Joints& j, std::vector<PartTransform>& out) const {
    out.resize(parts_.size());
    jointPosition_.resize(parts_.size());
    jointRotation_.resize(parts_.size());
    for (size_t i = 0; i < parts_.size(); ++i) {
        const ModelPart& part = parts_[i];
        Vec3 base = j.rootOffset;
        Quat frame = j.root;
        if (part.parent >= 0) {
            // Children attach to the parent's joint, not to the centre of its shape, and its size
            // does not scale them. In the rest pose on foot, the torso joint is at 0.9 and its box
            // centre at 1.2, but the head joint is 0.9 + 0.62 = 1.52.
            base = jointPosition_[part.parent];
            frame = jointRotation_[part.parent];
        }
        Vec3 position = base + frame * part.joint;
        Quat rotation = frame * j.local[i];
        jointPosition_[i] = position;
        jointRotation_[i] = rotation;
        out[i] = {static_cast<int>(i), part.shape, position + rotation * part.shapeOffset, rotation,
                  part.size,           part.colour};
    }
}

void PoseRig::pose(std::string_view state, float normalizedTime,
                   std::vector<PartTransform>& out) const {
    posed(poseKindFor(state), normalizedTime, scratchA_);
    compose(scratchA_, out);
}

// Allocates a new list at each call; the overload above reuses the caller's.
std::vector<PartTransform> PoseRig::pose(std::string_view state, float normalizedTime) const {
    std::vector<PartTransform> out;
    pose(state, normalizedTime, out);
    return out;
}

void PoseRig::blend(std::string_view from, float fromTime, std::string_view to, float toTime,
                    float weight, std::vector<PartTransform>& out) const {
    // Keeps progress outside 0 to 1 from pushing the mix past either pose.
    weight = clamp01(weight);
    posed(poseKindFor(from), fromTime, scratchA_);
    // Needs its own buffer, since the first pose is still held in scratchA_. Both poses share the
    // rig's one attack style.
    posed(poseKindFor(to), toTime, scratchB_);
    scratchA_.rootOffset = lerp(scratchA_.rootOffset, scratchB_.rootOffset, weight);
    scratchA_.root = Quat::slerp(scratchA_.root, scratchB_.root, weight);
    for (size_t i = 0; i < parts_.size(); ++i) {
        // Mixing joint rotations and placing the parts afterwards keeps limbs attached at their
        // joints. Mixing finished positions would cut across the arc and pull limbs away from
        // them.
        scratchA_.local[i] = Quat::slerp(scratchA_.local[i], scratchB_.local[i], weight);
    }
    compose(scratchA_, out);
}

// ---- reading a model from content ----

namespace {

using nlohmann::json;

// Only an absent key takes the fallback; a key that is present with null or any other wrong value
// throws.
Vec3 readVec3(const json& part, const char* key, Vec3 fallback, const std::string& place) {
    auto it = part.find(key);
    if (it == part.end())
        return fallback;
    std::optional<float> n[3];
    if (it->is_array() && it->size() == 3) {
        for (size_t i = 0; i < 3; ++i)
            n[i] = jsonFloat((*it)[i]);
    }
    // A value that is not a three-element list leaves all of n empty, so this one test covers a
    // wrong shape as well as a wrong element.
    if (!n[0] || !n[1] || !n[2]) {
        throw PoseRigError(place + ": field \"" + key + "\" must be a list of three float numbers");
    }
    return {*n[0], *n[1], *n[2]};
}

}  // namespace

// Stops at the first problem by throwing, so a caller gets either a complete rig or none. Parts
// are added in list order, which makes their index in the rig the same as in the document.
PoseRig PoseRig::parse(const json& document, const std::string& source) {
    PoseRig m;
    // contains() has to come before the subscript: on a const json object, looking up a missing
    // key with [] is undefined.
    if (!document.is_object() || !document.contains("parts") || !document["parts"].is_array()) {
        throw PoseRigError(source + ": the document needs a \"parts\" list");
    }
    // The attack field is optional, and without it the rig keeps its default of Swing. A value
    // that is not a string ends up in the error branch.
    if (document.contains("attack")) {
        const json& a = document["attack"];
        std::string style = a.is_string() ? a.get<std::string>() : "";
        if (style == "swing") {
            m.attack_ = AttackStyle::Swing;
        } else if (style == "thrust") {
            m.attack_ = AttackStyle::Thrust;
        } else if (style == "shoot") {
            m.attack_ = AttackStyle::Shoot;
        } else if (style == "cast") {
            m.attack_ = AttackStyle::Cast;
        } else {
            throw PoseRigError(source +
                               ": field \"attack\" must be \"swing\", \"thrust\" or \"shoot\"");
        }
    }
    const std::pair<const char*, PartShape> shapes[] = {{"box", PartShape::Box},
                                                        {"sphere", PartShape::Sphere},
                                                        {"cylinder", PartShape::Cylinder},
                                                        {"capsule", PartShape::Capsule},
                                                        {"cone", PartShape::Cone}};
    const std::pair<const char*, PartRole> roles[] = {
        {"fixed", PartRole::Fixed},
        {"torso", PartRole::Torso},
        {"head", PartRole::Head},
        {"leftArm", PartRole::LeftArm},
        {"rightArm", PartRole::RightArm},
        {"leftLeg", PartRole::LeftLeg},
        {"rightLeg", PartRole::RightLeg},
        {"horseFrontLeft", PartRole::HorseFrontLeft},
        {"horseFrontRight", PartRole::HorseFrontRight},
        {"horseBackLeft", PartRole::HorseBackLeft},
        {"horseBackRight", PartRole::HorseBackRight}};

    const json& parts = document["parts"];
    for (size_t i = 0; i < parts.size(); ++i) {
        const json& p = parts[i];
        std::string place = source + ": part " + std::to_string(i);
        if (!p.is_object())
            throw PoseRigError(place + ": must be an object");
        // Refusing unknown keys means a misspelt optional field is reported instead of quietly
        // taking its default. A new field has to be added to this list as well as read below.
        for (auto it = p.begin(); it != p.end(); ++it) {
            static const char* known[] = {"name",     "shape",       "role", "parent", "joint",
                                          "rotation", "shapeOffset", "size", "colour"};
            if (std::none_of(std::begin(known), std::end(known),
                             [&](const char* k) { return it.key() == k; })) {
                throw PoseRigError(place + ": unknown field \"" + it.key() + "\"");
            }
        }
        ModelPart part;
        if (!p.contains("name") || !p["name"].is_string() || p["name"].get<std::string>().empty()) {
            throw PoseRigError(place + ": field \"name\" must be a non-empty string");
        }
        part.name = p["name"].get<std::string>();
        // From here on, errors about this part give its name along with its number.
        place += " (\"" + part.name + "\")";
        // Names must be unique because parents are found by name.
        if (m.findPart(part.name) >= 0)
            throw PoseRigError(place + ": the name is used twice");

        // Looks up an optional named choice in either table. The fallback and the table's values
        // must have the same type, since the lambda's return type is deduced from both.
        auto pick = [&](const char* key, const auto& table, auto fallback) {
            auto it = p.find(key);
            if (it == p.end())
                return fallback;
            std::string wanted = it->is_string() ? it->get<std::string>() : "";
            for (const auto& [name, value] : table) {
                if (wanted == name)
                    return value;
            }
            std::string choices;
            for (const auto& [name, value] : table)
                choices += std::string(choices.empty() ? "" : ", ") + name;
            throw PoseRigError(place + ": field \"" + key + "\" must be one of " + choices);
        };
        part.shape = pick("shape", shapes, PartShape::Box);
        part.role = pick("role", roles, PartRole::Fixed);
        if (p.contains("parent")) {
            std::string parent = p["parent"].is_string() ? p["parent"].get<std::string>() : "";
            // The rig holds only the parts read so far, so a part can't name itself or a later
            // one, and loops can't form. The index found is also sure to pass the check in
            // addPart().
            part.parent = m.findPart(parent);
            if (part.parent < 0) {
                throw PoseRigError(place + ": field \"parent\": no earlier part named \"" + parent +
                                   "\"");
            }
        }
        part.joint = readVec3(p, "joint", {}, place);
        part.rotation = readVec3(p, "rotation", {}, place);
        part.shapeOffset = readVec3(p, "shapeOffset", {}, place);
        part.size = readVec3(p, "size", {1, 1, 1}, place);
        if (p.contains("colour")) {
            const json& c = p["colour"];
            // Every element is checked before the conversions below, and alpha becomes 1 when only
            // three are given.
            bool ok = c.is_array() && (c.size() == 3 || c.size() == 4) &&
                      std::all_of(c.begin(), c.end(),
                                  [](const json& v) { return jsonFloat(v).has_value(); });
            if (!ok)
                throw PoseRigError(place +
                                   ": field \"colour\" must be [r, g, b] or [r, g, b, a] in 0..1");
            part.colour = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(),
                           c.size() == 4 ? c[3].get<float>() : 1.0f};
        }
        m.addPart(std::move(part));
    }
    return m;
}

}  // namespace platform
