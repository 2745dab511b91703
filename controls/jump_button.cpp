/*
 * Compares each current touch with the screen rectangle of an image, so a picture can serve as a
 * held button.
 */
#include "controls/jump_button.h"

#include "platform/core/engine.h"
#include "platform/widgets/rect_transform.h"

bool anyTouchOn(platform::Engine& engine, const platform::Ref<platform::Image>& image) {
    platform::Image* button = image.get();
    if (!button || !button->object().activeInHierarchy())
        return false;
    auto* rect = button->object().getComponent<platform::RectTransform>();
    if (!rect)
        return false;
    const platform::Input& input = engine.input();
    // The touch phase is not looked at, so a finger resting on the image counts in each call.
    for (int i = 0; i < input.touchCount(); ++i)
        if (rect->screenRect().contains(input.touch(i).position))
            return true;
    return false;
}
