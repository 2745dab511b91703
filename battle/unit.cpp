/*
 * Runs one fighter from start to death. onStart caches its parts, then each physics step finds a
 * target if needed, walks to it and strikes within reach, or wanders when there is none. Damage is
 * taken straight from the victim's lives, and the victim notices in its own step and starts die.
 * Targets are set through setCurrentTarget, which keeps TargetIndex's attacker counts in line with
 * currentTarget.
 */
#include "battle/unit.h"

#include <cmath>

#include "battle/archer.h"
#include "battle/army_losses.h"
#include "battle/ground.h"
#include "battle/life_bar.h"
#include "battle/reuse_pool.h"
#include "battle/target_index.h"
#include "battle/type_lookup.h"
#include "battle/walk_area.h"
#include "battle/war_record_calls.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/particles/particle_system.h"

namespace battle {

using platform::Object;
using platform::Vec3;

namespace {
constexpr const char* kAttacking = "Attacking";
constexpr int kSpreadPasses = 300;
}  // namespace

REALM_DESCRIBE(Unit) {
    describeUnitFields(type);
    type.field("Losses", &Unit::Losses).field("InfoTab", &Unit::InfoTab);
    type.operation("Hit", &Unit::Hit);
    type.routine("die", &Unit::die);
}

platform::Animator* Unit::animator() const {
    return animator_.get();
}
platform::AudioSource* Unit::source() const {
    return source_.get();
}
platform::ParticleSystem* Unit::dustEffect() const {
    return dust_.get();
}
WalkArea* Unit::area() const {
    return area_.get();
}

void Unit::onStart() {
    // Archers and objects tagged Enemy go for the nearest target; spreading attackers over targets
    // is left to the other units.
    if (object().getComponent<Archer>() || object().compareTag("Enemy"))
        spread = false;
    source_ = platform::Ref<platform::AudioSource>(object().getComponent<platform::AudioSource>());
    agent_ = AgentLink(object());
    animator_ = platform::Ref<platform::Animator>(
        object().getComponentInChildren<platform::Animator>(true));
    // Replaces any value from content; findCurrentTarget raises it as enemies fill up.
    maxAlliesPerEnemy = 1;
    announceStart();
    takeLifeBar(object(), lives, health, healthbar);
    startLives = lives;
    // Kept because walkRandomly may shorten the agent's stopping distance, and the chase must
    // restore it.
    defaultStoppingDistance = agent_ ? agent_.stoppingDistance() : 0;
    if (Object* dust = object().findChild("dust"))
        dust_ =
            platform::Ref<platform::ParticleSystem>(dust->getComponent<platform::ParticleSystem>());
    area_ = platform::Ref<WalkArea>(engine().findFirst<WalkArea>());
    for (auto* effect : {&EffektDmg, &EffektAddlive, &EffektAddDmg}) {
        if (Object* o = effect->get())
            o->setActive(false);
    }
}

void Unit::announceStart() {
    if (Type == 1) {
        // Without a war record in the scene the unit simply starts unreported.
        if (platform::Behaviour* stats = TypeLookup::of(engine()).first(kWarRecordType)) {
            InfoTab = platform::refOf(stats);
            platform::callOperation(*stats, kDeployedOperation, platform::Argument::none());
        }
    }
}

void Unit::strike(Object& target, float dt) {
    if (Unit* victim = target.getComponent<Unit>())
        victim->lives -= damageAgainst(victim->UnitClass, victim->UnitTree, dt);
}

// Archers do not count as attackers, the same rule TargetIndex applies, so both ways of counting
// agree.
bool Unit::fightsAsAlly(Object& other, Object& target) const {
    Unit* u = other.getComponent<Unit>();
    return u && u->currentTarget.get() == &target && !other.getComponent<Archer>();
}

void Unit::onFrame() {
    // Between 0 and 1 the effect stays as it was: a counter falling from 1 to 0.5 leaves it
    // showing until it reaches 0.
    auto show = [](const platform::ObjectRef& effect, float counter) {
        Object* o = effect.get();
        if (!o)
            return;
        if (counter <= 0)
            o->setActive(false);
        else if (counter >= 1)
            o->setActive(true);
    };
    show(EffektDmg, EfektDmg);
    show(EffektAddlive, EfektAddlive);
    show(EffektAddDmg, EfektAddDmg);
}

// The animator's flag leads when there is a controller; attacking_ stands in otherwise.
// setAttacking writes both, so the answer survives a missing animator.
bool Unit::attacking() const {
    if (platform::Animator* a = animator_.get(); a && a->hasController())
        return a->getBool(kAttacking);
    return attacking_;
}

void Unit::setAttacking(bool value) {
    attacking_ = value;
    if (platform::Animator* a = animator_.get(); a && a->hasController())
        a->setBool(kAttacking, value);
}

void Unit::Hit() {
    platform::AudioSource* s = source_.get();
    // The source is shared with the running sound, so the strike is heard only while the attack
    // clip is the one loaded.
    if (s && attacking() && !attackAudio.empty() && s->clip.name == attackAudio.name)
        s->play();
}

void Unit::setRunning(bool running) {
    // The figures' controllers run only while "run" is set; it is the walking pose, nothing more.
    if (platform::Animator* a = animator_.get();
        a && a->hasController() && a->getBool("run") != running)
        a->setBool("run", running);
}

// A different clip starts at once. The same clip is left alone unless playIfSame is set and it has
// fallen silent, so calling this every step does not restart the sound.
void Unit::switchAudio(const platform::SoundRef& clip, bool playIfSame) {
    platform::AudioSource* s = source_.get();
    if (!s || clip.empty())
        return;
    if (s->clip.name != clip.name) {
        s->setClip(clip.name);
        s->play();
    } else if (playIfSame && !s->isPlaying()) {
        s->play();
    }
}

float Unit::damageAgainst(int targetClass, float targetRace, float dt) const {
    float classDamage = 0;
    // An unknown class or race gives no damage at all, even when the other one is known.
    switch (targetClass) {
        case 0:
            classDamage = damageSpearMan;
            break;
        case 1:
            classDamage = damageFootMan;
            break;
        case 2:
            classDamage = damageRange;
            break;
        case 3:
            classDamage = damageCavalery;
            break;
        default:
            return 0;
    }
    // The race is a float in content; only the four whole codes count.
    float raceDamage = 0;
    if (targetRace == 0)
        raceDamage = damageHuman;
    else if (targetRace == 1)
        raceDamage = damageSkeleton;
    else if (targetRace == 2)
        raceDamage = damageElf;
    else if (targetRace == 3)
        raceDamage = damageOrc;
    else
        return 0;
    // Only the class part scales with time: class 10 and race 1 over 0.02 seconds give 0.2 + 1 =
    // 1.2.
    return dt * classDamage + raceDamage;
}

void Unit::setCurrentTarget(Object* target) {
    // The old target is saved first because retargeted needs both ends of the change, and it must
    // run after the assignment. Setting the same target again reports nothing, so no attacker is
    // counted twice.
    platform::ObjectRef before = currentTarget;
    currentTarget = target ? target->ref() : platform::ObjectRef();
    if (!(before == currentTarget))
        TargetIndex::of(engine()).retargeted(*this, before, currentTarget);
}

// The order matters: a target found in step 2 is chased in the same step. Step 3 does not return,
// so a unit out of lives can still move and strike until die removes it; the dead flag keeps that
// routine from starting twice.
void Unit::onPhysicsStep() {
    platform::Engine& e = engine();
    Vec3 position = transform().position();

    // 1. The life bar shows once the unit is hurt, turned away from the camera.
    if (lives != startLives)
        showLifeBar(object(), lives, health, healthbar);

    // 2. A unit keeps its target until the target's object is gone.
    if (!currentTarget.get() && e.countWithTag(attackTag) > 0)
        setCurrentTarget(findCurrentTarget());

    // 3.
    if (lives < 1 && !dead)
        startRoutine(die(), "die");

    // 4. Dust while moving, none while fighting.
    if (platform::ParticleSystem* dust = dust_.get()) {
        bool fighting = attacking();
        if (!fighting && !dust->isPlaying())
            dust->play();
        else if (fighting && dust->isPlaying())
            dust->stop();
    }

    // 5.
    Object* target = currentTarget.get();
    // Reached when no object has the attack tag or the search gave nothing; the search is tried
    // again next step.
    if (!target) {
        walkRandomly();
        return;
    }

    // 6.
    Vec3 targetPosition = target->transform().position();
    // Without an agent reach stays 0, so the unit does not walk and attacks only when standing
    // exactly on the target.
    float reach = 0;
    if (agent_) {
        if (agent_.stoppingDistance() != defaultStoppingDistance)
            agent_.setStoppingDistance(defaultStoppingDistance);
        agent_.moveTo(targetPosition);
        reach = agent_.stoppingDistance();
    }
    setRunning(true);

    // 7.
    float distance = platform::distance(targetPosition, position);
    if (distance <= reach) {
        // Height is left out so the unit stays upright when the target is higher or lower. Right
        // on top of the target there is no direction, and the old rotation is kept.
        Vec3 flat{targetPosition.x - position.x, 0, targetPosition.z - position.z};
        if (flat.lengthSquared() > 1e-12f)
            transform().setRotation(platform::Quat::lookRotation(flat));
        setAttacking(true);
        switchAudio(attackAudio, false);
        // Runs every physics step within reach, so damage builds up in small portions rather than
        // per blow.
        strike(*target, e.clock().deltaTime());
    }

    // 8.
    if (attacking() && distance > reach) {
        // The target moved out of reach; the chase goes on with the running sound.
        setAttacking(false);
        switchAudio(runAudio, false);
    }
}

bool Unit::canAttack(Object* target) {
    if (!target)
        return false;
    // Counts afresh from the live units rather than the snapshot, and includes this unit if it
    // already fights the target.
    int allies = 0;
    for (Object* o : engine().findAllWithTag(tag())) {
        if (fightsAsAlly(*o, *target))
            ++allies;
    }
    return allies < maxAlliesPerEnemy;
}

Object* Unit::findCurrentTarget() {
    TargetIndex& index = TargetIndex::of(engine());
    Vec3 position = transform().position();
    if (!spread)
        return index.nearest(attackTag, position);

    // Each pass takes the nearest enemy that fewer than maxAlliesPerEnemy allies fight; a pass
    // that finds none raises the limit by one. So the first pass that succeeds is the one whose
    // limit passes the fewest attackers any enemy has.
    int fewest = index.fewestAllies(attackTag, tag());
    // No enemy exists, which is different from enemies that are all taken.
    if (fewest < 0)
        return nullptr;
    // The passes are computed instead of run. With a limit of 1 and at least 3 attackers on every
    // enemy, 3 passes raise it to 4, and an enemy with 3 is then accepted.
    int passes = fewest >= maxAlliesPerEnemy ? fewest - maxAlliesPerEnemy + 1 : 0;
    if (passes >= kSpreadPasses) {
        // The limit keeps the raise although this search fails, so the next step carries on from
        // there.
        maxAlliesPerEnemy += kSpreadPasses;
        platform::log::error("Infinite loop");
        return nullptr;
    }
    // The raised limit stays for later searches; nothing here lowers it again.
    maxAlliesPerEnemy += passes;
    return index.nearestWithFewerAllies(attackTag, position, tag(), maxAlliesPerEnemy);
}

void Unit::walkRandomly() {
    WalkArea* walkArea = area_.get();
    if (!walkArea)
        return;
    // The agent has to stop closer than the 3 at which a new point is drawn: stopping 4 away, it
    // would never count as arrived and would stand still.
    if (agent_ && agent_.stoppingDistance() > 2)
        agent_.setStoppingDistance(2);
    // The zero vector means that no point is chosen.
    Vec3 zero{};
    if (randomTarget == zero || platform::distance(randomTarget, transform().position()) < 3)
        randomTarget = getRandomPosition(walkArea);
    if (!(randomTarget == zero)) {
        if (attacking()) {
            setAttacking(false);
            switchAudio(runAudio, true);
        }
        if (agent_)
            agent_.moveTo(randomTarget);
        setRunning(true);
    }
}

Vec3 Unit::getRandomPosition(WalkArea* walkArea) {
    if (!walkArea)
        return {};
    auto& random = engine().random();
    float x = walkArea->center.x + random.range(-walkArea->area.x / 2, walkArea->area.x / 2);
    float z = walkArea->center.z + random.range(-walkArea->area.z / 2, walkArea->area.z / 2);
    // The ray starts at the top of the area and is as long as the area is high: centre 0 and
    // height 10 cast from 5 down to -5. A miss returns zero, so walkRandomly draws another point
    // next step.
    Vec3 start{x, walkArea->center.y + walkArea->area.y / 2, z};
    return castDown(engine(), start, walkArea->area.y).value_or(Vec3{});
}

platform::Routine Unit::die() {
    // Set before anything else, since the object lives on past the wait and its physics step
    // checks this flag.
    dead = true;
    reportDeath();
    co_await platform::endOfFrame();
    afterDeathWait();
    if (ragdoll)
        ReusePool::of(engine()).take(ragdoll, transform().position(), transform().rotation());
    // Comes last, because the ragdoll takes its place and rotation from this object.
    engine().remove(&object());
}

void Unit::reportDeath() {
    TypeLookup& lookup = TypeLookup::of(engine());
    // A behaviour found under that name but of another class gives null here and is treated as
    // absent.
    auto* armyLosses = dynamic_cast<ArmyLosses*>(lookup.first(kArmyLossesType));
    if (armyLosses)
        Losses = armyLosses->object().ref();
    platform::Behaviour* stats = lookup.first(kWarRecordType);
    InfoTab = platform::refOf(stats);
    // Type picks the side of the record: 0 adds a kill, 1 adds a loss and also hands Score to the
    // army's losses. Other values report nothing.
    if (Type == 0 && stats)
        platform::callOperation(*stats, kKilledOperation, platform::Argument::none());
    if (Type == 1) {
        if (armyLosses)
            armyLosses->ArmyInjury(Score);
        if (stats)
            platform::callOperation(*stats, kLostOperation, platform::Argument::none());
    }
}

}  // namespace battle
