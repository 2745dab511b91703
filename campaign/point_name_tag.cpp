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
    if (!rect_)
        rect_ = object().getComponent<platform::RectTransform>();
    if (!label_)
        label_ = object().getComponent<platform::Label>();
    platform::RectTransform* rect = rect_;
    platform::Label* label = label_;
    const platform::Object* at = point.get();
    if (!rect || !label || !at)
        return;
    const platform::Vec3 place = at->transform().position();
    std::optional<platform::Vec2> screen;
    if (engine().worldToScreen)
        screen = engine().worldToScreen(place + platform::Vec3{0, height, 0});
    // Switched once a frame at most: each switch has the interface gathered again.
    if (!screen) {
        label->setEnabled(false);
        return;
    }
    const platform::Object* parent = object().parent();
    if (!canvas_ || !parent || !(canvasOf_ == parent->ref())) {
        canvasOf_ = parent ? parent->ref() : platform::ObjectRef();
        canvas_.reset();
        for (const platform::Object* o = parent; o && !canvas_; o = o->parent()) {
            if (auto* found = o->getComponent<platform::Canvas>())
                canvas_ = platform::Ref<platform::Canvas>(found);
        }
    }
    const platform::Canvas* canvas = canvas_.get();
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
        std::optional<platform::Vec2> ground = engine().worldToScreen(place);
        if (ground && ground->y >= edge) {
            // The point is under the bar: its name would show through it, over its figures.
            label->setEnabled(false);
            return;
        }
        if (ground)
            screen->y = std::min(screen->y, edge - rect->sizeDelta.y * scale);
    }
    // The names' parent covers the canvas, which a phone's safe area keeps from the edges.
    const auto* parentRect = parent->getComponent<platform::RectTransform>();
    platform::ScreenRect area{0, 0, static_cast<float>(input.screenWidth()),
                              static_cast<float>(input.screenHeight())};
    if (parentRect && parentRect->screenRect().width > 0 && parentRect->screenRect().height > 0)
        area = parentRect->screenRect();
    std::optional<platform::Vec2> ground = engine().worldToScreen(place);
    if (!ground || ground->x < area.x || ground->x > area.xMax() || ground->y < area.y ||
        ground->y > area.yMax()) {
        // The point is off the canvas: a name at the edge would stand for nothing in sight.
        label->setEnabled(false);
        return;
    }
    // Slid in from the edges so that the whole name stays readable.
    const float halfWidth = rect->sizeDelta.x * scale * 0.5f;
    const float nameHeight = rect->sizeDelta.y * scale;
    if (area.width > 2 * halfWidth)
        screen->x = std::clamp(screen->x, area.x + halfWidth, area.xMax() - halfWidth);
    if (area.height > nameHeight)
        screen->y = std::clamp(screen->y, area.y, area.yMax() - nameHeight);
    label->setEnabled(true);
    // Anchored at the lower left corner of the canvas: canvas units from there.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->anchoredPosition = (*screen - area.min()) * (1.0f / (scale > 0 ? scale : 1.0f));
}
