#include "platform/physics/character_motor.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "platform/core/log.h"

namespace platform {
namespace {

constexpr int kSlideIterations = 4;
constexpr float kTinyMotion = 1e-6f;

Vec3 horizontal(Vec3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

CharacterMotor::CharacterMotor(PhysicsWorld& world, ColliderId capsule, CharacterSettings settings)
    : world_(world), capsule_(capsule), settings_(settings) {}

CharacterMotor::Capsule CharacterMotor::capsuleSize() const {
    const auto& shape = std::get<CapsuleShape>(*world_.shape(capsule_));
    Vec3 scale = world_.pose(capsule_).scale;
    float radius = shape.radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    return {radius, std::max(shape.height * std::fabs(scale.y), 2 * radius)};
}

int CharacterMotor::move(Vec3 motion) {
    const ColliderShape* shape = world_.shape(capsule_);
    if (!shape || !std::holds_alternative<CapsuleShape>(*shape)) {
        log::error("physics: character collider " + std::to_string(capsule_) +
                   " is not a capsule; give the character a capsule collider to move it");
        lastFlags_ = kCollidedNone;
        return lastFlags_;
    }
    Capsule capsule = capsuleSize();
    Vec3 start = world_.worldCentre(capsule_);
    Vec3 centre = start;
    int flags = kCollidedNone;

    Vec3 across = horizontal(motion);
    float rise = std::max(motion.y, 0.0f);
    float drop = std::max(-motion.y, 0.0f);
    if (rise > 0) {
        centre = slide(centre, {0, rise, 0}, Phase::Rise, capsule, flags);
    }
    // Try lifting by the step height first, so a bump lower than the step passes under the
    // capsule; without a bump to settle on, walk across at the current height instead.
    bool moving = across.length() > kTinyMotion;
    if (!moving || settings_.stepOffset <= 0 || !stepAcross(centre, across, drop, capsule, flags)) {
        if (moving) {
            centre = slide(centre, across, Phase::Across, capsule, flags);
        }
        if (drop > 0) {
            centre = slide(centre, {0, -drop, 0}, Phase::Descend, capsule, flags);
        }
    }

    Pose pose = world_.pose(capsule_);
    pose.position += centre - start;
    world_.setPose(capsule_, pose);
    lastFlags_ = flags;
    return flags;
}

bool CharacterMotor::stepAcross(Vec3& centre, Vec3 across, float drop, const Capsule& capsule,
                                int& flags) const {
    // A ceiling met while lifting is not a collision of the move.
    int ignored = kCollidedNone;
    Vec3 lifted = slide(centre, {0, settings_.stepOffset, 0}, Phase::Rise, capsule, ignored);
    float stepped = lifted.y - centre.y;
    float stepTop = centre.y - capsule.height / 2 + settings_.stepOffset;
    int tried = flags;
    Vec3 moved = slide(lifted, across, Phase::Across, capsule, tried);
    bool steep = false;
    moved =
        slide(moved, {0, -(stepped + drop), 0}, Phase::StepDown, capsule, tried, stepTop, &steep);
    if (steep) {
        return false;
    }
    centre = moved;
    flags = tried;
    return true;
}

Vec3 CharacterMotor::slide(Vec3 centre, Vec3 motion, Phase phase, const Capsule& capsule,
                           int& flags, float stepTop, bool* steep) const {
    float walkable = std::cos(settings_.slopeLimit * kDegToRad);
    Vec3 remaining = motion;
    for (int i = 0; i < kSlideIterations && remaining.length() > kTinyMotion; ++i) {
        // Sweep a skin further than the motion: what lies within the skin counts as touched,
        // so a small fall onto the ground still finds it.
        float length = remaining.length();
        Vec3 direction = remaining / length;
        float reach = length + settings_.skinWidth;
        CapsuleSweep sweep{capsule.radius,      capsule.height, centre, centre + direction * reach,
                           settings_.layerMask, capsule_};
        auto hit = world_.sweepCapsule(sweep);
        if (!hit) {
            centre += remaining;
            break;
        }
        float travel = clamp(hit->fraction * reach - settings_.skinWidth, 0.0f, length);
        centre += direction * travel;
        Vec3 rest = direction * (length - travel);
        Vec3 normal = hit->normal;

        if (phase == Phase::Rise) {
            flags |= kCollidedAbove;
            break;
        }
        bool descending = phase == Phase::Descend || phase == Phase::StepDown;
        bool stepEdge = phase == Phase::StepDown && normal.y > 0 && hit->point.y <= stepTop;
        if (normal.y >= walkable || stepEdge) {
            if (descending) {
                flags |= kCollidedBelow;
                break;
            }
            // A walkable ramp met while moving across: follow it up.
            remaining = rest - normal * dot(rest, normal);
        } else if (normal.y <= -walkable) {
            flags |= kCollidedAbove;
            remaining = rest - normal * dot(rest, normal);
        } else {
            if (phase == Phase::StepDown) {
                *steep = true;
                break;
            }
            flags |= kCollidedSides;
            if (descending) {
                // Too steep to stand on: slide down along it.
                remaining = rest - normal * dot(rest, normal);
            } else {
                // Walls turn motion along them, never up them.
                Vec3 wall = horizontal(normal).normalized();
                remaining = rest - wall * dot(rest, wall);
            }
        }
    }
    return centre;
}

}  // namespace platform
