/*
 * Runs a pooled projectile from launch to hit. Both onStart and startOver end in fly, which books
 * the return to the pool after three seconds; a contact that counts gives it back at once.
 * startOver empties the owner and its tag, so setOwner has to be called after it.
 */
#include "battle/arrow.h"

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

namespace battle {

namespace {
constexpr double kFlightSeconds = 3;
}  // namespace

REALM_DESCRIBE(Arrow) {
    type.field("arrowOwner", &Arrow::arrowOwner)
        .field("effect", &Arrow::effect)
        .field("archerTag", &Arrow::archerTag);
}

void Arrow::setOwner(platform::Object& owner) {
    arrowOwner = owner.ref();
    archerTag = owner.tag();
}

void Arrow::onStart() {
    // The flag is remembered here because startOver writes it back on each reuse.
    if (auto* body = object().getComponent<platform::Rigidbody>())
        kinematicBody_ = body->isKinematic;
    fly();
}

void Arrow::startOver() {
    hit_ = false;
    archerTag.clear();
    arrowOwner = {};
    // A shot that stuck was stopped; the next one flies free again.
    if (auto* body = object().getComponent<platform::Rigidbody>()) {
        body->isKinematic = kinematicBody_;
        body->velocity = {};
    }
    fly();
}

void Arrow::fly() {
    if (platform::Object* owner = arrowOwner.get())
        archerTag = owner->tag();
    ReusePool::of(engine()).giveBack(object(), kFlightSeconds);
}

void Arrow::onTriggerEnter(const platform::Collision& other) {
    // One hit is all: a second contact in the same step must not leave a second effect.
    if (hit_ || !other.object)
        return;
    const std::string& tag = other.tag();
    if ((tag == "Enemy" || tag == "Knight") && tag != archerTag) {
        if (auto* body = object().getComponent<platform::Rigidbody>())
            body->Stop();
        object().setParent(other.object, true);
    } else if (tag != "Battle ground") {
        // The shooter's own side and other objects do not use up the shot: hit_ stays false, so a
        // later contact can still count.
        return;
    }
    hit_ = true;
    ReusePool& pool = ReusePool::of(engine());
    if (effect)
        pool.take(effect, transform().position(), transform().rotation());
    pool.giveBack(object());
}

}  // namespace battle
