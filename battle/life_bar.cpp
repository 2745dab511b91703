/*
 * Draws a bar from two quads and ties it to a unit. While enabled, a LifeBar is registered as a
 * draw source and submits the back, then the fill scaled by `fraction`. `takeLifeBar` finds the
 * bar's objects and hides them, and `showLifeBar` uses the references it stored, so it has to run
 * first.
 */
#include "battle/life_bar.h"

#include "platform/core/engine.h"
#include "platform/render/mat4.h"

namespace battle {

REALM_DESCRIBE(LifeBar) {
    type.field("maxValue", &LifeBar::maxValue)
        .field("value", &LifeBar::value)
        .field("size", &LifeBar::size)
        .field("fill", &LifeBar::fill)
        .field("back", &LifeBar::back);
}

void LifeBar::onEnabled() {
    if (auto* render = engine().system<platform::RenderSystem>(); render && engine().renders()) {
        render->addDrawSource(*this);
        registered_ = true;
    }
}

void LifeBar::onDisabled() {
    // The flag is set only when the bar was really added, so an engine that does not render has
    // nothing to remove here.
    if (registered_) {
        if (auto* render = engine().system<platform::RenderSystem>())
            render->removeDrawSource(*this);
        registered_ = false;
    }
}

void LifeBar::submitDraws(platform::Renderer& renderer, const platform::CameraView&) {
    if (!object().activeInHierarchy())
        return;
    auto quad = renderer.primitiveMesh("Quad");
    auto shader = renderer.shader("Unlit/Color");
    platform::Vec3 centre = transform().position();
    platform::Quat turn = transform().rotation();
    float f = fraction();
    renderer.draw(quad, shader, platform::Mat4::trs(centre, turn, {size.x, size.y, 1}), back);
    if (f <= 0)
        return;
    // The fill grows from the bar's left end as the camera sees it (the quad faces -Z).
    platform::Vec3 left = turn * platform::Vec3{-size.x * (1 - f) / 2, 0, -0.01f};
    // With width 1.2 and a fraction of 0.25 the fill is 0.3 wide and shifted 0.45 to the left, so
    // both quads start at -0.6. The shift of -0.01 in z puts it just in front of the back.
    renderer.draw(quad, shader,
                  platform::Mat4::trs(centre + left, turn, {size.x * f, size.y * 0.8f, 1}), fill);
}

void takeLifeBar(platform::Object& unit, float lives, platform::ObjectRef& health,
                 platform::ObjectRef& healthbar) {
    platform::Object* h = unit.findChild("Health");
    // Without a "Health" child both references stay as the caller passed them.
    if (!h)
        return;
    health = h->ref();
    h->setActive(false);
    if (platform::Object* bar = h->findChild("Healthbar")) {
        healthbar = bar->ref();
        if (auto* lifeBar = bar->getComponent<LifeBar>()) {
            lifeBar->maxValue = lives;
            lifeBar->value = lives;
        }
    }
}

void showLifeBar(platform::Object& unit, float lives, const platform::ObjectRef& health,
                 const platform::ObjectRef& healthbar) {
    if (platform::Object* h = health.get()) {
        if (!h->activeSelf())
            h->setActive(true);
        if (platform::Object* camera = unit.engine().findWithTag("MainCamera"))
            h->transform().lookAt(unit.transform().position() * 2.0f -
                                  camera->transform().position());
    }
    if (platform::Object* bar = healthbar.get()) {
        if (auto* lifeBar = bar->getComponent<LifeBar>())
            lifeBar->value = lives;
    }
}

}  // namespace battle
