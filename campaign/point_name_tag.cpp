#include "campaign/point_name_tag.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/label.h"
#include "platform/widgets/rect_transform.h"

REALM_DESCRIBE(PointNameTag) {
    type.field("point", &PointNameTag::point)
        .field("height", &PointNameTag::height)
        .field("keepBelow", &PointNameTag::keepBelow);
}

void PointNameTag::onAfterFrame() {
    auto* rect = object().getComponent<platform::RectTransform>();
    auto* label = object().getComponent<platform::Label>();
    const platform::Object* at = point.get();
    if (!rect || !label || !at)
        return;
    std::optional<platform::Vec2> screen;
    if (engine().worldToScreen)
        screen = engine().worldToScreen(at->transform().position() + platform::Vec3{0, height, 0});
    // Switched once a frame at most: each switch has the interface gathered again.
    if (!screen) {
        label->setEnabled(false);
        return;
    }
    const platform::Canvas* canvas = nullptr;
    for (const platform::Object* o = object().parent(); o && !canvas; o = o->parent())
        canvas = o->getComponent<platform::Canvas>();
    const auto& input = engine().input();
    // As the interface lays the canvas out: on a phone its units are held a finger's size.
    float scale = canvas ? canvas->scaleFor({static_cast<float>(input.screenWidth()),
                                             static_cast<float>(input.screenHeight())},
                                            engine().config().screenDensity)
                         : 1.0f;
    const platform::Object* bar = keepBelow.get();
    const auto* barRect = bar ? bar->getComponent<platform::RectTransform>() : nullptr;
    if (barRect && bar->activeInHierarchy() && barRect->screenRect().height > 0) {
        // Its top at the bar's edge: with the point just below the bar the name may cover it.
        float edge = barRect->screenRect().y;
        std::optional<platform::Vec2> ground = engine().worldToScreen(at->transform().position());
        if (ground && ground->y >= edge) {
            // The point is under the bar: its name would show through it, over its figures.
            label->setEnabled(false);
            return;
        }
        if (ground)
            screen->y = std::min(screen->y, edge - rect->sizeDelta.y * scale);
    }
    label->setEnabled(true);
    // Anchored at the lower left corner of the screen: canvas units from there.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = *screen * (1.0f / (scale > 0 ? scale : 1.0f));
}
