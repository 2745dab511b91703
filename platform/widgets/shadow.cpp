/*
 * Registers the shadow's colour and distance as named fields.
 */
#include "platform/widgets/shadow.h"

namespace platform {

REALM_DESCRIBE(Shadow) {
    type.field("effectColor", &Shadow::effectColor)
        .field("effectDistance", &Shadow::effectDistance);
}

}  // namespace platform
