/*
 * Picks the main camera and turns a camera component into a plain CameraView, which does the
 * screen and world conversions. The view is built anew on each call, so it follows the current
 * transform, fields and screen size.
 */
#include "platform/render/camera.h"

#include "platform/core/engine.h"

namespace platform {

Camera* Camera::main(Engine& engine) {
    for (Object* object : engine.findAllWithTag("MainCamera")) {
        for (const auto& component : object->components()) {
            auto* camera = dynamic_cast<Camera*>(component.get());
            // A disabled camera does not end the search: later components and tagged objects are
            // still tried, and the first usable one wins.
            if (camera && camera->isActiveAndEnabled())
                return camera;
        }
    }
    return nullptr;
}

CameraView Camera::view() const {
    CameraView v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.fieldOfView = fieldOfView;
    v.nearClip = nearClip;
    v.farClip = farClip;
    v.viewportWidth = static_cast<float>(engine().input().screenWidth());
    v.viewportHeight = static_cast<float>(engine().input().screenHeight());
    return v;
}

REALM_DESCRIBE(Camera) {
    type.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("clearColor", &Camera::clearColor)
        .field("sky", &Camera::sky)
        .field("horizonColor", &Camera::horizonColor)
        .field("zenithColor", &Camera::zenithColor)
        .field("fogStart", &Camera::fogStart)
        .field("fogEnd", &Camera::fogEnd);
}

}  // namespace platform
