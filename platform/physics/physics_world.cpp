#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <string>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider_record.h"
#include "platform/physics/pair_filter.h"
#include "platform/physics/physics_queries.h"
#include "platform/physics/trigger_overlaps.h"
#include "platform/physics/trigger_tracker.h"

namespace platform {
namespace {

bool isMesh(const ColliderShape& shape) {
    return std::holds_alternative<MeshShape>(shape);
}

// A unit walks about a tenth of this in a step, so its box in the tree is renewed every few
// steps rather than every one.
constexpr btScalar kHeldRoom = 0.3f;

// The bounds match layerBit, which shifts a 32-bit one by the layer: 0 to 31 are defined, while 32
// or -1 are not.
bool validLayer(int layer) {
    return layer >= 0 && layer < kLayerCount;
}

// Bullet works out every object's bounds again at each collision pass. Ours only move by
// PhysicsWorld::State::place(), which updates the bounds of what it moves, or by the solver:
// so only bodies the solver moves need it, and walls, ground and units moved by code do not.
class BoundsOnceWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            // Anything skipped here keeps its old bounds in the broadphase, so setting a static or
            // kinematic transform without updateSingleAabb would leave pairs and queries looking
            // in the old place.
            if (!object->isStaticOrKinematicObject() && object->isActive())
                updateSingleAabb(object);
        }
    }
};

}  // namespace

// Members are declared so that the Bullet world goes first on destruction, while the objects,
// dispatcher and broadphase it still points at are alive.
struct PhysicsWorld::State {
    btDefaultCollisionConfiguration configuration;
    PairFilter filter;
    PairDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unordered_map<ColliderId, std::unique_ptr<ColliderRecord>> colliders;
    BoundsOnceWorld world{&dispatcher, &broadphase, &solver, &configuration};
    TriggerTracker tracker;
    // Starts at 1 because 0 is kNoCollider, and only goes up, so an id kept after removal never
    // names a newer collider.
    ColliderId nextId = 1;
    // Changed only by insert and withdraw; step uses it to decide whether a second collision pass
    // is needed.
    int dynamicBodiesInWorld = 0;
    Vec3 gravity{0, kGravity, 0};

    State() {
        // Thousands of units move by code every step; finding their pairs in one pass of the
        // tree against itself costs far less than a search of the tree for each move.
        broadphase.m_deferedcollide = true;
        // The cache keeps only this pointer, so the filter has to outlive the broadphase, which
        // its earlier declaration ensures.
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(bullet::toBt(gravity));
    }

    // Takes objects out while their records, the dispatcher and the broadphase all exist, since
    // removal makes Bullet clean up the pairs and contacts that refer to them.
    ~State() {
        for (auto& [id, record] : colliders) {
            withdraw(*record);
        }
    }

    // The action is a verb phrase completing the log line: find(7, "move") on an unknown id logs
    // "cannot move collider 7". The returned record stays owned by the map and dies with
    // removeCollider.
    ColliderRecord* find(ColliderId id, const char* action) const {
        auto found = colliders.find(id);
        if (found == colliders.end()) {
            log::error("physics: cannot " + std::string(action) + " collider " +
                       std::to_string(id) +
                       ": no such collider (removed or never added); keep the id "
                       "returned by addCollider and stop using it after removeCollider");
            return nullptr;
        }
        return found->second.get();
    }

    // Only the missing-body case is logged here, because find has already reported an unknown id.
    ColliderRecord* findBody(ColliderId id, const char* action) const {
        ColliderRecord* record = find(id, action);
        if (record && !record->hasBody) {
            log::error("physics: cannot " + std::string(action) + " collider " +
                       std::to_string(id) + ": it has no body; call attachBody first");
            return nullptr;
        }
        return record;
    }

    // Bullet's origin sits at the shape's centre, not at the pose's position. The centre is turned
    // with the pose but not scaled here, so it must come from built, which was made for the
    // current scale. pose() does the reverse.
    btTransform objectTransform(const ColliderRecord& record) const {
        const Pose& pose = record.pose;
        return bullet::transform(pose.position + pose.rotation.normalized() * record.built.centre,
                                 pose.rotation);
    }

