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

void Arrow::onStart() {
    if (platform::Object* owner = arrowOwner.get())
        archerTag = owner->tag();
    engine().remove(&object(), kFlightSeconds);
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
        return;
    }
    hit_ = true;
    if (effect)
        engine().instantiate(effect, transform().position(), transform().rotation());
    engine().remove(&object());
}

}  // namespace battle
