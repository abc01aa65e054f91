// How colliders, rigid bodies, characters and joints become backend bodies, shapes and joints.

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace eng {

namespace {

// Converts degrees to radians: a character's slopeLimit of 45 becomes about 0.785, the unit
// CharacterDesc takes.
constexpr float kDegrees = 3.14159265f / 180.0f;

// Counts the ancestors, so a root is 0 and its grandchild is 2. enableRigidbody uses the result as
// the sort key of movers_.
int depthOf(const SceneObject& o) {
    int depth = 0;
    for (const SceneObject* p = o.parent(); p; p = p->parent())
        ++depth;
    return depth;
}

} // namespace

// --- colliders ---------------------------------------------------------------------------------

Rigidbody* PhysicsSystem::rigidbodyFor(const Collider& c) const {
    // Only bodies that exist count: a rigid body being enabled adopts its colliders itself.
    for (const SceneObject* o = &c.object(); o; o = o->parent())
        if (Rigidbody* rb = o->getComponent<Rigidbody>(); rb && rb->body_) return rb;
    return nullptr;
}

// Fills the shape in the collider's own frame, with its scale passed in. builtScale_ is set even
// when describeShape refuses. On false, callers must create nothing from out.
bool PhysicsSystem::describe(Collider& c, ShapeDesc& out) {
    const glm::vec3 scale = c.transform().lossyScale();
    c.builtScale_ = scale;
    if (!c.describeShape(out, scale)) return false;
    out.trigger = c.isTrigger;
    out.userId = userIdOf(c);
    return true;
}

void PhysicsSystem::enableCollider(Collider& c) {
    // body_ tells whether the collider is already in the backend, so a second call does nothing. A
    // collider whose shape was refused keeps a null body_ and is tried again on the next call.
    if (c.body_) return;
    if (Rigidbody* rb = rigidbodyFor(c))
        attach(c, *rb);
    else
        makeStaticBody(c);
}

void PhysicsSystem::makeStaticBody(Collider& c) {
    c.attached_ = nullptr;
    ShapeDesc shape;
    // Checked before createBody, so a refused shape leaves nothing to undo.
    if (!describe(c, shape)) return;
    const Transform& t = c.transform();
    BodyDesc desc;
    desc.type = BodyType::Static;
    desc.position = t.position();
    desc.rotation = t.rotation();
    desc.layer = uint32_t(c.object().layer());
    desc.userId = userIdOf(c);
    c.body_ = backend_.createBody(desc);
    c.shape_ = backend_.addShape(c.body_, shape);
    // Shape id 0 means the backend took no shape. The body made for it is destroyed again, so
    // body_ is non-null only when there is a shape and an entry in statics_.
    if (!c.shape_) {
        logError("collider on '", c.object().path(), "' has unusable shape data");
        backend_.destroyBody(c.body_);
        c.body_ = {};
        return;
    }
    addStaticEntry(c, false);
}

void PhysicsSystem::attach(Collider& c, Rigidbody& rb) {
    c.attached_ = &rb; // before describing: a mesh collider builds differently on a rigid body
    ShapeDesc shape;
    if (!describe(c, shape)) {
        c.attached_ = nullptr;
        return;
    }
    // The shape sits in the rigid body's frame: where the collider's object is relative to it.
    const Transform& bodyT = rb.transform();
    const Transform& colliderT = c.transform();
    // The inverse rotation takes world differences into the body's frame. With the body at (10, 0,
    // 0) turned +90 degrees about Y and the collider at (10, 0, -2), the difference (0, 0, -2)
    // becomes the offset (2, 0, 0).
    const glm::quat toBody = glm::inverse(bodyT.rotation());
    const glm::vec3 offset = toBody * (colliderT.position() - bodyT.position());
    const glm::quat turn = toBody * colliderT.rotation();
    // describe gave the centre in the collider's frame, so it is turned into the body's frame
    // before the offset is added.
    shape.center = offset + turn * shape.center;
    shape.rotation = turn * shape.rotation;
    c.shape_ = backend_.addShape(rb.body_, shape);
    if (!c.shape_) {
        logError("collider on '", c.object().path(), "' has unusable shape data");
        c.attached_ = nullptr;
        return;
    }
    // Shared with the rigid body, which owns it; set only once the shape exists. The entry in
    // colliders_ lets disableRigidbody find every collider that has to let go of this body.
    c.body_ = rb.body_;
    rb.colliders_.push_back(&c);
}

// Undoes either attach or makeStaticBody. An attached collider gives up just its shape, since the
// body belongs to the rigid body; otherwise the collider's own body is destroyed. With neither, it
// merely clears the fields.
void PhysicsSystem::detach(Collider& c) {
    if (Rigidbody* rb = c.attached_) {
        backend_.removeShape(rb->body_, c.shape_);
        rb->colliders_.erase(std::remove(rb->colliders_.begin(), rb->colliders_.end(), &c),
                             rb->colliders_.end());
    } else if (c.body_) {
        removeStaticEntry(c);
        backend_.destroyBody(c.body_);
    }
    c.body_ = {};
    c.shape_ = 0;
    c.attached_ = nullptr;
}

void PhysicsSystem::disableCollider(Collider& c) {
    detach(c);
}

void PhysicsSystem::refreshCollider(Collider& c) {
    if (!c.isActiveAndEnabled()) return;
    // Detaching must come first, because enableCollider returns at once while body_ is set. The
    // rebuild also looks up the rigid body again, and shape_ may get a new id.
    detach(c);
    enableCollider(c);
}

// --- characters --------------------------------------------------------------------------------

void PhysicsSystem::enableCharacter(CharacterController& c) {
    if (c.body_) return;
    const Transform& t = c.transform();
    const glm::vec3 scale = t.lossyScale();
    CharacterDesc desc;
    desc.position = t.position();
    // Height, radius and centre come out already adjusted to the scale. CharacterDesc has no
    // rotation, so the transform's is not passed on.
    c.capsuleIn(scale, desc.height, desc.radius, desc.center);
    desc.stepOffset = c.stepOffset;
    desc.slopeLimit = c.slopeLimit * kDegrees;
    desc.layer = uint32_t(c.object().layer());
    desc.userId = userIdOf(c);
    c.body_ = backend_.createCharacter(desc);
    c.shape_ = 1; // the capsule is the character body's first shape
    c.builtScale_ = scale;
    addStaticEntry(c, true);
}

void PhysicsSystem::disableCharacter(CharacterController& c) {
    if (!c.body_) return;
    removeStaticEntry(c);
    backend_.destroyBody(c.body_);
    c.body_ = {};
    c.shape_ = 0;
}

void PhysicsSystem::syncCharacter(CharacterController& c) {
    // An entry_ outside statics_ means the character is not registered, and there is nothing to
    // sync.
    if (c.entry_ >= statics_.size()) return;
    StaticEntry& e = statics_[c.entry_];
    const uint32_t version = e.object->transform().worldVersion();
    if (version == e.version) return;
    e.version = version;
    pushStatic(e);
}

void PhysicsSystem::characterMoved(CharacterController& c) {
    if (c.entry_ >= statics_.size()) return;
    Transform& t = c.transform();
    t.setPosition(backend_.getTransform(c.body_).position);
    // Read after setPosition, which changes the version. Storing the earlier value would make the
    // next syncCharacter take the character's own move for a teleport.
    statics_[c.entry_].version = t.worldVersion();
}

// --- rigid bodies ------------------------------------------------------------------------------

void PhysicsSystem::enableRigidbody(Rigidbody& rb) {
    if (rb.body_) return;
    const Transform& t = rb.transform();
    BodyDesc desc;
    desc.type = rb.isKinematic ? BodyType::Kinematic : BodyType::Dynamic;
    desc.position = t.position();
    desc.rotation = t.rotation();
    desc.mass = rb.mass;
    desc.useGravity = rb.useGravity;
    desc.linearDrag = rb.drag;
    desc.angularDrag = rb.angularDrag;
    desc.continuous = rb.collisionDetectionMode != CollisionDetectionMode::Discrete;
    desc.layer = uint32_t(rb.object().layer());
    desc.userId = userIdOf(rb);
    rb.body_ = backend_.createBody(desc);
    // BodyDesc has no field for constraints, so they are applied once the body exists.
    if (rb.constraints != RigidbodyConstraints::None) rb.setConstraints(rb.constraints);

    const int depth = depthOf(rb.object());
    // upper_bound puts the new entry after those of equal depth: with depths 0, 1, 1, 2, a body of
    // depth 1 goes in at index 3. Entries from there on have shifted, so their stored indices are
    // renewed.
    auto at = std::upper_bound(movers_.begin(), movers_.end(), depth,
                               [](int d, const MoverEntry& e) { return d < e.depth; });
    const size_t index = size_t(at - movers_.begin());
    movers_.insert(at,
                   MoverEntry{&rb, &rb.object(), t.worldVersion(), rb.object().layer(), depth, false, false});
    reindexMovers(index);

    // Colliders below with no nearer rigid body move their shapes into this one.
    adopt_.clear();
    rb.object().getComponentsInChildren<Collider>(adopt_);
    for (Collider* c : adopt_) {
        // Colliders without a body are skipped, as they look for their rigid body when enabled.
        // Characters keep their own body.
        if (!c->body_ || c->attached_ == &rb || c->type().isA(CharacterController::staticType())) continue;
        // Finds this rigid body only because rb.body_ was set above.
        if (rigidbodyFor(*c) != &rb) continue;
        detach(*c);
        attach(*c, rb);
    }
    jointsDirty_ = true;
}

void PhysicsSystem::disableRigidbody(Rigidbody& rb) {
    if (!rb.body_) return;
    std::vector<Collider*> colliders;
    // Swapped out so the list can still be walked after rb is cleared. The shapes are not removed
    // one by one, since they go with the body.
    colliders.swap(rb.colliders_);
    for (Collider* c : colliders) {
        c->body_ = {};
        c->shape_ = 0;
        c->attached_ = nullptr;
    }
    const size_t index = rb.entry_;
    if (index < movers_.size()) {
        movers_.erase(movers_.begin() + long(index));
        reindexMovers(index);
    }
    // Larger than any real index, so the entry_ < size() tests fail for an unregistered body.
    rb.entry_ = 0xFFFFFFFFu;
    backend_.destroyBody(rb.body_);
    // Must be null before the colliders are enabled again, or rigidbodyFor would hand them back to
    // this rigid body.
    rb.body_ = {};
    rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
    // Colliders that stay active fall back to a rigid body further up, or to static bodies.
    for (Collider* c : colliders)
        if (c->isActiveAndEnabled() && c->object().activeInHierarchy()) enableCollider(*c);
    jointsDirty_ = true;
}

void PhysicsSystem::rigidbodyKindChanged(Rigidbody& rb) {
    if (rb.entry_ < movers_.size()) {
        MoverEntry& e = movers_[rb.entry_];
        // Takes the transform's present state as already in step with the body.
        e.version = e.object->transform().worldVersion();
        e.sleeping = false;
    }
    // A joint between kinematic bodies cannot exist; one may be possible now.
    jointsDirty_ = true;
}

// --- joints ------------------------------------------------------------------------------------

void PhysicsSystem::enableJoint(Joint& j) {
    // The index makes removal quick. The joint stays listed even if makeJoint cannot build it yet,
    // so makePendingJoints can retry.
    j.entry_ = uint32_t(joints_.size());
    joints_.push_back(&j);
    makeJoint(j);
}

void PhysicsSystem::disableJoint(Joint& j) {
    if (j.joint_) backend_.destroyJoint(j.joint_);
    j.joint_ = {};
    if (j.entry_ < joints_.size()) {
        // The last joint fills the gap: removing index 1 of 5 moves joint 4 to index 1. When j is
        // itself the last, this assigns it to itself, so its own entry_ is reset only afterwards.
        joints_[j.entry_] = joints_.back();
        joints_[j.entry_]->entry_ = j.entry_;
        joints_.pop_back();
    }
    j.entry_ = 0xFFFFFFFFu;
}

void PhysicsSystem::remakeJoint(Joint& j) {
    if (j.entry_ < joints_.size()) makeJoint(j);
}

// Any earlier backend joint is destroyed first, so this can be called repeatedly. On an early
// return the joint is left unmade, with joint_ null.
void PhysicsSystem::makeJoint(Joint& j) {
    if (j.joint_) backend_.destroyJoint(j.joint_);
    j.joint_ = {};
    Rigidbody* own = j.object().getComponent<Rigidbody>();
    Rigidbody* other = j.connectedBody.get();
    if (!own || !own->body_) return;
    // A connected body that is gone or disabled leaves the joint unmade until it is back.
    if (!j.connectedBody.isNull() && (!other || !other->body_)) return;
    JointDesc desc;
    j.describeJoint(desc);
    desc.bodyA = own->body_;
    // Reached with a null other only when no connected body was set; the null id then joins the
    // body to the world.
    desc.bodyB = other ? other->body_ : BodyId{};
    // The backend body has no scale, so it goes into the anchor: (0, 1, 0) on an object scaled by
    // 2 becomes (0, 2, 0).
    desc.anchor = j.anchor * j.transform().lossyScale();
    desc.axis = j.axis;
    desc.breakForce = j.breakForce;
    desc.enableCollision = j.enableCollision;
    desc.userId = userIdOf(j);
    j.joint_ = backend_.createJoint(desc);
    j.bodyA_ = desc.bodyA;
    j.bodyB_ = desc.bodyB;
}

void PhysicsSystem::makePendingJoints() {
    jointsDirty_ = false;
    for (size_t i = 0; i < joints_.size(); ++i) {
        Joint& j = *joints_[i];
        // A live joint is kept only if both bodies are still those it was made with. Ids include a
        // generation, so a body disabled and enabled again counts as new. If the connected body is
        // gone, makeJoint destroys the old joint and waits.
        if (j.joint_ && backend_.isValid(j.joint_)) {
            const Rigidbody* own = j.object().getComponent<Rigidbody>();
            const Rigidbody* other = j.connectedBody.get();
            const BodyId a = own ? own->body_ : BodyId{};
            const BodyId b = other ? other->body_ : BodyId{};
            if (a == j.bodyA_ && b == j.bodyB_) continue;
        }
        makeJoint(j);
    }
}

void PhysicsSystem::handleJointBreaks() {
    const auto& breaks = backend_.jointBreaks();
    if (breaks.empty()) return;
    // Copied because OnJointBreak receivers may change the world during the loop.
    breaks_.assign(breaks.begin(), breaks.end());
    static const Name kOnJointBreak("OnJointBreak");
    for (const JointBreakEvent& b : breaks_) {
        // Reverses userIdOf: slot index in the low 32 bits, generation in the high 32.
        Referenceable* target = SlotTable::components().get(uint32_t(b.userId), uint32_t(b.userId >> 32));
        auto* component = static_cast<Component*>(target);
        if (!component || !component->type().isA(Joint::staticType())) continue;
        // Held as a handle because the message may do away with the joint; it is looked up again
        // before being destroyed.
        const Handle<Joint> joint(static_cast<Joint*>(component));
        joint->object().sendMessage(kOnJointBreak, Value(joint->breakForce));
        if (Joint* j = joint.get()) world_.destroy(j);
    }
}

} // namespace eng
