/*
 * Hands walking to a NavMeshAgent. Start copies the speeds into the agent; each frame a press may
 * set a new goal through steerAt, and the agent is then sent to currentMoveToPos until the
 * character arrives. Without an agent, start logs an error and frames stop before walking.
 */
#include "controls/arpg_player_nav_move.h"

#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/navigation/nav_mesh_agent.h"

REALM_DESCRIBE(ARPGPlayerNavMove) {
    describePointAndGo(type);
    type.field("acceleration", &ARPGPlayerNavMove::acceleration)
        .field("guiRect", &ARPGPlayerNavMove::guiRect)
        .field("guiRectYFromBottom", &ARPGPlayerNavMove::guiRectYFromBottom);
}

platform::NavMeshAgent* ARPGPlayerNavMove::agent() const {
    return object().getComponent<platform::NavMeshAgent>();
}

void ARPGPlayerNavMove::onStart() {
    setUp();
    platform::NavMeshAgent* walker = agent();
    if (!walker) {
        platform::log::error("the character '" + object().path() +
                             "' has no NavMeshAgent; add one so that it can walk");
        return;
    }
    // Copied once, so a later change to these fields does not reach the agent from here.
    walker->speed = static_cast<float>(moveSpeed);
    walker->angularSpeed = static_cast<float>(rotationSpeed);
    walker->acceleration = acceleration;
}

void ARPGPlayerNavMove::onFrame() {
    const platform::Input& input = engine().input();
    platform::Vec2 mouse = input.mousePosition();
    platform::Vec2 screen{static_cast<float>(input.screenWidth()),
                          static_cast<float>(input.screenHeight())};
    bool pressed = input.axis("Fire1") > 0 || input.axis("Fire2") > 0;
    // The panel is tested during a hold too, so dragging onto it ends the steering.
    if (pressed && !hero::isTouchHovering(mouse, guiRect, false, guiRectYFromBottom, screen))
        steerAt(mouse, true);
    else
        buttonDown = false;

    platform::NavMeshAgent* walker = agent();
    if (!walker || !hasTargetPosition)
        return;
    // Undoes the stop made at the last arrival, otherwise a new goal would not start the walk.
    walker->setStopped(false);
    walker->setDestination(currentMoveToPos);
    if (platform::Animator* a = animator())
        a->setBool("run", true);
    // Arrival counts only with the button up; a held button may still move the goal.
    if (platform::distance(transform().position(), currentMoveToPos) <= distanceError &&
        !buttonDown) {
        hasTargetPosition = false;
        if (platform::Animator* a = animator())
            a->setBool("run", false);
        walker->setStopped(true);
    }
}
