/*
 * Spends each frame's travel distance along the route, point by point, and removes the object once
 * the points run out if RemoveAtEnd is set.
 */
#include "enemies/road_walker.h"

#include "platform/core/engine.h"

REALM_DESCRIBE(RoadWalker) {
    type.field("Route", &RoadWalker::Route)
        .field("Speed", &RoadWalker::Speed)
        .field("RemoveAtEnd", &RoadWalker::RemoveAtEnd);
}

void RoadWalker::onStart() {
    // A walker made at the first point of its route heads for the second at once.
    if (!Route.empty() && platform::distance(transform().position(), Route[0]) < 0.01f)
        nextPoint = 1;
}

void RoadWalker::onFrame() {
    float step = Speed * engine().clock().frameTime();
    platform::Vec3 at = transform().position();
    // One frame may pass several points: with a step of 1.5 and a point 1 away, the last 0.5 goes
    // towards the next.
    while (step > 0 && nextPoint < static_cast<int>(Route.size())) {
        platform::Vec3 goal = Route[static_cast<size_t>(nextPoint)];
        platform::Vec3 way = goal - at;
        float left = way.length();
        // A repeated point gives no direction, and dividing by its length would spoil the
        // rotation.
        if (left > 1e-4f)
            transform().setRotation(platform::Quat::lookRotation(way * (1.0f / left)));
        if (left <= step) {
            at = goal;
            step -= left;
            ++nextPoint;
        } else {
            at = at + way * (step / left);
            step = 0;
        }
    }
    transform().setPosition(at);
    if (nextPoint >= static_cast<int>(Route.size()) && RemoveAtEnd && step >= 0 && !Route.empty())
        engine().remove(&object());
}
