/*
 * Rewrites both captions every frame from the number of objects carrying each tag, so a change in
 * either army shows without any notification.
 */
#include "battle/balance_counts.h"

#include "platform/core/engine.h"

namespace battle {

REALM_DESCRIBE(BalanceCounts) {
    type.field("us", &BalanceCounts::us).field("them", &BalanceCounts::them);
}

void BalanceCounts::onFrame() {
    if (platform::Label* label = us.get())
        label->text = "Your army: " + std::to_string(engine().countWithTag("Knight"));
    if (platform::Label* label = them.get())
        label->text = "The enemy: " + std::to_string(engine().countWithTag("Enemy"));
}

}  // namespace battle
