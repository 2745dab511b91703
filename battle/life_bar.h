#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/render/render_system.h"

namespace battle {

// A bar over a unit's head: the part `value` of `maxValue` is drawn in `fill`, the rest in
// `back`. `size` is the bar's width and height in world units; it faces along its object's -Z,
// which the unit keeps turned to the camera.
class LifeBar : public platform::Behaviour, public platform::DrawSource {
    REALM_BEHAVIOUR(LifeBar)
public:
    float maxValue = 1;
    float value = 1;
    platform::Vec2 size{1.2f, 0.15f};
    platform::Color fill{0.2f, 0.85f, 0.25f, 1};
    platform::Color back{0.15f, 0.05f, 0.05f, 0.8f};

    float fraction() const { return maxValue > 0 ? platform::clamp01(value / maxValue) : 0; }

    void onEnabled() override;
    void onDisabled() override;
    void submitDraws(platform::Renderer& renderer, const platform::CameraView& camera) override;

private:
    bool registered_ = false;
};

// A unit's life bar: the child "Health" with its child "Healthbar". Taken at start, hidden, its
// maximum set to the starting life.
void takeLifeBar(platform::Object& unit, float lives, platform::ObjectRef& health,
                 platform::ObjectRef& healthbar);
// Once hurt: shown, turned away from the main camera and set to the life left.
void showLifeBar(platform::Object& unit, float lives, const platform::ObjectRef& health,
                 const platform::ObjectRef& healthbar);

}  // namespace battle
