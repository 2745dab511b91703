/*
 * Registers the wander box's centre and size under their scene data names.
 */
#include "battle/walk_area.h"

namespace battle {

REALM_DESCRIBE(WalkArea) {
    type.field("center", &WalkArea::center).field("area", &WalkArea::area);
}

}  // namespace battle
