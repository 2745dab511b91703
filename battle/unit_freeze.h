#pragma once

namespace platform {
class Object;
}

namespace battle {

// Frozen units stand still until the battle starts: agent, Unit, collider and Archer off, life
// bar and particles hidden, "Start" false on every animator under them. Placed troops, the
// preview and the spawned enemy formation are frozen; the start of the battle thaws them.
// `spread` is the level's setting for the unit's spreading flag.
void freezeUnit(platform::Object& unit, bool spread);
void thawUnit(platform::Object& unit);

}  // namespace battle
