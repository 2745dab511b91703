/*
 * Turns presses of either fire axis into steering, then runs the character every frame, pressed or
 * not.
 */
#include "controls/arpg_player_move_new.h"

#include "controls/pointer_over_panel.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"

REALM_DESCRIBE(ARPGPlayerMoveNew) {
    describePointAndGo(type);
    type.operation("Attack", &ARPGPlayerMoveNew::Attack)
        .operation("Magic", &ARPGPlayerMoveNew::Magic);
}

void ARPGPlayerMoveNew::Attack() {
    if (platform::Animator* a = animator()) {
        // Clears the run flag first so the animator is not asked to run and attack at once.
        a->setBool("run", false);
        a->setBool("Attack", true);
    }
}

void ARPGPlayerMoveNew::Magic() {
    if (platform::Animator* a = animator())
        a->play("Magic");
}

void ARPGPlayerMoveNew::onCreated() {
    setUp();
}

void ARPGPlayerMoveNew::onFrame() {
    const platform::Input& input = engine().input();
    platform::Vec2 mouse = input.mousePosition();
    bool pressed = input.axis("Fire1") > 0 || input.axis("Fire2") > 0;
    // Once buttonDown is set the panel test is skipped, so a drag that began on the ground keeps
    // steering across a panel.
    if (pressed && (buttonDown || !pointerOverPanel(engine(), mouse)))
        steerAt(mouse);
    else
        buttonDown = false;
    run();
}
