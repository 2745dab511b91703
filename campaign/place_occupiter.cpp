#include "campaign/place_occupiter.h"

#include "platform/core/engine.h"
#include "platform/store/stored_values.h"
#include "state/stored_keys.h"

REALM_DESCRIBE(PlaceOccupiter) {
    type.field("Team", &PlaceOccupiter::Team).field("PointSeeder", &PlaceOccupiter::PointSeeder);
    type.operation("OccupPlace", &PlaceOccupiter::OccupPlace);
}

void PlaceOccupiter::onStart() {
    // Read for its own sake: every place shares the key, so the value says nothing about this one.
    (void)engine().store().readInt(state::keys::Team, 0);
    Team = 1;
}

void PlaceOccupiter::OccupPlace() {
    Team = 1;
    engine().store().writeInt(state::keys::Team, Team);
}

void PlaceOccupiter::onTriggerEnter(const platform::Collision& other) {
    if (other.tag() != "Finish")
        return;
    Team = 0;
    engine().store().writeInt(state::keys::Team, Team);
}
