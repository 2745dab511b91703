/*
 * Keeps the physics world in step with Collider and Rigidbody components and carries its results
 * back. Before a step, fields and transforms that differ from their synced copies are pushed into
 * the world; after it, velocities and the poses of bodies that physics moves are read back and the
 * copies refreshed, so the system's own writes do not look like moves by code. Trigger events go
 * out separately, in afterPhysicsStep. The world holds each collider's address as its user value,
 * so a collider must be taken out before it is destroyed.
 */
#include "platform/physics/physics_system.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/character_motor.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace platform {

REALM_ENGINE_SYSTEM(PhysicsSystem);

namespace {

Pose poseOf(const Transform& transform) {
    return {transform.position(), transform.rotation(), transform.lossyScale()};
}

bool samePose(const Pose& a, const Pose& b) {
    // The comparison is exact, so even the smallest change counts as a move.
    return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}

// The object, or one above it, is being removed: it must hear nothing more.
bool removalUnderway(const Object& object) {
    // The walk includes the object itself and ends at the root, so removing a parent silences
    // everything below it.
    for (const Object* o = &object; o; o = o->parent()) {
        if (o->removalPending()) {
            return true;
        }
    }
    return false;
}

std::string describe(const Collider& collider) {
    return "the " + collider.type().name + " of '" + collider.object().path() + "'";
}

Engine::TriggerPhase enginePhase(TriggerPhase phase) {
    switch (phase) {
        case TriggerPhase::Enter:
            return Engine::TriggerPhase::Enter;
        case TriggerPhase::Stay:
            return Engine::TriggerPhase::Stay;
        case TriggerPhase::Leave:
            break;
    }
    return Engine::TriggerPhase::Leave;
}

}  // namespace

PhysicsSystem::PhysicsSystem(Engine& engine) : EngineSystem(engine) {}

PhysicsSystem::~PhysicsSystem() {
    // Components outliving the system must not point into a world that is gone.
    for (Collider* collider : colliders_) {
        collider->id_ = kNoCollider;
        collider->body_ = nullptr;
    }
    for (Rigidbody* body : bodies_) {
        body->collider_ = nullptr;
    }
}

Collider* PhysicsSystem::colliderOf(std::uint64_t userValue) {
    // Undoes the cast made in colliderEnabled.
    return reinterpret_cast<Collider*>(static_cast<std::uintptr_t>(userValue));
}

// The first enabling adds the collider to the world; later ones only switch it back on under the
// same id.
void PhysicsSystem::colliderEnabled(Collider& collider) {
    if (collider.id_ != kNoCollider) {
        world_.setEnabled(collider.id_, true);
        collider.inWorld_ = true;
        // syncColliders passes over colliders that are switched off, so whatever changed in the
        // meantime is caught up here.
        syncCollider(collider);
        return;
    }
    if (std::string problem = collider.problem(); !problem.empty()) {
        log::error("physics: " + describe(collider) + " cannot collide: " + problem +
                   "; fix its fields in content");
        // The id is still kNoCollider, so the next enabling starts from the beginning with the
        // fields as they are then.
        return;
    }
    ColliderDesc desc;
    desc.shape = collider.shape();
    desc.pose = poseOf(collider.transform());
    desc.layer = collider.object().layer();
    if (desc.layer < 0 || desc.layer >= kLayerCount) {
        log::error("physics: " + describe(collider) + " is on layer " + std::to_string(desc.layer) +
                   ", but layers run from 0 to 31; it collides on layer 0 until its object's "
                   "layer is fixed");
        desc.layer = 0;
    }
    desc.trigger = collider.isTrigger;
    desc.userValue = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&collider));
    ColliderId id = world_.addCollider(desc);
    if (id == kNoCollider) {
        log::error("physics: " + describe(collider) +
                   " does not collide (see the error above); fix its fields in content");
        return;
    }
    collider.id_ = id;
    collider.syncedPose_ = desc.pose;
    collider.syncedAt_ = Transform::now();
    // Keeps the object's own layer, not the fallback. With layer 40 the world gets 0 while 40 is
    // remembered here, so syncCollider sees no change and does not send the bad value on.
    collider.syncedLayer_ = collider.object().layer();
    collider.syncedTrigger_ = desc.trigger;
    collider.shapeTaken(desc.shape);
    // colliderRemoved finds entries by binary search on the id, so this list has to stay in rising
    // id order; appending does that as long as each new id is above the earlier ones.
    colliders_.push_back(&collider);
    collider.inWorld_ = true;
    // A Rigidbody enabled before its collider waits for it.
    if (auto* body = collider.object().getComponent<Rigidbody>();
        body && !body->collider_ && body->isActiveAndEnabled()) {
        bindBody(*body);
    }
}

