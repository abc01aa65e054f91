/*
 * Keeps a Bullet world in step with body records that sit in reusable slots and are named by index
 * plus generation. A static body is a pose with one collision object per shape, while a kinematic
 * or dynamic one is a single btRigidBody whose shape is rebuilt when its shape list changes.
 * Public calls look up the record, edit it, then push the change to Bullet through the Impl
 * helpers, with trigger flags updated before filtering because the pair filter reads them. step()
 * clears old events, prepares joints, runs one Bullet step, then gathers contacts and broken
 * joints.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/world_impl.h"

namespace eng {

using namespace physics_detail;

namespace {

// Below these speeds for two seconds a body falls asleep (Bullet's defaults are far higher).
constexpr float kSleepLinearSpeed = 0.05f;
constexpr float kSleepAngularSpeed = 0.05f;

// Bullet scales velocity by (1 - damping)^dt, so this conversion makes it decay as exp(-drag * dt)
// whatever the step length. A drag of 1 gives damping 0.632, leaving about 37% of the speed after
// one second. Negative drag counts as zero.
float dampingFromDrag(float drag) {
    return 1.0f - std::exp(-std::max(drag, 0.0f));
}

// The absolute value is needed because q and -q are the same rotation, so w may be near -1.
// Rotations below roughly 0.05 degrees also pass, which lets callers skip the offset maths for
// them.
bool isIdentity(const btTransform& t) {
    return t.getOrigin().fuzzyZero() && std::fabs(t.getRotation().w()) >= 1.0f - 1e-7f;
}

} // namespace

// --- filtering ---------------------------------------------------------------------------------

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    // Both directions must agree: each proxy's group has to appear in the other's mask, so one
    // side alone can veto the pair.
    if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask)) return false;
    if (!(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask)) return false;
    const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    // The user index is the body's slot in impl->bodies, set when the Bullet object is created.
    // The shapes of one static body share it, so the equality test below keeps them from pairing
    // with each other.
    const uint32_t index0 = uint32_t(object0->getUserIndex());
    const uint32_t index1 = uint32_t(object1->getUserIndex());
    if (index0 == index1) return false;
    const BodyRecord& body0 = impl->bodies[index0];
    const BodyRecord& body1 = impl->bodies[index1];
    if (!body0.isDynamic() && !body1.isDynamic()) {
        // Static and kinematic bodies only meet through triggers, and two static ones never.
        if (body0.type == BodyType::Static && body1.type == BodyType::Static) return false;
        // A moving body with several shapes has user index 2 set to -1 and still responds to
        // contact when only some of its shapes are triggers. Its Bullet flag therefore can't
        // reveal them, and anyTrigger is consulted instead.
        auto hasTrigger = [](const btCollisionObject& object, const BodyRecord& body) {
            return !object.hasContactResponse() || (object.getUserIndex2() < 0 && body.anyTrigger);
        };
        if (!hasTrigger(*object0, body0) && !hasTrigger(*object1, body1)) return false;
    }
    return !impl->ignores(index0, index1);
}

// --- Impl --------------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(const PhysicsSettings& settings) {
    pairFilter.impl = this;
    world = std::make_unique<SteppedWorld>(&dispatcher, &broadphase, &solver, &configuration, this);
    // Bullet keeps only a raw pointer to the filter, and the filter reads bodies through its impl
    // pointer, which is why that pointer is set before anything can enter the world.
    world->getPairCache()->setOverlapFilterCallback(&pairFilter);
    world->setGravity(toBt(settings.gravity));
    world->getSolverInfo().m_numIterations = std::max(settings.solverIterations, 1);
    // Only awake objects get their bounds refreshed each step; we refresh moved ones by hand.
    world->setForceUpdateAllAabbs(false);
    std::fill(std::begin(layerMasks), std::end(layerMasks), kAllLayers);
    queryObject.setCollisionShape(&querySphere);
}

// Teardown runs from dependents to dependencies: constraints refer to rigid bodies, bodies refer
// to shapes, and both must leave the world while it still exists. Shapes are released only after
// the collision objects pointing at them are gone.
PhysicsWorld::Impl::~Impl() {
    for (auto& joint : joints) {
        if (joint.inWorld) world->removeConstraint(joint.constraint.get());
        joint.constraint.reset();
    }
    for (auto& body : bodies) {
        if (!body.alive) continue;
        removeFromWorld(body);
        body.rigid.reset();
        body.compound.reset();
        for (auto& shape : body.shapes) {
            shape.object.reset();
            releaseShape(shape.built, meshes);
        }
    }
    bodies.clear();
    world.reset();
}

// Does nothing for a disabled body or one already inside, so callers may call it freely. Group and
// mask are computed at this moment; later layer or trigger changes have to go through
// refreshFiltering.
void PhysicsWorld::Impl::addToWorld(BodyRecord& body) {
    if (!body.enabled || body.inWorld) return;
    if (body.isMoving()) {
        world->addRigidBody(body.rigid.get(), groupOf(body), maskOf(body));
        if (!body.useGravity) body.rigid->setGravity(btVector3(0, 0, 0));
    } else {
        for (auto& shape : body.shapes)
            world->addCollisionObject(shape.object.get(), groupOf(body), maskOf(body));
    }
    // Set even for a static body without shapes. addShape relies on it to decide whether a new
    // shape's object must join the world at once.
    body.inWorld = true;
}

// The branch depends on the body's current type and shape list, so take the body out before
// changing either. Otherwise Bullet could keep a pointer to an object about to be destroyed.
void PhysicsWorld::Impl::removeFromWorld(BodyRecord& body) {
    if (!body.inWorld) return;
    if (body.isMoving()) {
        world->removeRigidBody(body.rigid.get());
    } else {
        for (auto& shape : body.shapes)
            world->removeCollisionObject(shape.object.get());
    }
    body.inWorld = false;
}

void PhysicsWorld::Impl::refreshFiltering(BodyRecord& body) {
    if (!body.inWorld) return;
    // Recreating the proxy drops its pairs and asks the filter again for every overlap.
    auto refresh = [&](btCollisionObject& object) {
        btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        if (!proxy) return;
        // Bullet creates the replacement proxy from the group and mask stored in the old one, so
        // both are written before the refresh.
        proxy->m_collisionFilterGroup = groupOf(body);
        proxy->m_collisionFilterMask = maskOf(body);
        world->refreshBroadphaseProxy(&object);
    };
    if (body.isMoving()) {
        refresh(*body.rigid);
    } else {
        for (auto& shape : body.shapes)
            refresh(*shape.object);
    }
}

void PhysicsWorld::Impl::refreshAllFiltering() {
    for (auto& body : bodies)
        if (body.alive) refreshFiltering(body);
}

// Caches the trigger state of the shapes and mirrors it into Bullet's no-response flags. It must
// run after any change to the shape list or a trigger setting, and before refreshFiltering.
void PhysicsWorld::Impl::updateTriggerFlags(BodyRecord& body) {
    body.anyTrigger = body.trigger;
    // Without shapes allTrigger stays false, since the loop would otherwise leave it true for an
    // empty body.
    body.allTrigger = !body.shapes.empty();
    for (size_t i = 0; i < body.shapes.size(); ++i) {
        bool trigger = body.shapeIsTrigger(i);
        body.anyTrigger = body.anyTrigger || trigger;
        body.allTrigger = body.allTrigger && trigger;
        if (auto* object = body.shapes[i].object.get()) {
            int flags = object->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
            object->setCollisionFlags(trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE : flags);
        }
    }
    // One rigid body has one response flag for its whole compound, so it is set only when all
    // shapes are triggers. With one solid and one trigger shape, anyTrigger is true, allTrigger is
    // false and the body keeps responding.
    if (body.rigid) {
        int flags = body.rigid->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body.rigid->setCollisionFlags(body.allTrigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                                      : flags);
    }
}

// Pushes mass, inertia, axis locks, gravity and continuous collision from the record to Bullet. It
// works from the record alone and can be repeated after any of them changes. Precondition: the
// body has a rigid, so it is never called for static ones.
void PhysicsWorld::Impl::updateMassProperties(BodyRecord& body) {
    btRigidBody& rigid = *body.rigid;
    int flags = rigid.getCollisionFlags();
    if (body.isDynamic()) {
        btVector3 inertia(0, 0, 0);
        if (body.shapes.empty()) {
            // A solid ball has inertia 0.4 * m * r^2, here 0.4 * 0.25 = 0.1 per kilogram, so a 3
            // kg body gets 0.3 on each axis. Zero would make Bullet treat the body as impossible
            // to turn.
            inertia.setValue(0.1f, 0.1f, 0.1f); // a 0.5 m ball's, per kilogram
            inertia *= body.mass;
        } else {
            rigid.getCollisionShape()->calculateLocalInertia(body.mass, inertia);
        }
        rigid.setMassProps(body.mass, inertia);
        rigid.setCollisionFlags(rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // A body that was kinematic carries DISABLE_DEACTIVATION, which would keep it from ever
        // sleeping. Plain setActivationState can't leave that state, hence the forced call; a body
        // in another state, such as asleep, keeps it.
        if (rigid.getActivationState() == DISABLE_DEACTIVATION) rigid.forceActivationState(ACTIVE_TAG);
    } else {
        rigid.setMassProps(0.0f, btVector3(0, 0, 0));
        rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet derives a kinematic body's velocity only while it isn't sleeping, so deactivation
        // is turned off for as long as it stays kinematic.
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    }
    (void)flags;
    rigid.setLinearFactor(body.linearFactor);
    rigid.setAngularFactor(body.angularFactor);
    rigid.updateInertiaTensor();
    // Bullet stores gravity as a force scaled by the current mass, so this follows setMassProps.
    // The flag matters as well: without it Bullet would put the world's gravity back when the body
    // is re-added or the world's gravity changes.
    if (body.useGravity) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(world->getGravity());
    } else {
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }
    if (body.continuous && body.isDynamic()) {
        btVector3 centre;
        btScalar radius = 0.5f;
        rigid.getCollisionShape()->getBoundingSphere(centre, radius);
        // The sweep starts once a step moves the body farther than half its bounding radius. With
        // a radius of 1 m, moving more than 0.5 m in a step triggers a sweep with a 0.5 m sphere.
        // A threshold of zero turns it off.
        rigid.setCcdMotionThreshold(0.5f * radius);
        rigid.setCcdSweptSphereRadius(0.5f * radius);
    } else {
        rigid.setCcdMotionThreshold(0.0f);
    }
}

// Gives the rigid body a shape matching body.shapes: the empty shape for none, the shape itself
// for one, a compound for more. The body's pose is unchanged for callers, although the rigid
// body's own origin may move.
void PhysicsWorld::Impl::rebuildMovingShape(BodyRecord& body) {
    btRigidBody& rigid = *body.rigid;
    // Must be read before body.offset is replaced, because bodyPose undoes the old offset.
    const btTransform pose = bodyPose(body);
    const bool wasInWorld = body.inWorld;
    // Re-adding drops the pairs and their collision algorithms, which belong to the old shape.
    removeFromWorld(body);

    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = &emptyShape;
    btTransform offset = btTransform::getIdentity();
    // A lone shape is used without a compound, so its local transform moves into the offset and
    // the rigid body's origin sits at the shape. A body at (5,0,0) with a shape at local (0,1,0)
    // has its rigid at (5,1,0), and bodyPose returns (5,0,0).
    if (body.shapes.size() == 1) {
        shape = body.shapes[0].built.shape;
        offset = body.shapes[0].local;
    } else if (body.shapes.size() > 1) {
        compound = std::make_unique<btCompoundShape>(true, int(body.shapes.size()));
        for (auto& s : body.shapes)
            compound->addChildShape(s.local, s.built.shape);
        shape = compound.get();
    }
    // The rigid body switches to the new shape before the next line destroys the old compound, so
    // it never points at a freed one.
    rigid.setCollisionShape(shape);
    body.compound = std::move(compound);
    body.offset = offset;
    body.hasOffset = !isIdentity(offset);
    // Names the shape index for a single shape; -1 says the object stands for several, which the
    // pair filter tests.
    rigid.setUserIndex2(body.shapes.size() > 1 ? -1 : 0);
    if (!body.shapes.empty()) {
        // One rigid body holds one friction and one restitution, so the first shape's values apply
        // to the whole body.
        rigid.setFriction(body.shapes[0].friction);
        rigid.setRestitution(body.shapes[0].restitution);
    }
    // The new pose, trigger flags and mass must be in place before re-adding, because that step
    // creates the proxy and runs the filter.
    rigid.setCenterOfMassTransform(pose * offset);
    updateTriggerFlags(body);
    updateMassProperties(body);
    if (wasInWorld) addToWorld(body);
}

// The bounds are refreshed by hand since Bullet's step updates only awake objects, and these are
// kept asleep.
void PhysicsWorld::Impl::placeStaticShapes(BodyRecord& body) {
    for (auto& shape : body.shapes) {
        shape.object->setWorldTransform(body.pose * shape.local);
        if (body.inWorld) world->updateSingleAabb(shape.object.get());
    }
}

// Inverse of the placement rule rigid = pose * offset. Moving bodies are read from Bullet, which
// changes their transform while stepping; a static body's pose lives in the record.
btTransform PhysicsWorld::Impl::bodyPose(const BodyRecord& body) const {
    if (!body.isMoving()) return body.pose;
    const btTransform& t = body.rigid->getWorldTransform();
    return body.hasOffset ? t * body.offset.inverse() : t;
}

// Merges the world bounds of the body's collision objects. Returns false for a body without shapes
// and then leaves both outputs unset, so check the result before using them.
bool PhysicsWorld::Impl::bodyAabb(const BodyRecord& body, btVector3& aabbMin, btVector3& aabbMax) const {
    bool any = false;
    auto grow = [&](const btCollisionObject& object) {
        btVector3 lo, hi;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
        if (!any) {
            aabbMin = lo;
            aabbMax = hi;
            any = true;
        } else {
            aabbMin.setMin(lo);
            aabbMax.setMax(hi);
        }
    };
    if (body.isMoving()) {
        if (!body.shapes.empty()) grow(*body.rigid);
    } else {
        for (const auto& shape : body.shapes)
            grow(*shape.object);
    }
    return any;
}

namespace {

struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // activate(true) would force kinematic bodies out of their no-sleep state too, so they are
        // filtered out here.
        if (auto* rigid = btRigidBody::upcast(object); rigid && !rigid->isStaticOrKinematicObject())
            rigid->activate(true);
        return true;
    }
};

} // namespace

// The box is grown by kTouchDistance on every side so that bodies resting with a small gap are
// found as well as overlapping ones.
void PhysicsWorld::Impl::wakeBodiesTouching(const btVector3& aabbMin, const btVector3& aabbMax) {
    WakeCallback callback;
    const btVector3 slack(kTouchDistance, kTouchDistance, kTouchDistance);
    broadphase.aabbTest(aabbMin - slack, aabbMax + slack, callback);
}

// Works only while the body is in the world. Call it before removing or moving a body, to wake
// what rests on it, and after placing one, to wake what it now touches.
void PhysicsWorld::Impl::wakeAround(BodyRecord& body) {
    btVector3 lo, hi;
    if (body.inWorld && bodyAabb(body, lo, hi)) wakeBodiesTouching(lo, hi);
}

// --- world -------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(float dt) {
    Impl& w = *impl_;
    // Cleared before dt is checked, so a rejected step reports no events instead of repeating
    // those of the previous one.
    w.events.clear();
    w.breaks.clear();
    // The negated comparison also rejects NaN, for which every ordering test is false. Zero,
    // negative and infinite steps end here as well.
    if (!(dt > 1e-6f) || !std::isfinite(dt)) return;
    w.prepareJointsForStep(dt);
    w.stepping = true;
    // No fixed substep: exactly one internal step of dt, the caller's loop owns the timing.
    w.world->stepSimulation(dt, 0, dt);
    w.stepping = false;
    w.finishContacts();
    w.collectBrokenJoints();
}

// Refers to the world's own list, which the next step() empties; copy events that must last
// longer. The same holds for jointBreaks().
const std::vector<ContactEvent>& PhysicsWorld::contactEvents() const {
    return impl_->events;
}
size_t PhysicsWorld::touchingPairs(std::vector<ContactEvent>& out) const {
    impl_->contacts.touchingEvents(out);
    return out.size();
}

const std::vector<JointBreakEvent>& PhysicsWorld::jointBreaks() const {
    return impl_->breaks;
}

void PhysicsWorld::setGravity(glm::vec3 gravity) {
    impl_->world->setGravity(toBt(gravity));
    // Bullet only updates awake bodies; sleeping ones must not wake to the old gravity.
    for (auto& body : impl_->bodies)
        if (body.alive && body.isDynamic() && body.useGravity) body.rigid->setGravity(toBt(gravity));
}

glm::vec3 PhysicsWorld::gravity() const {
    return toGlm(impl_->world->getGravity());
}

// The world keeps ownership, so the pointer must not outlive this object or be deleted.
btDiscreteDynamicsWorld* PhysicsWorld::bulletWorld() {
    return impl_->world.get();
}

// --- layers ------------------------------------------------------------------------------------

void PhysicsWorld::setLayerCollision(uint32_t layerA, uint32_t layerB, bool collide) {
    if (layerA >= kPhysicsLayerCount || layerB >= kPhysicsLayerCount) return;
    // Leaving early when nothing changes matters because the refresh below recreates the proxies
    // of every body in the world.
    if (layersCollide(layerA, layerB) == collide) return;
    // The matrix is kept symmetric by setting both cells: for layers 2 and 5, bit 5 of row 2 and
    // bit 2 of row 5. layersCollide can then read just one of them.
    auto set = [&](uint32_t row, uint32_t column) {
        if (collide)
            impl_->layerMasks[row] |= 1u << column;
        else
            impl_->layerMasks[row] &= ~(1u << column);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    impl_->refreshAllFiltering();
}

bool PhysicsWorld::layersCollide(uint32_t layerA, uint32_t layerB) const {
    if (layerA >= kPhysicsLayerCount || layerB >= kPhysicsLayerCount) return false;
    return (impl_->layerMasks[layerA] >> layerB) & 1u;
}

uint32_t PhysicsWorld::layerCollisionMask(uint32_t layer) const {
    return layer < kPhysicsLayerCount ? impl_->layerMasks[layer] : 0;
}

void PhysicsWorld::setIgnoreCollision(BodyId a, BodyId b, bool ignore) {
    BodyRecord* bodyA = impl_->find(a);
    BodyRecord* bodyB = impl_->find(b);
    if (!bodyA || !bodyB || a == b) return;
    // The key uses slot indices without generations, so destroyBody must purge a slot's pairs or
    // the next body placed there would inherit them.
    const uint64_t key = pairKey(a.index, b.index);
    bool changed = ignore ? impl_->ignoredPairs.insert(key).second : impl_->ignoredPairs.erase(key) > 0;
    // Refreshing one of the two is enough, since recreating its proxy drops and retests its pairs
    // with everything, the other body included.
    if (changed) impl_->refreshFiltering(*bodyA);
}

bool PhysicsWorld::isIgnoringCollision(BodyId a, BodyId b) const {
    if (!impl_->find(a) || !impl_->find(b)) return false;
    return impl_->ignores(a.index, b.index);
}

// --- bodies ------------------------------------------------------------------------------------

BodyId PhysicsWorld::createBody(const BodyDesc& desc) {
    Impl& w = *impl_;
    uint32_t index;
    if (!w.freeBodies.empty()) {
        // The most recently freed slot is reused first, which makes the generation bump below
        // essential for telling the new body from an old id.
        index = w.freeBodies.back();
        w.freeBodies.pop_back();
    } else {
        index = uint32_t(w.bodies.size());
        w.bodies.emplace_back();
    }
    BodyRecord& body = w.bodies[index];
    // Computed before the record is reset, which would wipe the old count. Wrapping from
    // 0xFFFFFFFF goes to 1 and skips 0.
    const uint32_t generation = body.generation + 1 == 0 ? 1 : body.generation + 1;
    body = BodyRecord{};
    body.generation = generation;
    body.alive = true;
    body.type = desc.type;
    body.trigger = desc.trigger;
    body.continuous = desc.continuous;
    body.layer = std::min(desc.layer, kPhysicsLayerCount - 1);
    body.userId = desc.userId;
    // Bullet takes a mass of zero as static, so dynamic bodies are held at 0.0001 or more. NaN and
    // infinity become 1.
    body.mass = std::isfinite(desc.mass) ? std::max(desc.mass, 1e-4f) : 1.0f;
    body.useGravity = desc.useGravity;
    body.linearDrag = desc.linearDrag;
    body.angularDrag = desc.angularDrag;
    body.pose = toBt(desc.position, desc.rotation);
    ++w.liveBodies;

    if (body.isMoving()) {
        // The body starts massless with the shared empty shape; updateMassProperties supplies the
        // real mass and addShape swaps in a real shape later. No motion state is given, so poses
        // are read straight from the rigid body.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &w.emptyShape, btVector3(0, 0, 0));
        info.m_startWorldTransform = body.pose;
        info.m_linearDamping = dampingFromDrag(desc.linearDrag);
        info.m_angularDamping = dampingFromDrag(desc.angularDrag);
        info.m_linearSleepingThreshold = kSleepLinearSpeed;
        info.m_angularSleepingThreshold = kSleepAngularSpeed;
        body.rigid = std::make_unique<btRigidBody>(info);
        body.rigid->setUserIndex(int(index));
        body.rigid->setUserIndex2(0);
        w.updateTriggerFlags(body);
        w.updateMassProperties(body);
    }
    w.addToWorld(body);
    return body.id(index);
}

// Joints go first because their constraints refer to the rigid body. The slot returns to the free
// list only after everything it owned has been released. An unknown or already destroyed id is
// ignored.
void PhysicsWorld::destroyBody(BodyId id) {
    Impl& w = *impl_;
    BodyRecord* body = w.find(id);
    if (!body) return;
    w.destroyJointsOf(id.index);
    for (auto it = w.ignoredPairs.begin(); it != w.ignoredPairs.end();) {
        // A key packs two slot indices into its high and low 32 bits, and the body may be in
        // either half.
        if (uint32_t(*it >> 32) == id.index || uint32_t(*it) == id.index)
            it = w.ignoredPairs.erase(it);
        else
            ++it;
    }
    // Needs the body's bounds and its presence in the world, so it comes before removal; otherwise
    // bodies resting on it would stay asleep in mid-air.
    w.wakeAround(*body);
    w.removeFromWorld(*body);
    body->rigid.reset();
    body->compound.reset();
    for (auto& shape : body->shapes) {
        shape.object.reset();
        releaseShape(shape.built, w.meshes);
    }
    body->shapes.clear();
    body->character.reset();
    body->alive = false;
    w.freeBodies.push_back(id.index);
    --w.liveBodies;
}

bool PhysicsWorld::isValid(BodyId body) const {
    return impl_->find(body) != nullptr;
}
size_t PhysicsWorld::bodyCount() const {
    return impl_->liveBodies;
}

// An unknown id also yields Static, so use isValid to tell the two apart.
BodyType PhysicsWorld::bodyType(BodyId id) const {
    const BodyRecord* body = impl_->find(id);
    return body ? body->type : BodyType::Static;
}

uint64_t PhysicsWorld::userId(BodyId id) const {
    const BodyRecord* body = impl_->find(id);
    return body ? body->userId : 0;
}

void PhysicsWorld::setKinematic(BodyId id, bool kinematic) {
    BodyRecord* body = impl_->find(id);
    // Only kinematic and dynamic can be swapped: a static body has no rigid body, and one driven
    // by a character must stay as it is.
    if (!body || !body->isMoving() || body->character) return;
    const BodyType type = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    if (body->type == type) return;
    const bool wasInWorld = body->inWorld;
    // Bullet sorts bodies into its simulated list when they are added, judging by their mass
    // flags, so the body leaves before those flags change and is re-added afterwards.
    impl_->removeFromWorld(*body);
    body->type = type;
    body->rigid->setLinearVelocity(btVector3(0, 0, 0));
    body->rigid->setAngularVelocity(btVector3(0, 0, 0));
    // Bullet takes kinematic velocity from the gap between the interpolation and world transforms.
    // Closing it stops the first step from seeing a movement that never happened.
    body->rigid->setInterpolationWorldTransform(body->rigid->getWorldTransform());
    impl_->updateMassProperties(*body);
    if (!kinematic) body->rigid->activate(true);
    if (wasInWorld) impl_->addToWorld(*body);
}

bool PhysicsWorld::isKinematic(BodyId id) const {
    const BodyRecord* body = impl_->find(id);
    return body && body->type == BodyType::Kinematic;
}

void PhysicsWorld::setEnabled(BodyId id, bool enabled) {
    BodyRecord* body = impl_->find(id);
    if (!body || body->enabled == enabled) return;
    if (!enabled) {
        // wakeAround needs the body in the world, so it runs before removal here and after adding
        // in the other branch. Joints are synced last, once the body's membership is settled.
        impl_->wakeAround(*body);
        body->enabled = false;
        impl_->removeFromWorld(*body);
    } else {
        body->enabled = true;
        impl_->addToWorld(*body);
        if (body->isDynamic()) body->rigid->activate(true);
        impl_->wakeAround(*body);
    }
    impl_->syncJointMembership(id.index);
}

bool PhysicsWorld::isEnabled(BodyId id) const {
    const BodyRecord* body = impl_->find(id);
    return body && body->enabled;
}

void PhysicsWorld::setLayer(BodyId id, uint32_t layer) {
    BodyRecord* body = impl_->find(id);
    if (!body) return;
    layer = std::min(layer, kPhysicsLayerCount - 1);
    if (body->layer == layer) return;
    body->layer = layer;
    impl_->refreshFiltering(*body);
}

uint32_t PhysicsWorld::layer(BodyId id) const {
    const BodyRecord* body = impl_->find(id);
    return body ? body->layer : 0;
}

void PhysicsWorld::setBodyTrigger(BodyId id, bool trigger) {
    BodyRecord* body = impl_->find(id);
    if (!body || body->trigger == trigger) return;
    body->trigger = trigger;
    // The filter run by refreshFiltering reads anyTrigger and the response flag, so they are
    // updated first.
    impl_->updateTriggerFlags(*body);
    impl_->refreshFiltering(*body);
}

// --- shapes ------------------------------------------------------------------------------------

ShapeId PhysicsWorld::addShape(BodyId id, const ShapeDesc& desc) {
    Impl& w = *impl_;
    BodyRecord* body = w.find(id);
    // Zero means failure: unknown body, character body, or a shape that can't be built for this
    // body type. Nothing has been changed at that point.
    if (!body || body->character || !isShapeBuildable(desc, body->type)) return 0;
    ShapeRecord shape;
    if (!buildShape(desc, w.meshes, shape.built)) return 0;
    shape.id = body->nextShapeId++;
    shape.userId = desc.userId;
    shape.type = desc.type;
    shape.trigger = desc.trigger;
    shape.friction = desc.friction;
    shape.restitution = desc.restitution;
    // Some built shapes have their own offset from the described centre; folding it into local
    // lets later code place the shape with one transform.
    shape.local = toBt(desc.center, desc.rotation) * shape.built.offset;
    const ShapeId result = shape.id;

    if (body->isMoving()) {
        body->shapes.push_back(std::move(shape));
        w.rebuildMovingShape(*body);
        return result;
    }
    shape.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *shape.object;
    object.setCollisionShape(shape.built.shape);
    object.setUserIndex(int(id.index));
    // Taken before the push, so the current size is the index this shape is about to get.
    // removeShape renumbers the rest to keep the two equal.
    object.setUserIndex2(int(body->shapes.size()));
    object.setWorldTransform(body->pose * shape.local);
    object.setFriction(shape.friction);
    object.setRestitution(shape.restitution);
    // Static objects sleep: resting bodies next to them are then left alone by the narrowphase.
    object.setActivationState(ISLAND_SLEEPING);
    body->shapes.push_back(std::move(shape));
    w.updateTriggerFlags(*body);
    if (body->inWorld) {
        w.world->addCollisionObject(&object, w.groupOf(*body), w.maskOf(*body));
        btVector3 lo, hi;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
        w.wakeBodiesTouching(lo, hi);
    }
    return result;
}

void PhysicsWorld::removeShape(BodyId id, ShapeId shapeId) {
    Impl& w = *impl_;
    BodyRecord* body = w.find(id);
    if (!body || body->character) return;
    auto it = std::find_if(body->shapes.begin(), body->shapes.end(),
                           [shapeId](const ShapeRecord& s) { return s.id == shapeId; });
    if (it == body->shapes.end()) return;
    if (body->isMoving()) {
        // Moved out before the erase because the rigid body, or its compound, still points at the
        // Bullet shape until the rebuild has replaced it.
        BuiltShape built = std::move(it->built);
        body->shapes.erase(it);
        w.rebuildMovingShape(*body); // the rigid body lets go of the old shape first
        releaseShape(built, w.meshes);
        if (body->isDynamic()) body->rigid->activate(true);
        return;
    }
    if (body->inWorld) {
        btVector3 lo, hi;
        // The bounds are taken while the object still exists, so neighbours can be woken once it
        // has gone and will fall if it held them up.
        it->object->getCollisionShape()->getAabb(it->object->getWorldTransform(), lo, hi);
        w.world->removeCollisionObject(it->object.get());
        w.wakeBodiesTouching(lo, hi);
    }
    it->object.reset();
    releaseShape(it->built, w.meshes);
    body->shapes.erase(it);
    // Erasing shifts later shapes down by one, so their stored indices are renewed: after removing
    // index 1 of 3, the old index 2 becomes 1.
    for (size_t i = 0; i < body->shapes.size(); ++i)
        body->shapes[i].object->setUserIndex2(int(i));
    w.updateTriggerFlags(*body);
}

void PhysicsWorld::setShapeTrigger(BodyId id, ShapeId shapeId, bool trigger) {
    BodyRecord* body = impl_->find(id);
    if (!body) return;
    for (auto& shape : body->shapes) {
        if (shape.id != shapeId) continue;
        if (shape.trigger == trigger) return;
        shape.trigger = trigger;
        impl_->updateTriggerFlags(*body);
        impl_->refreshFiltering(*body);
        return;
    }
}

size_t PhysicsWorld::shapeCount(BodyId id) const {
    const BodyRecord* body = impl_->find(id);
    return body ? body->shapes.size() : 0;
}

// --- transforms --------------------------------------------------------------------------------

void PhysicsWorld::setTransform(BodyId id, glm::vec3 position, glm::quat rotation, bool teleport) {
    Impl& w = *impl_;
    BodyRecord* body = w.find(id);
    if (!body) return;
    if (body->character) rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const btTransform pose = toBt(position, rotation);
    if (!body->isMoving()) {
        // Wakes neighbours at the old place, which may lose their support, and again at the new
        // place after the move.
        w.wakeAround(*body);
        body->pose = pose;
        w.placeStaticShapes(*body);
        w.wakeAround(*body);
        return;
    }
    btRigidBody& rigid = *body->rigid;
    const btTransform t = body->hasOffset ? pose * body->offset : pose;
    // A dynamic body is simply placed and woken, keeping its velocity, and the teleport flag makes
    // no difference to it.
    if (body->isDynamic()) {
        rigid.setCenterOfMassTransform(t);
        rigid.activate(true);
    } else {
        // Moving only the world transform leaves a gap to the interpolation transform, from which
        // Bullet derives the velocity that pushes other bodies. A move of 0.1 m before a 0.02 s
        // step acts as 5 m/s.
        rigid.setWorldTransform(t);
        if (teleport || body->character) {
            // The character's own moves carry it; a teleport must not fling what it touches.
            rigid.setInterpolationWorldTransform(t);
            rigid.setLinearVelocity(btVector3(0, 0, 0));
            rigid.setAngularVelocity(btVector3(0, 0, 0));
        }
        // Ground found before a teleport says nothing about the new place.
        if (body->character) body->character->last = CharacterMoveResult{};
    }
    // Bullet won't refresh the bounds of a body that isn't awake, and queries made before the next
    // step need the new ones too.
    if (body->inWorld) w.world->updateSingleAabb(&rigid);
}

void PhysicsWorld::setPosition(BodyId id, glm::vec3 position, bool teleport) {
    BodyPose pose = getTransform(id);
    setTransform(id, position, pose.rotation, teleport);
}

BodyPose PhysicsWorld::getTransform(BodyId id) const {
    const BodyRecord* body = impl_->find(id);
    if (!body) return {};
    if (!body->isMoving()) return {toGlm(body->pose.getOrigin()), toGlm(body->pose.getRotation())};
    const btTransform& t = body->rigid->getWorldTransform();
    // A character never rotates, so subtracting the offset's origin is enough, and the rotation is
    // reported as identity.
    if (body->character) return {toGlm(t.getOrigin() - body->offset.getOrigin()), glm::quat(1, 0, 0, 0)};
    if (!body->hasOffset) return {toGlm(t.getOrigin()), toGlm(t.getRotation())};
    const btTransform pose = t * body->offset.inverse();
    return {toGlm(pose.getOrigin()), toGlm(pose.getRotation())};
}

// --- dynamics ----------------------------------------------------------------------------------

void PhysicsWorld::setMass(BodyId id, float mass) {
    BodyRecord* body = impl_->find(id);
    if (!body || !body->isMoving() || !std::isfinite(mass)) return;
    mass = std::max(mass, 1e-4f);
    if (body->mass == mass) return;
    body->mass = mass;
    // A kinematic body only stores the value; setKinematic(false) applies it later through
    // updateMassProperties.
    if (body->isDynamic()) impl_->updateMassProperties(*body);
}

float PhysicsWorld::mass(BodyId id) const {
    const BodyRecord* body = impl_->find(id);
    return body && body->isMoving() ? body->mass : 0.0f;
}

void PhysicsWorld::setUseGravity(BodyId id, bool useGravity) {
    BodyRecord* body = impl_->find(id);
    if (!body || !body->isMoving() || body->useGravity == useGravity) return;
    body->useGravity = useGravity;
    impl_->updateMassProperties(*body);
    // A body asleep in the air would otherwise hang there after gravity is switched on.
    if (body->isDynamic()) body->rigid->activate(true);
}

bool PhysicsWorld::usesGravity(BodyId id) const {
    const BodyRecord* body = impl_->find(id);
    return body && body->isMoving() && body->useGravity;
}

void PhysicsWorld::setDrag(BodyId id, float linearDrag, float angularDrag) {
    BodyRecord* body = impl_->find(id);
    if (!body || !body->isMoving()) return;
    body->linearDrag = linearDrag;
    body->angularDrag = angularDrag;
    // The record keeps the drag as given, while Bullet gets the converted damping with negatives
    // treated as zero.
    body->rigid->setDamping(dampingFromDrag(linearDrag), dampingFromDrag(angularDrag));
}

void PhysicsWorld::setContinuous(BodyId id, bool continuous) {
    BodyRecord* body = impl_->find(id);
    if (!body || !body->isMoving() || body->continuous == continuous) return;
    body->continuous = continuous;
    impl_->updateMassProperties(*body);
}

void PhysicsWorld::setAxisLocks(BodyId id, glm::bvec3 lockPosition, glm::bvec3 lockRotation) {
    BodyRecord* body = impl_->find(id);
    if (!body || !body->isMoving()) return;
    // A locked axis gets factor 0 and a free one 1, so locking only y yields (1, 0, 1). Bullet
    // multiplies forces and impulses by it, and the velocity setters apply it themselves.
    auto factor = [](glm::bvec3 lock) { return btVector3(lock.x ? 0 : 1, lock.y ? 0 : 1, lock.z ? 0 : 1); };
    body->linearFactor = factor(lockPosition);
    body->angularFactor = factor(lockRotation);
    impl_->updateMassProperties(*body);
}

void PhysicsWorld::setLinearVelocity(BodyId id, glm::vec3 velocity) {
    BodyRecord* body = impl_->find(id);
    if (!body || !body->isDynamic()) return;
    body->rigid->setLinearVelocity(toBt(velocity) * body->linearFactor);
    // Setting zero velocity doesn't wake the body, so stopping one that is asleep leaves it
    // asleep.
    if (glm::dot(velocity, velocity) > 0.0f) body->rigid->activate(true);
}

glm::vec3 PhysicsWorld::linearVelocity(BodyId id) const {
    const BodyRecord* body = impl_->find(id);
    if (!body || !body->isMoving()) return glm::vec3(0.0f);
    // setTransform zeroes a character's rigid velocity, so the speed is taken from its last move
    // result instead.
    if (body->character) return body->character->last.velocity;
    return toGlm(body->rigid->getLinearVelocity());
}

void PhysicsWorld::setAngularVelocity(BodyId id, glm::vec3 velocity) {
    BodyRecord* body = impl_->find(id);
    if (!body || !body->isDynamic()) return;
    body->rigid->setAngularVelocity(toBt(velocity) * body->angularFactor);
    if (glm::dot(velocity, velocity) > 0.0f) body->rigid->activate(true);
}

glm::vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    const BodyRecord* body = impl_->find(id);
    return body && body->isMoving() ? toGlm(body->rigid->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::wake(BodyId id) {
    BodyRecord* body = impl_->find(id);
    if (body && body->isDynamic()) body->rigid->activate(true);
}

void PhysicsWorld::sleep(BodyId id) {
    BodyRecord* body = impl_->find(id);
    if (!body || !body->isDynamic()) return;
    // Velocities are cleared first so that waking later doesn't resume the old motion.
    body->rigid->setLinearVelocity(btVector3(0, 0, 0));
    body->rigid->setAngularVelocity(btVector3(0, 0, 0));
    body->rigid->forceActivationState(ISLAND_SLEEPING);
}

bool PhysicsWorld::isSleeping(BodyId id) const {
    const BodyRecord* body = impl_->find(id);
    return body && body->isDynamic() && body->rigid->getActivationState() == ISLAND_SLEEPING;
}

namespace {

// Computes R * diag(I) * R^T, turning the diagonal local inertia into world axes. Local (1, 2, 3)
// turned 90 degrees about z becomes (2, 1, 3).
btMatrix3x3 worldInertia(const btRigidBody& rigid) {
    const btMatrix3x3& r = rigid.getWorldTransform().getBasis();
    const btVector3 local = rigid.getLocalInertia();
    return r.scaled(local) * r.transpose();
}

} // namespace

// Force and Acceleration build up and act over the next step, while Impulse and VelocityChange
// alter the velocity at once. A body outside the world is refused, since no step would use up its
// stored force.
void PhysicsWorld::addForce(BodyId id, glm::vec3 force, ForceMode mode) {
    BodyRecord* body = impl_->find(id);
    if (!body || !body->isDynamic() || !body->inWorld) return;
    btRigidBody& rigid = *body->rigid;
    const btVector3 f = toBt(force);
    switch (mode) {
    case ForceMode::Force:
        rigid.applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Multiplying by mass cancels Bullet's division by it: an acceleration of 3 on a 2 kg body
        // becomes a force of 6, which again yields 3.
        rigid.applyCentralForce(f * body->mass);
        break;
    case ForceMode::Impulse:
        rigid.applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        rigid.applyCentralImpulse(f * body->mass);
        break;
    }
    rigid.activate(true);
}

void PhysicsWorld::addForceAtPosition(BodyId id, glm::vec3 force, glm::vec3 worldPoint, ForceMode mode) {
    BodyRecord* body = impl_->find(id);
    if (!body || !body->isDynamic() || !body->inWorld) return;
    btRigidBody& rigid = *body->rigid;
    // Measured from the centre of mass, which differs from the body's pose when a lone shape has
    // an offset. A force (0, 0, 10) at arm (1, 0, 0) adds torque (0, -10, 0).
    const btVector3 arm = toBt(worldPoint) - rigid.getCenterOfMassPosition();
    const btVector3 f = toBt(force);
    switch (mode) {
    case ForceMode::Force:
        rigid.applyForce(f, arm);
        break;
    case ForceMode::Acceleration:
        rigid.applyForce(f * body->mass, arm);
        break;
    case ForceMode::Impulse:
        rigid.applyImpulse(f, arm);
        break;
    case ForceMode::VelocityChange:
        rigid.applyImpulse(f * body->mass, arm);
        break;
    }
    rigid.activate(true);
}

void PhysicsWorld::addTorque(BodyId id, glm::vec3 torque, ForceMode mode) {
    BodyRecord* body = impl_->find(id);
    if (!body || !body->isDynamic() || !body->inWorld) return;
    btRigidBody& rigid = *body->rigid;
    const btVector3 t = toBt(torque);
    switch (mode) {
    case ForceMode::Force:
        rigid.applyTorque(t);
        break;
    case ForceMode::Acceleration:
        // Bullet multiplies torque by the inverse inertia, so multiplying by the inertia first
        // leaves the requested angular acceleration. Inertia differs by axis, hence a matrix where
        // addForce needs only the mass.
        rigid.applyTorque(worldInertia(rigid) * t);
        break;
    case ForceMode::Impulse:
        rigid.applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        rigid.applyTorqueImpulse(worldInertia(rigid) * t);
        break;
    }
    rigid.activate(true);
}

// Pushes the body through its centre of mass, so it gains no spin. Strength depends on the
// distance to its bounds, direction on its centre of mass.
void PhysicsWorld::addExplosionForce(BodyId id, float force, glm::vec3 center, float radius,
                                     float upwardsModifier, ForceMode mode) {
    BodyRecord* body = impl_->find(id);
    if (!body || !body->isDynamic() || !body->inWorld) return;
    btVector3 lo, hi;
    if (!impl_->bodyAabb(*body, lo, hi)) {
        // Without shapes there are no bounds, so the centre of mass serves as a box of zero size.
        lo = hi = body->rigid->getCenterOfMassPosition();
    }
    const btVector3 c = toBt(center);
    btVector3 nearest = c;
    // Clamping the blast centre to the box gives the closest point of the box. A centre inside it
    // stays where it is, so the distance is 0 and the force is full.
    nearest.setMax(lo);
    nearest.setMin(hi);
    const float distance = (nearest - c).length();
    float falloff = 1.0f;
    if (radius > 0.0f) {
        if (distance > radius) return;
        // Fades linearly to zero at the edge: radius 10 and distance 4 leave 0.6 of the force. A
        // radius of zero or less means no range limit and no fading.
        falloff = 1.0f - distance / radius;
    }
    // Lowering the source tilts the push upwards without affecting the falloff. With a modifier of
    // 1 and a body 2 m away at the same height, the direction is about (0.89, 0.45, 0).
    const btVector3 source = c - btVector3(0, upwardsModifier, 0);
    btVector3 direction = body->rigid->getCenterOfMassPosition() - source;
    // A source right at the centre of mass has no direction to normalize, so the push goes
    // straight up.
    direction = direction.fuzzyZero() ? btVector3(0, 1, 0) : direction.normalized();
    addForce(id, toGlm(direction * (force * falloff)), mode);
}

} // namespace eng
