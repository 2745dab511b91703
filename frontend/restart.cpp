/*
 * Filters trigger entries by tag and activates the canvas, if the reference gives one.
 */
#include "frontend/restart.h"

REALM_DESCRIBE(Restart) {
    type.field("StartCanvas", &Restart::StartCanvas);
}

void Restart::onTriggerEnter(const platform::Collision& other) {
    if (other.tag() != "End")
        return;
    if (platform::Object* canvas = StartCanvas.get())
        canvas->setActive(true);
}
