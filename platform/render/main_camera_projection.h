#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/math.h"
#include "platform/core/object_ref.h"
#include "platform/render/camera_view.h"
#include "platform/render/screen_projection.h"

namespace platform {

class Camera;
class Engine;

// Where world points fall on the screen through the main camera. Name tags and pointers ask
// this many times a frame; the camera is looked for again once a frame, or sooner when a tag
// changed or it was switched off, and its view is worked out again only when it moved, its
// lens changed or the screen did.
class MainCameraProjection {
public:
    explicit MainCameraProjection(Engine& engine) : engine_(engine) {}

    // Screen pixels from the bottom left, or nothing without a camera or behind it.
    std::optional<Vec2> worldToScreen(Vec3 world);

private:
    Camera* camera();
    const ScreenProjection& projection(Camera& camera);

    Engine& engine_;
    Ref<Camera> camera_;
    std::uint64_t foundInFrame_ = ~std::uint64_t{0};
    std::uint64_t foundAtTagChanges_ = 0;

    ObjectRef viewOf_;  // the camera's object the view is of
    std::uint64_t viewAtChange_ = 0;
    CameraView view_;
    ScreenProjection projection_;
};

}  // namespace platform
