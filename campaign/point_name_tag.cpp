/*
 * Projects a point in the world to the screen, then converts that pixel position into the units of
 * the canvas the label sits in. It runs after the frame's updates and repeats each time, so the
 * label follows both the point and the camera.
 */
#include "campaign/point_name_tag.h"

#include "platform/core/engine.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/label.h"
#include "platform/widgets/rect_transform.h"

REALM_DESCRIBE(PointNameTag) {
    type.field("point", &PointNameTag::point).field("height", &PointNameTag::height);
}

void PointNameTag::onAfterFrame() {
    auto* rect = object().getComponent<platform::RectTransform>();
    auto* label = object().getComponent<platform::Label>();
    const platform::Object* at = point.get();
    if (!rect || !label || !at)
        return;
    std::optional<platform::Vec2> screen;
    // Without a projection function the optional stays empty, and the label is hidden just as for
    // a point out of view.
    if (engine().worldToScreen)
        screen = engine().worldToScreen(at->transform().position() + platform::Vec3{0, height, 0});
    // Only the label is switched, not its object, so this component can turn it on again later.
    label->setEnabled(screen.has_value());
    if (!screen)
        return;
    const platform::Canvas* canvas = nullptr;
    // Walks up from the parent and stops at the nearest ancestor that has a canvas.
    for (const platform::Object* o = object().parent(); o && !canvas; o = o->parent())
        canvas = o->getComponent<platform::Canvas>();
    const auto& input = engine().input();
    float scale = canvas ? canvas->scaleFor({static_cast<float>(input.screenWidth()),
                                             static_cast<float>(input.screenHeight())})
                         : 1.0f;
    // Anchored at the lower left corner of the screen: canvas units from there.
    rect->anchorMin = rect->anchorMax = {0, 0};
    // Dividing by the scale turns pixels into canvas units: at scale 2, pixel (800, 600) becomes
    // (400, 300). A scale of zero or less counts as 1, which avoids dividing by zero.
    rect->anchoredPosition = *screen * (1.0f / (scale > 0 ? scale : 1.0f));
}
