#include "controls/jump_button.h"

#include "platform/core/engine.h"
#include "platform/widgets/rect_transform.h"
#include "platform/widgets/widget_system.h"

bool anyTouchOn(platform::Engine& engine, const platform::Ref<platform::Image>& image) {
    platform::Image* button = image.get();
    if (!button || !button->object().activeInHierarchy())
        return false;
    auto* rect = button->object().getComponent<platform::RectTransform>();
    if (!rect)
        return false;
    for (const platform::Touch& touch : engine.input().everyTouch())
        if (rect->screenRect().contains(touch.position) &&
            platform::touchFor(engine, touch.fingerId, button->object()))
            return true;
    return false;
}
