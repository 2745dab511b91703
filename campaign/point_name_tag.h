#pragma once

#include "platform/core/behaviour.h"

namespace platform {
class Canvas;
class Label;
class RectTransform;
}  // namespace platform

// A map point's name, drawn on the interface above the point wherever the camera shows it, and
// hidden while the point is behind the camera. When the point shows below `keepBelow` (the top
// bar) but its name would be under it, the name comes down to the bar's edge, at most a line
// below the point; a point under the bar has its name hidden.
class PointNameTag : public platform::Behaviour {
    REALM_BEHAVIOUR(PointNameTag)
public:
    platform::ObjectRef point;
    float height = 6;
    platform::ObjectRef keepBelow;
    void onAfterFrame() override;

private:
    // Looked up once: a map has a name for every point, each placed every frame.
    platform::RectTransform* rect_ = nullptr;
    platform::Label* label_ = nullptr;
    platform::ObjectRef canvasOf_;  // the parent the canvas was looked for from
    platform::Ref<platform::Canvas> canvas_;
};