void PhysicsSystem::colliderDisabled(Collider& collider) {
    if (collider.id_ == kNoCollider) {
        return;
    }
    // When the object is on its way out, the collider leaves the world at once instead of being
    // switched off. A later colliderRemoved then finds no id and returns.
    if (removalUnderway(collider.object())) {
        colliderRemoved(collider);
        return;
    }
    // The id, the shape and the link to a body all survive, ready for the next enabling.
    world_.setEnabled(collider.id_, false);
    collider.inWorld_ = false;
}

void PhysicsSystem::colliderRemoved(Collider& collider) {
    if (collider.id_ == kNoCollider) {
        return;
    }
    // Both directions of the link are cut. The body stays in bodies_, so the next physicsStep can
    // bind it to another collider of its object.
    if (collider.body_) {
        collider.body_->collider_ = nullptr;
        collider.body_ = nullptr;
    }
    std::vector<TriggerEvent> leaves = world_.removeColliderNow(collider.id_);
    // The search reads id_ from the entries, so it has to come before this collider's id is
    // cleared.
    auto at = std::lower_bound(colliders_.begin(), colliders_.end(), collider.id_,
                               [](const Collider* c, ColliderId id) { return c->id_ < id; });
    if (at != colliders_.end() && *at == &collider)
        colliders_.erase(at);
    // Cleared before any event goes out, so a handler that leads back here for the same collider
    // returns at the top.
    collider.id_ = kNoCollider;
    collider.inWorld_ = false;
    for (const TriggerEvent& leave : leaves) {
        Collider* first = colliderOf(leave.firstUser);
        // The removed collider can be on either side of the pair; this picks the one that remains.
        // Only that one is told, as the removed collider must hear nothing more.
        Collider* other = first == &collider ? colliderOf(leave.secondUser) : first;
        if (!removalUnderway(other->object())) {
            engine().deliverTrigger(Engine::TriggerPhase::Leave, *other, collider);
        }
    }
}

void PhysicsSystem::bodyEnabled(Rigidbody& body) {
    // Enabling a body twice must not list it twice, or each step would handle it twice.
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) {
        bodies_.push_back(&body);
    }
    bindBody(body);
}

void PhysicsSystem::bodyDisabled(Rigidbody& body) {
    std::erase(bodies_, &body);
    if (Collider* collider = body.collider_) {
        // Only the body goes; the collider stays registered in the world.
        world_.detachBody(collider->id_);
        collider->body_ = nullptr;
        body.collider_ = nullptr;
    }
}

void PhysicsSystem::bodyStopped(Rigidbody& body) {
    if (Collider* collider = body.collider_) {
        world_.stop(collider->id_);
        // These copies describe a kinematic body at rest. If the component still says otherwise,
        // the next syncBody sees the difference and sends its own flag and velocity again.
        body.syncedKinematic_ = true;
        body.syncedVelocity_ = {};
    }
}

// Ties the body to the first collider of its object that accepts a body, has an id and is not
// taken. It is tried when either component is enabled and again before each step, so the two may
// arrive in any order.
void PhysicsSystem::bindBody(Rigidbody& body) {
    if (body.collider_) {
        return;
    }
    for (Collider* collider : body.object().getComponents<Collider>()) {
        if (!collider->takesBody() || collider->id_ == kNoCollider || collider->body_) {
            continue;
        }
        world_.attachBody(collider->id_,
                          {body.mass, body.velocity, body.isKinematic, body.useGravity});
        // A refused attach leaves both links null, so the body remains unbound and a later step
        // tries again.
        if (!world_.hasBody(collider->id_)) {
            log::error("physics: the Rigidbody of '" + body.object().path() +
                       "' cannot move its collider (see the error above); its mass must be "
                       "above 0");
            return;
        }
        collider->body_ = &body;
        body.collider_ = collider;
        // The copies match what attachBody was just given, so syncBody sends nothing until a field
        // changes.
        body.syncedMass_ = body.mass;
        body.syncedKinematic_ = body.isKinematic;
        body.syncedGravity_ = body.useGravity;
        body.syncedVelocity_ = body.velocity;
        return;
    }
}

void PhysicsSystem::syncCollider(Collider& collider) {
    ColliderId id = collider.id_;
    if (collider.shapeChanged()) {
        ColliderShape shape = collider.shape();
        std::string problem = collider.problem();
        if (problem.empty()) {
            world_.setShape(id, shape);
        } else {
            log::error("physics: " + describe(collider) + " keeps its old shape: " + problem);
        }
        // Taken even when refused, so a bad value is reported once, not every step.
        collider.shapeTaken(shape);
    }
    // Most colliders (ground, walls, buildings) never move: their pose is only worked out again
    // when their transform or one above it changed.
    if (collider.transform().lastChange() > collider.syncedAt_) {
        Pose pose = poseOf(collider.transform());
        // A newer stamp does not prove a different pose, for instance after a move there and back,
        // so the world hears only of real differences.
        if (!samePose(pose, collider.syncedPose_)) {
            world_.setPose(id, pose);
            collider.syncedPose_ = pose;
        }
        // Updated even when the pose turned out the same, or it would be worked out again at every
        // step.
        collider.syncedAt_ = Transform::now();
    }
    int layer = collider.object().layer();
    if (layer != collider.syncedLayer_) {
        world_.setLayer(id, layer);
        collider.syncedLayer_ = layer;
    }
    if (collider.isTrigger != collider.syncedTrigger_) {
        world_.setTrigger(id, collider.isTrigger);
        collider.syncedTrigger_ = collider.isTrigger;
    }
}

