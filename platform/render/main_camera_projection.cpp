#include "platform/render/main_camera_projection.h"

#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace platform {

namespace {

bool sameLens(const CameraView& a, const CameraView& b) {
    return a.fieldOfView == b.fieldOfView && a.nearClip == b.nearClip && a.farClip == b.farClip &&
           a.viewportWidth == b.viewportWidth && a.viewportHeight == b.viewportHeight;
}

}  // namespace

Camera* MainCameraProjection::camera() {
    const std::uint64_t frame = engine_.scheduler().frame();
    Camera* cached = camera_.get();
    bool stillMain = cached ? cached->isActiveAndEnabled() : true;
    if (frame != foundInFrame_ || engine_.tagChanges() != foundAtTagChanges_ || !stillMain) {
        Camera* found = Camera::main(engine_);
        camera_ = found ? Ref<Camera>(found) : Ref<Camera>();
        foundInFrame_ = frame;
        foundAtTagChanges_ = engine_.tagChanges();
        return found;
    }
    return cached;
}

const ScreenProjection& MainCameraProjection::projection(Camera& camera) {
    const std::uint64_t change = camera.transform().lastChange();
    if (!(viewOf_ == camera.object().ref()) || change != viewAtChange_) {
        view_ = camera.view();
        projection_ = ScreenProjection(view_);
        viewOf_ = camera.object().ref();
        viewAtChange_ = change;
        return projection_;
    }
    // The lens and the screen are plain values anyone may set: compare them each time.
    CameraView now = view_;
    now.fieldOfView = camera.fieldOfView;
    now.nearClip = camera.nearClip;
    now.farClip = camera.farClip;
    now.viewportWidth = static_cast<float>(engine_.input().screenWidth());
    now.viewportHeight = static_cast<float>(engine_.input().screenHeight());
    if (!sameLens(now, view_)) {
        view_ = now;
        projection_ = ScreenProjection(view_);
    }
    return projection_;
}

std::optional<Vec2> MainCameraProjection::worldToScreen(Vec3 world) {
    Camera* main = camera();
    if (!main) {
        return std::nullopt;
    }
    Vec3 screen = projection(*main).worldToScreenPoint(world);
    if (screen.z <= 0) {
        return std::nullopt;
    }
    return Vec2{screen.x, screen.y};
}

}  // namespace platform
