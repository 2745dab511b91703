#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace platform {

class Object;

// Position, rotation and scale relative to the parent; world values walk up the parents.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.euler(); }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        touch();
    }
    void setLocalRotation(Quat r) {
        localRotation_ = r.normalized();
        touch();
    }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        touch();
    }
    void setLocalEulerAngles(Vec3 degrees) {
        localRotation_ = Quat::fromEuler(degrees);
        touch();
    }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const { return rotation().euler(); }
    void setPosition(Vec3 world);
    void setRotation(Quat world);
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::fromEuler(degrees)); }
    void setPositionAndRotation(Vec3 world, Quat rotation) {
        setPosition(world);
        setRotation(rotation);
    }

    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }

    void translate(Vec3 worldOffset) { setPosition(position() + worldOffset); }
    void rotate(Vec3 eulerDegrees) {
        setLocalRotation(localRotation_ * Quat::fromEuler(eulerDegrees));
    }

    // Change stamps, so that whoever mirrors a world pose (the physics world) can skip
    // transforms that did not move: every change here or of the parent stamps the transform
    // with the next value of one counter that only grows. lastChange() is the newest stamp of
    // this transform and of every one above it; anything copied at now() or later is current.
    static std::uint64_t now() { return clock_; }
    std::uint64_t lastChange() const;
    // A change that the setters do not see (the parent was swapped).
    void touch() { changedAt_ = ++clock_; }
    void lookAt(Vec3 worldPoint);

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }

    // Column-major 4x4 local-to-world matrix, for renderers.
    void worldMatrix(float out[16]) const;

private:
    const Transform* parentTransform() const;

    static inline std::uint64_t clock_ = 0;  // the engine runs on one thread

    Object* owner_;
    std::uint64_t changedAt_ = 0;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace platform
