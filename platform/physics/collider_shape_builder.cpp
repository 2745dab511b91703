/*
 * Turns a collider's description into a Bullet shape with the scale multiplied into its
 * dimensions. buildShape visits the description with a Builder, whose overload for that kind of
 * shape checks the scaled sizes and then either fills the result or sets the error and leaves the
 * shape null. A null shape is therefore the sign of failure.
 */
#include "platform/physics/collider_shape_builder.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_convert.h"

namespace platform {
namespace {

Vec3 absolute(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

bool positive(float v) {
    // NaN and infinity fail here as well as zero and negative sizes.
    return std::isfinite(v) && v > 0;
}

struct Builder {
    Vec3 scale;
    std::string& error;
    BuiltShape out;

    void operator()(const BoxShape& box) {
        // Bullet takes half extents, and a mirroring scale must not make them negative: size 2 at
        // scale -3 gives 3.
        Vec3 half = Vec3::scale(absolute(box.size), absolute(scale)) * 0.5f;
        if (!positive(half.x) || !positive(half.y) || !positive(half.z)) {
            error = "box size must be above 0 on every axis";
            return;
        }
        auto shape = std::make_unique<btBoxShape>(bullet::toBt(half));
        // Bullet keeps the margin inside the box; a thin box needs a thinner margin.
        float smallest = std::min({half.x, half.y, half.z});
        shape->setMargin(std::min(shape->getMargin(), smallest * 0.5f));
        out.shape = std::move(shape);
        // The offset keeps the sign of the scale, so a mirrored object has its centre mirrored
        // too.
        out.centre = Vec3::scale(box.centre, scale);
    }

    void operator()(const CapsuleShape& capsule) {
        Vec3 s = absolute(scale);
        float radius = capsule.radius * std::max(s.x, s.z);
        float height = capsule.height * s.y;
        if (!positive(radius) || !std::isfinite(height) || height < 0) {
            error = "capsule radius must be above 0 and height at least 0";
            return;
        }
        // Bullet wants the length between the cap centres, not the whole height: height 2 with
        // radius 0.5 gives 1. A height below the diameter gives 0, which leaves a sphere.
        out.shape = std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2 * radius));
        out.centre = Vec3::scale(capsule.centre, scale);
    }

    void operator()(const SphereShape& sphere) {
        Vec3 s = absolute(scale);
        float radius = sphere.radius * std::max({s.x, s.y, s.z});
        if (!positive(radius)) {
            error = "sphere radius must be above 0";
            return;
        }
        out.shape = std::make_unique<btSphereShape>(radius);
        out.centre = Vec3::scale(sphere.centre, scale);
    }

    void operator()(const MeshShape& mesh) {
        if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) {
            error = "mesh needs a whole number of triangles (3 indices each), at least one";
            return;
        }
        for (std::uint32_t index : mesh.indices) {
            if (index >= mesh.vertices.size()) {
                error = "mesh index " + std::to_string(index) + " is past its " +
                        std::to_string(mesh.vertices.size()) + " vertices";
                return;
            }
        }
        auto triangles = std::make_unique<btTriangleMesh>(true, false);
        triangles->preallocateIndices(static_cast<int>(mesh.indices.size()));
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            auto corner = [&](std::size_t k) {
                return bullet::toBt(Vec3::scale(mesh.vertices[mesh.indices[i + k]], scale));
            };
            triangles->addTriangle(corner(0), corner(1), corner(2));
        }
        out.shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
        // The Bullet shape refers to these triangles without copying them, so they must live as
        // long as it does.
        out.mesh = std::move(triangles);
    }
};

}  // namespace

BuiltShape buildShape(const ColliderShape& shape, Vec3 scale, std::string& error) {
    Builder builder{scale, error, {}};
    std::visit(builder, shape);
    if (!builder.out.shape) {
        builder.out.mesh.reset();
    }
    return std::move(builder.out);
}

}  // namespace platform
