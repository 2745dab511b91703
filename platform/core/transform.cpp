/*
 * Stores local values only and works out world values on demand by recursion through the parents,
 * so their cost grows with depth. World setters convert into the parent's space first and then
 * stamp the change.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/object.h"

namespace platform {

const Transform* Transform::parentTransform() const {
    Object* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
    const Transform* p = parentTransform();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    const Transform* p = parentTransform();
    return p ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parentTransform();
    // Multiplies scales axis by axis and ignores the rotations between levels, so it is only
    // approximate under a rotated parent with uneven scale.
    return p ? Vec3::scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parentTransform();
    localPosition_ = p ? p->inverseTransformPoint(world) : world;
    touch();
}

void Transform::setRotation(Quat world) {
    const Transform* p = parentTransform();
    localRotation_ = (p ? p->rotation().inverse() * world : world).normalized();
    touch();
}

std::uint64_t Transform::lastChange() const {
    std::uint64_t newest = changedAt_;
    // Moving a parent moves this transform in the world without changing its own stamp, so the
    // stamps above count too.
    for (const Transform* p = parentTransform(); p; p = p->parentTransform())
        newest = std::max(newest, p->changedAt_);
    return newest;
}

void Transform::lookAt(Vec3 worldPoint) {
    Vec3 d = worldPoint - position();
    // A point at the transform's own position gives no direction; the limit on the squared length
    // means a distance of 1e-6.
    if (d.lengthSquared() > 1e-12f)
        setRotation(Quat::lookRotation(d));
}

Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 mine = localPosition_ + localRotation_ * Vec3::scale(localScale_, local);
    const Transform* p = parentTransform();
    return p ? p->transformPoint(mine) : mine;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Transform* p = parentTransform();
    // Undoes transformPoint in reverse: the outermost parent first, then this level's translation,
    // rotation and scale.
    Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    Vec3 v = localRotation_.inverse() * (inParent - localPosition_);
    // An axis scaled to 0 has no inverse; it yields 0 instead of a division by zero.
    auto safe = [](float s) { return s == 0 ? 0.0f : 1.0f / s; };
    return {v.x * safe(localScale_.x), v.y * safe(localScale_.y), v.z * safe(localScale_.z)};
}

void Transform::worldMatrix(float m[16]) const {
    // Sends the origin and the three unit points through the whole chain; the differences are the
    // matrix columns, with every parent's rotation and scale included.
    Vec3 origin = transformPoint({0, 0, 0});
    Vec3 ax = transformPoint({1, 0, 0}) - origin;
    Vec3 ay = transformPoint({0, 1, 0}) - origin;
    Vec3 az = transformPoint({0, 0, 1}) - origin;
    float values[16] = {ax.x, ax.y, ax.z, 0, ay.x,     ay.y,     ay.z,     0,
                        az.x, az.y, az.z, 0, origin.x, origin.y, origin.z, 1};
    for (int i = 0; i < 16; ++i)
        m[i] = values[i];
}

}  // namespace platform
