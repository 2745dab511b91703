/*
 * After a "Builder" closes the panel, nothing here reopens it until onStart runs again; with an
 * empty TutorialGui both handlers do nothing.
 */
#include "campaign/tutorial_start.h"

REALM_DESCRIBE(TutorialStart) {
    type.field("TutorialGui", &TutorialStart::TutorialGui);
}

void TutorialStart::onStart() {
    if (platform::Object* gui = TutorialGui.get())
        gui->setActive(true);
}

void TutorialStart::onTriggerEnter(const platform::Collision& other) {
    if (other.tag() != "Builder")
        return;
    if (platform::Object* gui = TutorialGui.get())
        gui->setActive(false);
}