    void place(ColliderRecord& record) {
        record.moved = true;
        btRigidBody& object = *record.object;
        object.setWorldTransform(objectTransform(record));
        // A kinematic body's velocity comes from the gap between its last and new transform,
        // so only the others jump without leaving a trace.
        if (!(record.hasBody && record.kinematic)) {
            object.setInterpolationWorldTransform(object.getWorldTransform());
        }
        if (record.inWorld) {
            updateBounds(record);
        }
    }

    // Bodies the solver moves get their bounds from Bullet each step; the rest are given a box
    // wider than they are, and the tree is only touched when one leaves it. Pairs found from
    // the wider box are only candidates: contacts and ray hits still test the shapes.
    void updateBounds(ColliderRecord& record) {
        btRigidBody& object = *record.object;
        if (record.dynamic()) {
            record.held = false;
            world.updateSingleAabb(&object);
            return;
        }
        btVector3 lo, hi;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
        const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                                  gContactBreakingThreshold);
        lo -= threshold;
        hi += threshold;
        if (record.held && record.heldMin.x() <= lo.x() && record.heldMin.y() <= lo.y() &&
            record.heldMin.z() <= lo.z() && hi.x() <= record.heldMax.x() &&
            hi.y() <= record.heldMax.y() && hi.z() <= record.heldMax.z()) {
            return;
        }
        const btVector3 room(kHeldRoom, kHeldRoom, kHeldRoom);
        record.heldMin = lo - room;
        record.heldMax = hi + room;
        record.held = true;
        broadphase.setAabb(object.getBroadphaseHandle(), record.heldMin, record.heldMax,
                           &dispatcher);
    }

    // Flags, mass and gravity that follow from the record; only while out of the Bullet world,
    // since Bullet sorts objects into static and moving when they are added.
    void applyKind(ColliderRecord& record) {
        btRigidBody& object = *record.object;
        // Clears both bits first, so that a collider that stops being a trigger or kinematic loses
        // the old flag.
        int flags = object.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                   btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (record.trigger) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        if (record.hasBody && record.kinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        }
        object.setCollisionFlags(flags);
        // Bullet reads mass 0 as immovable, and setMassProps sets or clears the static flag to
        // match. It must run after setCollisionFlags, which would otherwise write back the static
        // bit read earlier.
        if (record.dynamic()) {
            btVector3 inertia(0, 0, 0);
            record.built.shape->calculateLocalInertia(record.mass, inertia);
            object.setMassProps(record.mass, inertia);
        } else {
            object.setMassProps(0, btVector3(0, 0, 0));
        }
        object.updateInertiaTensor();
        // Bullet turns the acceleration into a force using the current mass, so this follows
        // setMassProps: mass 2 under an acceleration of 10 gives a force of 20. The flag keeps
        // Bullet from applying the world's gravity by itself when the body is added or the world's
        // gravity changes.
        if (record.dynamic() && record.useGravity) {
            object.setFlags(object.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            object.setGravity(bullet::toBt(gravity));
        } else {
            object.setFlags(object.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            object.setGravity(btVector3(0, 0, 0));
        }
    }

    void insert(ColliderRecord& record) {
        if (record.inWorld || !record.enabled) {
            return;
        }
        applyKind(record);
        world.addRigidBody(record.object.get());
        record.inWorld = true;
        record.held = false;
        updateBounds(record);
        record.moved = true;
        if (record.dynamic()) {
            ++dynamicBodiesInWorld;
        }
    }

    // Safe to repeat, as an object already out is left alone. dynamic() must give the same answer
    // as at the matching insert or the count drifts, which is why reclassify withdraws before it
    // changes the record.
    void withdraw(ColliderRecord& record) {
        if (!record.inWorld) {
            return;
        }
        world.removeRigidBody(record.object.get());
        record.inWorld = false;
        if (record.dynamic()) {
            --dynamicBodiesInWorld;
        }
    }

    // Runs a change that alters how Bullet classifies the object (trigger, body, kinematic,
    // shape): out of the world, change, back in, so its pairs are made afresh.
    template <typename Change>
    void reclassify(ColliderRecord& record, Change change) {
        // Remembered because withdraw clears inWorld; a collider that was out stays out and picks
        // up the change when it is next inserted.
        bool was = record.inWorld;
        withdraw(record);
        change();
        if (was) {
            insert(record);
        }
    }

    // Builds the new shape before touching the record, so a failure returns false with shape,
    // scale and world membership unchanged.
    bool rebuild(ColliderRecord& record, const ColliderShape& shape, Vec3 scale,
                 const char* action) {
        std::string error;
        BuiltShape built = buildShape(shape, scale, error);
        if (!built.shape) {
            log::error("physics: cannot " + std::string(action) + " collider " +
                       std::to_string(record.id) + ": " + error + "; it keeps its old shape");
            return false;
        }
        reclassify(record, [&] {
            // The object must point at the new shape before the next line replaces built, which
            // frees the old one. Moving built does not change the shape's address, so the pointer
            // stays good.
            record.object->setCollisionShape(built.shape.get());
            record.built = std::move(built);
            record.shape = shape;
            record.pose.scale = scale;
            // Needed even when the position is unchanged, because the new shape may have another
            // centre and the object's origin follows it.
            place(record);
        });
        return true;
    }
};

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<State>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// Checks the layer and builds the shape before an id is taken, so a refused collider returns
// kNoCollider and leaves no trace in the world.
ColliderId PhysicsWorld::addCollider(const ColliderDesc& desc) {
    if (!validLayer(desc.layer)) {
        log::error("physics: cannot add a collider on layer " + std::to_string(desc.layer) +
                   ": layers run from 0 to 31");
        return kNoCollider;
    }
    std::string error;
    BuiltShape built = buildShape(desc.shape, desc.pose.scale, error);
    if (!built.shape) {
        log::error("physics: cannot add collider: " + error);
        return kNoCollider;
    }
    auto record = std::make_unique<ColliderRecord>();
    record->id = state_->nextId++;
    record->shape = desc.shape;
    record->pose = desc.pose;
    record->layer = desc.layer;
    record->trigger = desc.trigger;
    record->enabled = desc.enabled;
    record->userValue = desc.userValue;
    record->built = std::move(built);
    // Mass 0 and no motion state make a plain static object; place supplies the transform, and
    // applyKind sets the real flags when it is inserted.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, record->built.shape.get());
    record->object = std::make_unique<btRigidBody>(info);
    // The record lives on the heap, so this pointer stays valid when the unique_ptr moves into the
    // map below. step uses the link to get from a Bullet object back to its record.
    record->object->setUserPointer(record.get());
    // Sleeping bodies would stop reporting trigger overlaps and stop being pushed.
    record->object->forceActivationState(DISABLE_DEACTIVATION);
    // Placed before it is inserted, so Bullet first sees the object where it belongs and not at
    // the origin. A disabled collider is placed too, but insert leaves it out.
    state_->place(*record);
    state_->insert(*record);
    ColliderId id = record->id;
    state_->colliders.emplace(id, std::move(record));
    return id;
}

void PhysicsWorld::removeCollider(ColliderId id) {
    if (ColliderRecord* record = state_->find(id, "remove")) {
        state_->withdraw(*record);
        state_->colliders.erase(id);
    }
}

// removeCollider alone leaves the tracker untouched until the next step. This also makes the
// tracker forget the id at once and hands its events to the caller.
std::vector<TriggerEvent> PhysicsWorld::removeColliderNow(ColliderId id) {
    if (!state_->find(id, "remove")) {
        return {};
    }
    removeCollider(id);
    return state_->tracker.forget(id);
}

// Asks the map directly instead of using find, so testing an old id logs nothing.
bool PhysicsWorld::contains(ColliderId id) const {
    return state_->colliders.count(id) != 0;
}

std::size_t PhysicsWorld::colliderCount() const {
    return state_->colliders.size();
}

void PhysicsWorld::setShape(ColliderId id, const ColliderShape& shape) {
    ColliderRecord* record = state_->find(id, "reshape");
    if (!record) {
        return;
    }
    if (record->hasBody && isMesh(shape)) {
        log::error("physics: cannot give collider " + std::to_string(id) +
                   " a mesh shape while it has a body; meshes are static ground");
        return;
    }
    state_->rebuild(*record, shape, record->pose.scale, "reshape");
}

// Points into the record, so it is valid only until the collider is removed, and a later setShape
// changes what it shows. The shape is the one given by the caller, before scaling.
const ColliderShape* PhysicsWorld::shape(ColliderId id) const {
    ColliderRecord* record = state_->find(id, "read the shape of");
    return record ? &record->shape : nullptr;
}

void PhysicsWorld::setPose(ColliderId id, const Pose& pose) {
    ColliderRecord* record = state_->find(id, "move");
    if (!record) {
        return;
    }
    Vec3 scale = record->pose.scale;
    // Stored before the rebuild, because rebuild calls place, which reads them.
    record->pose.position = pose.position;
    record->pose.rotation = pose.rotation;
    // A successful rebuild has already placed the object. If it fails, the old scale stays, but
    // the new position and rotation still take effect through the place call below.
    if (!(pose.scale == scale) && state_->rebuild(*record, record->shape, pose.scale, "rescale")) {
        return;
    }
    state_->place(*record);
}

Pose PhysicsWorld::pose(ColliderId id) const {
    ColliderRecord* record = state_->find(id, "read the pose of");
    if (!record) {
        return {};
    }
    // The solver moves dynamic bodies without writing to record.pose, so their pose comes from
    // Bullet. Undoing the centre offset, an unrotated body with its origin at (5, 3, 0) and centre
    // (0, 1, 0) is at position (5, 2, 0).
    if (record->dynamic()) {
        const btTransform& transform = record->object->getWorldTransform();
        Quat rotation = bullet::fromBt(transform.getRotation());
        return {bullet::fromBt(transform.getOrigin()) - rotation * record->built.centre, rotation,
                record->pose.scale};
    }
    return record->pose;
}

Vec3 PhysicsWorld::worldCentre(ColliderId id) const {
    ColliderRecord* record = state_->find(id, "read the centre of");
    return record ? bullet::fromBt(record->object->getWorldTransform().getOrigin()) : Vec3{};
}

void PhysicsWorld::setEnabled(ColliderId id, bool enabled) {
    ColliderRecord* record = state_->find(id, "switch");
    if (!record || record->enabled == enabled) {
        return;
    }
    // Set before insert, which refuses a disabled record.
    record->enabled = enabled;
    if (enabled) {
        state_->insert(*record);
    } else {
        state_->withdraw(*record);
    }
}

bool PhysicsWorld::enabled(ColliderId id) const {
    ColliderRecord* record = state_->find(id, "read the switch of");
    return record && record->enabled;
}

void PhysicsWorld::setLayer(ColliderId id, int layer) {
    ColliderRecord* record = state_->find(id, "set the layer of");
    if (!record) {
        return;
    }
    if (!validLayer(layer)) {
        log::error("physics: cannot put collider " + std::to_string(id) + " on layer " +
                   std::to_string(layer) + ": layers run from 0 to 31; it stays on " +
                   std::to_string(record->layer));
        return;
    }
    // Only the record changes: insert gives Bullet no layer or mask, so the object need not be
    // added again.
    record->layer = layer;
}

int PhysicsWorld::layer(ColliderId id) const {
    ColliderRecord* record = state_->find(id, "read the layer of");
    return record ? record->layer : 0;
}

void PhysicsWorld::setTrigger(ColliderId id, bool trigger) {
    ColliderRecord* record = state_->find(id, "set the trigger flag of");
    if (record && record->trigger != trigger) {
        state_->reclassify(*record, [&] { record->trigger = trigger; });
    }
}

bool PhysicsWorld::isTrigger(ColliderId id) const {
    ColliderRecord* record = state_->find(id, "read the trigger flag of");
    return record && record->trigger;
}

void PhysicsWorld::setUserValue(ColliderId id, std::uint64_t value) {
    if (ColliderRecord* record = state_->find(id, "set the user value of")) {
        record->userValue = value;
    }
}

std::uint64_t PhysicsWorld::userValue(ColliderId id) const {
    ColliderRecord* record = state_->find(id, "read the user value of");
    return record ? record->userValue : 0;
}

// Calling this on a collider that already has a body replaces its settings and velocity and stops
// its spin.
void PhysicsWorld::attachBody(ColliderId id, const BodyDesc& body) {
    ColliderRecord* record = state_->find(id, "attach a body to");
    if (!record) {
        return;
    }
    if (isMesh(record->shape)) {
        log::error("physics: cannot attach a body to mesh collider " + std::to_string(id) +
                   ": meshes are static ground; use a box, capsule or sphere");
        return;
    }
    // Written as a negation so that NaN, for which every comparison is false, is refused along
    // with zero and negative masses.
    if (!(body.mass > 0)) {
        log::error("physics: cannot attach a body of mass " + std::to_string(body.mass) +
                   " to collider " + std::to_string(id) + ": mass must be above 0");
        return;
    }
    state_->reclassify(*record, [&] {
        record->hasBody = true;
        record->mass = body.mass;
        record->kinematic = body.kinematic;
        record->useGravity = body.useGravity;
        record->object->setLinearVelocity(bullet::toBt(body.velocity));
        record->object->setAngularVelocity(btVector3(0, 0, 0));
        // Closes any gap between the last and current transform, so a kinematic body does not
        // start with a velocity from moves made before it had a body.
        record->object->setInterpolationWorldTransform(record->object->getWorldTransform());
    });
}

void PhysicsWorld::detachBody(ColliderId id) {
    ColliderRecord* record = state_->findBody(id, "detach the body of");
    if (!record) {
        return;
    }
    // The collider stays where the body left it.
    record->pose = pose(id);
    // place runs after hasBody is cleared, so the object is treated as static and its
    // interpolation transform jumps with it.
    state_->reclassify(*record, [&] {
        record->hasBody = false;
        record->object->setLinearVelocity(btVector3(0, 0, 0));
        record->object->setAngularVelocity(btVector3(0, 0, 0));
        state_->place(*record);
    });
}

bool PhysicsWorld::hasBody(ColliderId id) const {
    ColliderRecord* record = state_->find(id, "read the body of");
    return record && record->hasBody;
}

void PhysicsWorld::setMass(ColliderId id, float mass) {
    ColliderRecord* record = state_->findBody(id, "set the mass of");
    if (!record) {
        return;
    }
    if (!(mass > 0)) {
        log::error("physics: cannot set the mass of collider " + std::to_string(id) + " to " +
                   std::to_string(mass) + ": mass must be above 0; it keeps " +
                   std::to_string(record->mass));
        return;
    }
    record->mass = mass;
    // Inertia depends on mass, so both are set together. For a kinematic body the mass is only
    // stored, and applyKind uses it once the body becomes dynamic.
    if (record->dynamic()) {
        btVector3 inertia(0, 0, 0);
        record->built.shape->calculateLocalInertia(mass, inertia);
        record->object->setMassProps(mass, inertia);
        record->object->updateInertiaTensor();
    }
}

float PhysicsWorld::mass(ColliderId id) const {
    ColliderRecord* record = state_->findBody(id, "read the mass of");
    return record ? record->mass : 0;
}

void PhysicsWorld::setVelocity(ColliderId id, Vec3 velocity) {
    if (ColliderRecord* record = state_->findBody(id, "set the velocity of")) {
        record->object->setLinearVelocity(bullet::toBt(velocity));
    }
}

Vec3 PhysicsWorld::velocity(ColliderId id) const {
    ColliderRecord* record = state_->findBody(id, "read the velocity of");
    return record ? bullet::fromBt(record->object->getLinearVelocity()) : Vec3{};
}

void PhysicsWorld::setKinematic(ColliderId id, bool kinematic) {
    ColliderRecord* record = state_->findBody(id, "set the kinematic flag of");
    if (!record || record->kinematic == kinematic) {
        return;
    }
    // Read before the flag flips: once kinematic, pose() returns record.pose, which would
    // otherwise still hold the place last set by code.
    record->pose = pose(id);
    state_->reclassify(*record, [&] {
        record->kinematic = kinematic;
        record->object->setInterpolationWorldTransform(record->object->getWorldTransform());
    });
}

bool PhysicsWorld::isKinematic(ColliderId id) const {
    ColliderRecord* record = state_->findBody(id, "read the kinematic flag of");
    return record && record->kinematic;
}

void PhysicsWorld::setUseGravity(ColliderId id, bool useGravity) {
    ColliderRecord* record = state_->findBody(id, "set gravity use of");
    if (record && record->useGravity != useGravity) {
        // Goes through reclassify because applyKind, which turns gravity on or off for the object,
        // runs only on insertion.
        state_->reclassify(*record, [&] { record->useGravity = useGravity; });
    }
}

bool PhysicsWorld::usesGravity(ColliderId id) const {
    ColliderRecord* record = state_->findBody(id, "read gravity use of");
    return record && record->useGravity;
}

void PhysicsWorld::addForce(ColliderId id, Vec3 force) {
    ColliderRecord* record = state_->findBody(id, "push");
    // Static and kinematic bodies ignore the force without an error. For a dynamic body of mass 2,
    // a force of 10 over a step of 0.02 adds 0.1 to the velocity.
    if (record && record->dynamic()) {
        // Bullet adds the accumulated force into the velocity over one step and then clears it.
        record->object->applyCentralForce(bullet::toBt(force));
    }
}

// Leaves the body attached but kinematic, so the solver no longer moves it. Clearing forces and
// velocities means that setKinematic(id, false) later starts it from rest.
void PhysicsWorld::stop(ColliderId id) {
    ColliderRecord* record = state_->findBody(id, "stop");
    if (!record) {
        return;
    }
    setKinematic(id, true);
    record->object->clearForces();
    record->object->setLinearVelocity(btVector3(0, 0, 0));
    record->object->setAngularVelocity(btVector3(0, 0, 0));
}

void PhysicsWorld::setGravity(Vec3 gravity) {
    // Kept here as well as in Bullet, since applyKind reads it for bodies added later, including
    // those disabled now.
    state_->gravity = gravity;
    state_->world.setGravity(bullet::toBt(gravity));
}

Vec3 PhysicsWorld::gravity() const {
    return state_->gravity;
}

void PhysicsWorld::step(float dt) {
    State& s = *state_;
    // With a substep limit of 0 Bullet takes a single step of exactly dt and carries no remainder
    // over, so the caller decides the step length.
    s.world.stepSimulation(dt, 0, dt);
    // Bullet finds contacts before it moves the bodies; when bodies moved, look again so the
    // trigger pairs describe where everything is now.
    if (s.dynamicBodiesInWorld > 0) {
        // Switched on for this extra pass alone; left on, it would also affect the next step's
        // main pass, whose contacts the solver relies on.
        s.dispatcher.triggersOnly = true;
        s.world.performDiscreteCollisionDetection();
        s.dispatcher.triggersOnly = false;
    }
    s.tracker.update(collectTriggerOverlaps(s.dispatcher));
    // Cleared after both passes, so moved covers everything placed or inserted since the last step
    // for the whole of this one. Objects outside the world are not visited, but insert sets their
    // flag anyway.
    const btCollisionObjectArray& objects = s.world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        recordOf(objects[i])->moved = false;
    }
}

// The list belongs to the tracker, which step updates, so copy events that must be kept beyond the
// next step.
const std::vector<TriggerEvent>& PhysicsWorld::triggerEvents() const {
    return state_->tracker.events();
}

// Searches the Bullet world, so disabled colliders, which are withdrawn from it, cannot be hit,
// while one moved by setPose is found in its new place without waiting for a step.
std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray) const {
    return raycastClosest(state_->world, ray);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Ray& ray) const {
    return raycastEvery(state_->world, ray);
}

std::optional<SweepHit> PhysicsWorld::sweepCapsule(const CapsuleSweep& sweep) const {
    return sweepCapsuleClosest(state_->world, sweep);
}

}  // namespace platform
