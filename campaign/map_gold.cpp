#include "campaign/map_gold.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "state/kingdoom.h"

REALM_DESCRIBE(MapGold) {
    type.field("Score", &MapGold::Score)
        .field("Crystal", &MapGold::Crystal)
        .field("Efekt", &MapGold::Efekt);
}

void MapGold::onStart() {
    if (platform::Object* crystal = Crystal.get())
        crystal->setActive(false);
}

void MapGold::onTriggerEnter(const platform::Collision& other) {
    if (other.tag() == "BuildPlace") {
        if (platform::Object* crystal = Crystal.get())
            crystal->setActive(true);
    } else if (other.tag() == "Player" && !taken_) {
        // Taken once: the pickup is removed at the end of the frame, and a second contact in
        // that frame must not pay again.
        taken_ = true;
        if (!Efekt.name.empty())
            engine().instantiate(Efekt, transform().position(), transform().rotation());
        if (Kingdoom* kingdom = engine().findFirst<Kingdoom>()) {
            int taken = kingdom->takeCoins(Score, transform().position());
            platform::log::info(
                taken > 0 ? "gold: the hero picked up " + std::to_string(taken) + " coins"
                          : "gold: the hero picked up a pickup of " + std::to_string(Score) +
                                " coins and kept none: the treasury is over its ceiling; "
                                "spend coins before taking more");
        }
        engine().remove(&object());
    }
}