// The body must be bound, as its collider's id is read without a check; physicsStep makes sure of
// that. Each field is sent only when it differs from the value last exchanged with the world.
void PhysicsSystem::syncBody(Rigidbody& body) {
    ColliderId id = body.collider_->id_;
    if (body.mass != body.syncedMass_) {
        world_.setMass(id, body.mass);
        body.syncedMass_ = body.mass;
    }
    if (body.isKinematic != body.syncedKinematic_) {
        world_.setKinematic(id, body.isKinematic);
        body.syncedKinematic_ = body.isKinematic;
    }
    if (body.useGravity != body.syncedGravity_) {
        world_.setUseGravity(id, body.useGravity);
        body.syncedGravity_ = body.useGravity;
    }
    if (!(body.velocity == body.syncedVelocity_)) {
        world_.setVelocity(id, body.velocity);
        body.syncedVelocity_ = body.velocity;
    }
    if (!(body.pendingForce_ == Vec3{})) {
        world_.addForce(id, body.pendingForce_);
        // Emptied once sent, so a force acts in one step only. While the body is unbound or its
        // collider is switched off, the force waits here.
        body.pendingForce_ = {};
    }
}

void PhysicsSystem::syncColliders() {
    for (Collider* collider : colliders_) {
        if (collider->inWorld_) {
            syncCollider(*collider);
        }
    }
}

void PhysicsSystem::readBackBodies() {
    for (Rigidbody* body : bodies_) {
        Collider* collider = body->collider_;
        if (!collider || !collider->inWorld_) {
            continue;
        }
        ColliderId id = collider->id_;
        // Velocity is read back for kinematic bodies too, but their pose is not: code moves those
        // through the transform, and writing it here would work against that.
        body->velocity = world_.velocity(id);
        body->syncedVelocity_ = body->velocity;
        if (world_.isKinematic(id)) {
            continue;
        }
        Pose pose = world_.pose(id);
        Transform& transform = collider->transform();
        transform.setPositionAndRotation(pose.position, pose.rotation);
        // What the transform gives back, so the next sync sees no move by code.
        collider->syncedPose_ = poseOf(transform);
        collider->syncedAt_ = Transform::now();
    }
}

void PhysicsSystem::physicsStep(float dt) {
    // Colliders go first so that bodies start the step from the poses code has given them. Reading
    // back must follow the step directly, before anything compares transforms with the synced
    // copies.
    syncColliders();
    for (Rigidbody* body : bodies_) {
        if (!body->collider_) {
            bindBody(*body);
        }
        // Changes to a body whose collider is switched off are not lost: its fields still differ
        // from the synced copies once the collider is back.
        if (body->collider_ && body->collider_->inWorld_) {
            syncBody(*body);
        }
    }
    world_.step(dt);
    readBackBodies();
}

void PhysicsSystem::afterPhysicsStep() {
    // A copy: handlers may switch colliders off while the events are delivered.
    std::vector<TriggerEvent> events = world_.triggerEvents();
    for (const TriggerEvent& event : events) {
        Collider* first = colliderOf(event.firstUser);
        Collider* second = colliderOf(event.secondUser);
        Engine::TriggerPhase phase = enginePhase(event.phase);
        // Each event is told twice, once to each side with the other as its partner.
        engine().deliverTrigger(phase, *first, *second);
        engine().deliverTrigger(phase, *second, *first);
    }
}

int PhysicsSystem::moveCharacter(CharacterController& character, Vec3 motion) {
    // Brings the world up to date with the transform first, or the motor would start from where
    // the last sync left the capsule.
    syncCollider(character);
    CharacterSettings settings;
    settings.stepOffset = character.stepOffset;
    settings.skinWidth = character.skinWidth;
    settings.slopeLimit = character.slopeLimit;
    // The motor lives for this one move, so changed controller fields count from the next call;
    // what it touched survives only in the returned flags.
    CharacterMotor motor(world_, character.id_, settings);
    Vec3 before = world_.pose(character.id_).position;
    int flags = motor.move(motion);
    Vec3 moved = world_.pose(character.id_).position - before;
    Transform& transform = character.transform();
    // The distance travelled is added rather than the world's pose copied: a capsule stopped by a
    // wall after 0.3 of a 1.0 move shifts the transform by 0.3.
    transform.setPosition(transform.position() + moved);
    // Recorded as already synced, so the next sync does not take this move for one made by code.
    character.syncedPose_ = poseOf(transform);
    character.syncedAt_ = Transform::now();
    return flags;
}

}  // namespace platform
