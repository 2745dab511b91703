/*
 * Switches the parts of a unit off and on together, so that it stands idle until thawed. Both
 * entry points go through switchUnit, which hands one flag to the agent, collider, Archer,
 * "Health" child, particle objects and animators, passing over whatever the unit lacks. The entry
 * points switch the Unit behaviour themselves, and only freezing writes its spread flag.
 */
#include "battle/unit_freeze.h"

#include "battle/archer.h"
#include "battle/unit.h"
#include "battle/unit_agent.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/object.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider.h"

namespace battle {

namespace {

void switchUnit(platform::Object& unit, bool on) {
    if (AgentLink agent(unit); agent)
        agent.setEnabled(on);
    if (auto* collider = unit.getComponent<platform::Collider>())
        collider->setEnabled(on);
    if (auto* archer = unit.getComponent<Archer>())
        archer->setEnabled(on);
    if (platform::Object* health = unit.findChild("Health"))
        health->setActive(on);
    const Unit* fighter = unit.getComponent<Unit>();
    // Without a Unit no particle object counts as a spell mark, so thawing lights every one below
    // the unit. Freezing hides the marks too, since the test matters only when `on` is true.
    auto isSpellMark = [fighter](const platform::Object& o) {
        return fighter && (fighter->EffektDmg.get() == &o || fighter->EffektAddlive.get() == &o ||
                           fighter->EffektAddDmg.get() == &o);
    };
    for (auto* particles : unit.getComponentsInChildren<platform::ParticleSystem>(true)) {
        // A particle system on the unit itself would take the whole unit with it; the spell
        // marks follow their counters, so thawing must not light them all.
        if (&particles->object() != &unit && !(on && isSpellMark(particles->object())))
            particles->object().setActive(on);
    }
    for (auto* animator : unit.getComponentsInChildren<platform::Animator>(true)) {
        if (animator->hasController())
            animator->setBool("Start", on);
    }
}

}  // namespace

void freezeUnit(platform::Object& unit, bool spread) {
    if (Unit* u = unit.getComponent<Unit>()) {
        u->spread = spread;
        u->setEnabled(false);
    }
    switchUnit(unit, false);
}

void thawUnit(platform::Object& unit) {
    if (AgentLink agent(unit); agent)
        agent.setEnabled(true);
    if (Unit* u = unit.getComponent<Unit>())
        u->setEnabled(true);
    // Thawing starts the sound; freezing leaves the source as it is.
    if (auto* source = unit.getComponent<platform::AudioSource>())
        source->play();
    switchUnit(unit, true);
}

}  // namespace battle
