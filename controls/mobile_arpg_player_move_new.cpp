#include "controls/mobile_arpg_player_move_new.h"

#include "platform/core/engine.h"

REALM_DESCRIBE(MobileARPGPlayerMoveNEW) {
    describePointAndGo(type);
    type.field("minMultiInputTouchWaitTime", &MobileARPGPlayerMoveNEW::minMultiInputTouchWaitTime);
}

void MobileARPGPlayerMoveNEW::onStart() {
    setUp();
}

void MobileARPGPlayerMoveNEW::readTouches() {
    const platform::Input& input = engine().input();
    // Every finger counts for whether one came down on the interface; only those the interface
    // left steer.
    const std::vector<platform::Touch>& every = input.everyTouch();
    if (every.empty()) {
        overUI = false;
        buttonDown = false;
        return;
    }
    for (const platform::Touch& t : every) {
        if (t.phase == platform::TouchPhase::Began && input.touchClaimed(t.fingerId))
            overUI = true;
    }
    if (every.size() >= 2) {
        if (!overUI)
            lastMultiInputTouch = static_cast<float>(engine().clock().time());
        buttonDown = false;
        return;
    }
    bool waited = engine().clock().time() - lastMultiInputTouch > minMultiInputTouchWaitTime;
    if ((buttonDown || !overUI) && waited && input.touchCount() == 1)
        steerAt(input.touch(0).position);
    else
        buttonDown = false;
}

void MobileARPGPlayerMoveNEW::onFrame() {
    readTouches();
    run();
}
