/*
 * Remembers the object's pose at creation, so Magic() spawns the template there even after the
 * object has moved or turned.
 */
#include "hero/magick_back.h"

#include "platform/core/engine.h"

REALM_DESCRIBE(MagickBack) {
    type.field("magickback", &MagickBack::magickback);
    type.operation("Magic", &MagickBack::Magic);
}

void MagickBack::onCreated() {
    position_ = object().transform().position();
    rotation_ = object().transform().rotation();
}

void MagickBack::Magic() {
    engine().instantiate(magickback, position_, rotation_);
}
