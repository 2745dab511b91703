#pragma once

namespace platform {
class StoredValues;
}

namespace battle {

// A battle opened from a map point wins that point the moment it is won, so that whatever the
// player does next ("Next battle", other levels, the title) the point stays conquered. Only the
// battle of the attack's own level counts; the attack is then spent, so later battles are not
// credited to the point.
void recordPointVictory(platform::StoredValues& store, int wonLevelIndex);

}  // namespace battle
