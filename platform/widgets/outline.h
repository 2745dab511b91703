#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace platform {

// Draws its object's text (and image) again behind it at four offsets, or eight, in the effect
// colour, so it reads on any background.
class Outline : public Behaviour {
    REALM_BEHAVIOUR(Outline)
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};  // canvas units; y up
    bool eightDirections = false;

    // The pixel offsets of the copies at `scale` pixels per canvas unit.
    std::vector<Vec2> offsets(float scale) const;
};

}  // namespace platform
