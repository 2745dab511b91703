/*
 * Turns touches into a run target for the hero. Each frame the touches are sorted into interface,
 * multi-finger and steering ones, and only then does the shared run step use the result.
 */
#include "controls/mobile_arpg_player_move_new.h"

#include "controls/pointer_over_panel.h"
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
    if (input.touchCount() == 0) {
        overUI = false;
        buttonDown = false;
        return;
    }
    for (int i = 0; i < input.touchCount(); ++i) {
        const platform::Touch& t = input.touch(i);
        // Only a finger's first contact is tested; one that starts on the ground may slide over a
        // panel and still steer.
        if (t.phase == platform::TouchPhase::Began && pointerOverPanel(engine(), t.position))
            overUI = true;
    }
    if (input.touchCount() >= 2) {
        if (!overUI)
            lastMultiInputTouch = static_cast<float>(engine().clock().time());
        buttonDown = false;
        return;
    }
    bool waited = engine().clock().time() - lastMultiInputTouch > minMultiInputTouchWaitTime;
    // After two fingers at 10.0 s, a single finger steers only past 10.8 s with the default wait.
    if ((buttonDown || !overUI) && waited)
        steerAt(input.touch(0).position);
    else
        buttonDown = false;
}

void MobileARPGPlayerMoveNEW::onFrame() {
    readTouches();
    run();
}
