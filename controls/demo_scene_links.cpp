/*
 * Loads the scene at a given index of the `scenes` list, which is registered beside the operation
 * that takes the index.
 */
#include "controls/demo_scene_links.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

REALM_DESCRIBE(DemoSceneLinks) {
    type.field("scenes", &DemoSceneLinks::scenes);
    type.operation("Open", &DemoSceneLinks::Open);
}

void DemoSceneLinks::Open(int index) {
    // Checked while still signed: -1 is logged here instead of wrapping to a huge size_t.
    if (index < 0 || index >= static_cast<int>(scenes.size())) {
        platform::log::error("DemoSceneLinks on '" + object().path() + "' has no scene " +
                             std::to_string(index) + "; its list holds " +
                             std::to_string(scenes.size()) + " scenes");
        return;
    }
    engine().loadScene(scenes[static_cast<size_t>(index)]);
}
