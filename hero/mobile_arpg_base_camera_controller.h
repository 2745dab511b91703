/*
 * Keeps the tunable values of a following camera and registers them for a concrete controller. A
 * derived class calls describeSettings from its own describe block and then adds its own fields,
 * so the shared names are written once.
 */
#pragma once

#include <vector>

#include "platform/core/behaviour.h"

// The settings every camera scheme of the map shares: what it follows, how far, how steep,
// and which objects between it and the hero turn see-through.
class MobileARPGBaseCameraController : public platform::Behaviour {
public:
    platform::ObjectRef target;
    // Changes at run time: a pinch moves it between minDistance and maxDistance.
    float startingDistance = 10;
    // Also the length of the see-through ray, so obstacles are looked for this far from the
    // camera.
    float maxDistance = 20;
    float minDistance = 3;
    float zoomSpeed = 20;
    float camXAngle = 45;
    bool fadeObjects = false;
    std::vector<int> layersToTransparent;
    float alpha = 0.3f;
    float targetHeight = 2;
    bool pinchZoom = true;

protected:
    // T is the derived type, so the fields are registered on it while the member pointers still
    // name this base.
    template <class T>
    static void describeSettings(platform::TypeBuilder<T>& type) {
        type.field("target", &MobileARPGBaseCameraController::target)
            .field("startingDistance", &MobileARPGBaseCameraController::startingDistance)
            .field("maxDistance", &MobileARPGBaseCameraController::maxDistance)
            .field("minDistance", &MobileARPGBaseCameraController::minDistance)
            .field("zoomSpeed", &MobileARPGBaseCameraController::zoomSpeed)
            .field("camXAngle", &MobileARPGBaseCameraController::camXAngle)
            .field("fadeObjects", &MobileARPGBaseCameraController::fadeObjects)
            .field("layersToTransparent", &MobileARPGBaseCameraController::layersToTransparent)
            .field("alpha", &MobileARPGBaseCameraController::alpha)
            .field("targetHeight", &MobileARPGBaseCameraController::targetHeight)
            .field("pinchZoom", &MobileARPGBaseCameraController::pinchZoom);
    }
};
