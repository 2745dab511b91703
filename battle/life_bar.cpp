#include "battle/life_bar.h"

namespace battle {

REALM_DESCRIBE(LifeBar) {
    type.field("maxValue", &LifeBar::maxValue)
        .field("value", &LifeBar::value)
        .field("size", &LifeBar::size)
        .field("fill", &LifeBar::fill)
        .field("back", &LifeBar::back);
}

}  // namespace battle
