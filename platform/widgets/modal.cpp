#include "platform/widgets/modal.h"

namespace platform {

REALM_DESCRIBE(Modal) {
    type.field("onOutsidePress", &Modal::onOutsidePress).field("dimColor", &Modal::dimColor);
}

}  // namespace platform
