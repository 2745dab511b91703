#include "enemies/tag_follower.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"

platform::Object* TagFollower::findTarget() const {
    return engine().findWithTag(targetTag());
}

void TagFollower::onFrame() {
    if (platform::Object* target = findTarget()) {
        _playerTransform = target->transform().position();
        hasTarget_ = true;
    } else {
        platform::log::error(kMissingTarget);
    }
    _myTransform = transform().position();
    if (!hasTarget_)
        return;
    _myTransform =
        platform::moveTowards(_myTransform, _playerTransform, Speed * engine().clock().frameTime());
    transform().setPosition(_myTransform);
}
