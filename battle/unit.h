#pragma once

#include <string>

#include "battle/unit_agent.h"
#include "platform/core/behaviour.h"
#include "platform/core/content_library.h"
#include "platform/core/math.h"

namespace platform {
class Animator;
class AudioSource;
class ParticleSystem;
}  // namespace platform

namespace battle {

class WalkArea;
class ArmyLosses;
class LifeBar;

// A fighting unit of either side: picks an enemy by tag, walks to it, drains its life by the
// damage tables each physics step while in reach, wanders when nothing is left and dies below
// 1 life, leaving a ragdoll. Every number comes from the unit's template.
class Unit : public platform::Behaviour {
    REALM_BEHAVIOUR(Unit)
public:
    float lives = 0;
    int UnitClass = 0;  // as a target: 0 spearman, 1 footman, 2 ranged, 3 cavalry
    // Damage per second against a target of class 0 .. 3.
    float damageSpearMan = 0, damageFootMan = 0, damageRange = 0, damageCavalery = 0;
    // Extra damage per physics step against a target of race 0 .. 3.
    float damageHuman = 0, damageSkeleton = 0, damageElf = 0, damageOrc = 0;
    platform::ObjectRef EffektDmg, EffektAddlive, EffektAddDmg;
    float EfektDmg = 0, EfektAddlive = 0, EfektAddDmg = 0;
    float UnitTree = 0;  // race as a target: 0 human, 1 skeleton, 2 elf, 3 orc
    int Score = 100;
    float Type = 0;  // 1 the player's, 0 the enemy's
    std::string attackTag;
    platform::TemplateRef ragdoll;
    platform::SoundRef attackAudio, runAudio;
    platform::ObjectRef currentTarget;
    bool spread = false;
    platform::ObjectRef health, healthbar;
    float startLives = 0;
    float defaultStoppingDistance = 0;
    platform::Vec3 randomTarget;
    int maxAlliesPerEnemy = 1;
    bool dead = false;
    platform::ObjectRef Losses;   // the object with ArmyLosses, found when dying
    platform::ObjectRef InfoTab;  // the statistics object, when the scene has one

    // Set at start from the unit's own object.
    const AgentLink& agent() const { return agent_; }
    platform::Animator* animator() const;
    platform::AudioSource* source() const;
    platform::ParticleSystem* dustEffect() const;
    WalkArea* area() const;

    platform::Object* findCurrentTarget();
    bool canAttack(platform::Object* target);
    void walkRandomly();
    platform::Vec3 getRandomPosition(WalkArea* area);
    platform::Routine die();

    // Changes the target and keeps the scene's attacker counts right.
    void setCurrentTarget(platform::Object* target);
    // Damage this unit deals in one physics step of `dt` seconds to a target of the class and
    // race; 0 when either lies outside 0 .. 3.
    float damageAgainst(int targetClass, float targetRace, float dt) const;
    bool attacking() const;
    // The attack animation's blow: the clash of this one, while fighting.
    void Hit();

    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;

protected:
    // What the map's variants of the unit do differently; the battle unit's answers by default.
    // At start, after the agent and animator are taken: the statistics hear of a deployment.
    virtual void announceStart();
    // One physics step's blow on the target in reach.
    virtual void strike(platform::Object& target, float dt);
    // Whether `other` (an object with this unit's tag) fights `target` as an ally would.
    virtual bool fightsAsAlly(platform::Object& other, platform::Object& target) const;
    // When dying starts, and after the one-frame wait, before the ragdoll takes the place.
    virtual void reportDeath();
    virtual void afterDeathWait() {}

private:
    void setAttacking(bool attacking);
    void setRunning(bool running);
    void switchAudio(const platform::SoundRef& clip, bool playIfSame);

    AgentLink agent_;
    platform::Ref<platform::Animator> animator_;
    platform::Ref<platform::AudioSource> source_;
    platform::Ref<platform::ParticleSystem> dust_;
    platform::Ref<WalkArea> area_;
    // Without an animator the unit still keeps its attacking state for the archer and the dust.
    bool attacking_ = false;
};

// The fields every unit kind shares, in their order, from `lives` up to `dead`.
template <class T>
void describeUnitFields(platform::TypeBuilder<T>& type) {
    type.field("lives", &Unit::lives)
        .field("UnitClass", &Unit::UnitClass)
        .field("damageSpearMan", &Unit::damageSpearMan)
        .field("damageFootMan", &Unit::damageFootMan)
        .field("damageRange", &Unit::damageRange)
        .field("damageCavalery", &Unit::damageCavalery)
        .field("damageHuman", &Unit::damageHuman)
        .field("damageSkeleton", &Unit::damageSkeleton)
        .field("damageElf", &Unit::damageElf)
        .field("damageOrc", &Unit::damageOrc)
        .field("EffektDmg", &Unit::EffektDmg)
        .field("EffektAddlive", &Unit::EffektAddlive)
        .field("EffektAddDmg", &Unit::EffektAddDmg)
        .field("EfektDmg", &Unit::EfektDmg)
        .field("EfektAddlive", &Unit::EfektAddlive)
        .field("EfektAddDmg", &Unit::EfektAddDmg)
        .field("UnitTree", &Unit::UnitTree)
        .field("Score", &Unit::Score)
        .field("Type", &Unit::Type)
        .field("attackTag", &Unit::attackTag)
        .field("ragdoll", &Unit::ragdoll)
        .field("attackAudio", &Unit::attackAudio)
        .field("runAudio", &Unit::runAudio)
        .field("currentTarget", &Unit::currentTarget)
        .field("spread", &Unit::spread)
        .field("health", &Unit::health)
        .field("healthbar", &Unit::healthbar)
        .field("startLives", &Unit::startLives)
        .field("defaultStoppingDistance", &Unit::defaultStoppingDistance)
        .field("randomTarget", &Unit::randomTarget)
        .field("maxAlliesPerEnemy", &Unit::maxAlliesPerEnemy)
        .field("dead", &Unit::dead);
}

}  // namespace battle
