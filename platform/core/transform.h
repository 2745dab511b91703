#pragma once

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
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    void setLocalRotation(Quat r) { localRotation_ = r.normalized(); }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    void setLocalEulerAngles(Vec3 degrees) { localRotation_ = Quat::fromEuler(degrees); }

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
    void lookAt(Vec3 worldPoint);

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }

    // Column-major 4x4 local-to-world matrix, for renderers.
    void worldMatrix(float out[16]) const;

private:
    const Transform* parentTransform() const;

    Object* owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace platform
