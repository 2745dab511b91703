/*
 * Supplies AxisPlayerMoveBase with keyboard movement and turns the character toward the point a
 * mouse ray hits. The ray goes through myCamera, which the base finds at start. Movement is in the
 * character's own frame, so the mouse also decides which way forward is.
 */
#include "controls/axis_mouse_top_down_player_move.h"

#include "hero/run_to_target.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"

REALM_DESCRIBE(AxisMouseTopDownPlayerMove) {
    describeAxis(type);
    type.field("rayCastDistance", &AxisMouseTopDownPlayerMove::rayCastDistance)
        .field("layerMask", &AxisMouseTopDownPlayerMove::layerMask);
}

void AxisMouseTopDownPlayerMove::onStart() {
    // The default 1 << 7 becomes every layer but 7. A second inversion would restore the ignored
    // layer as the only one tested.
    layerMask = ~layerMask;
    AxisPlayerMoveBase::onStart();
}

platform::Vec2 AxisMouseTopDownPlayerMove::readInputs() {
    const platform::Input& input = engine().input();
    return {input.axis("Horizontal"), input.axis("Vertical")};
}

bool AxisMouseTopDownPlayerMove::jumpPressed() {
    return engine().input().axis("Jump") > 0;
}

void AxisMouseTopDownPlayerMove::turn(platform::Vec2, float dt) {
    auto hit = hero::groundUnder(engine(), myCamera, engine().input().mousePosition(),
                                 rayCastDistance, layerMask);
    if (!hit)
        return;
    platform::Vec3 here = transform().position();
    // Height is dropped so the character stays upright on slopes.
    platform::Vec3 toward{hit->x - here.x, 0, hit->z - here.z};
    // A hit within about 0.001 of the character gives no usable direction, so it keeps its facing.
    if (toward.lengthSquared() < 1e-6f)
        return;
    platform::Quat facing = platform::Quat::lookRotation(toward.normalized());
    transform().setRotation(platform::Quat::slerp(transform().rotation(), facing,
                                                  dt * static_cast<float>(rotationSpeed)));
}

void AxisMouseTopDownPlayerMove::animate(platform::Animator& animator, platform::Vec2 inputs) {
    animator.setFloat("speed", inputs.y);
    animator.setFloat("strafe", inputs.x);
}
