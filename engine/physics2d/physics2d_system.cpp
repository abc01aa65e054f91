// The 2D system's registries and the fixed step: components coming and going, transforms in and
// out of the world. Contacts are in physics2d_system_contacts.cpp.

#include "engine/physics2d/physics2d_system.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <glm/trigonometric.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics2d/collider_2d.h"
#include "engine/physics2d/joint_2d.h"
#include "engine/physics2d/physics_material_2d.h"
#include "engine/physics2d/pose_2d.h"
#include "engine/physics2d/rigidbody_2d.h"

namespace eng {

using namespace physics2d_detail;

namespace {

// A project without the file gets the defaults silently. A file that fails to load is logged and
// also gives the defaults, since load() leaves its object untouched on failure.
Physics2DSettings settingsFor(World& world) {
    Physics2DSettings settings;
    const auto file = world.config().contentDir / "project" / "physics2d.json";
    // With an error code, exists() reports trouble by returning false instead of throwing, so an
    // unreachable path counts as no file.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return settings;
    std::string error;
    if (!settings.load(file, world.tags(), error)) logError(error, " (2D physics uses its defaults)");
    return settings;
}

PhysicsWorld2D::Settings backendSettings(const Physics2DSettings& s) {
    return {s.gravity, s.velocityIterations, s.positionIterations};
}

BodyType2D toBackend(RigidbodyType2D type) {
    switch (type) {
    case RigidbodyType2D::Kinematic:
        return BodyType2D::Kinematic;
    case RigidbodyType2D::Static:
        return BodyType2D::Static;
    case RigidbodyType2D::Dynamic:
        break;
    }
    // Reached by Dynamic and by any value outside the enum.
    return BodyType2D::Dynamic;
}

bool nearlyEqual(const ShapePlacement2D& a, const ShapePlacement2D& b) {
    constexpr float kEps = 1e-5f;
    // The tolerance grows with the size of x but never drops below 1e-5: at x = 100 a difference
    // of 0.001 still counts as equal, at x = 0.5 only 0.00001 does.
    auto close = [](float x, float y) { return std::abs(x - y) <= kEps * std::max(1.0f, std::abs(x)); };
    return close(a.position.x, b.position.x) && close(a.position.y, b.position.y) &&
           std::abs(angleDelta(a.angle, b.angle)) <= kEps && close(a.scale.x, b.scale.x) &&
           close(a.scale.y, b.scale.y);
}

// The collider's place in its body's frame. On the body's own object, or with no body, position
// and angle keep their defaults and only the scale matters.
ShapePlacement2D placementOf(const Collider2D& c, const Rigidbody2D* body) {
    const glm::vec3 scale = c.transform().lossyScale();
    ShapePlacement2D p;
    p.scale = {scale.x, scale.y};
    if (body && &body->object() != &c.object()) {
        Pose2D bodyPose = poseOf(body->transform());
        Pose2D own = poseOf(c.transform());
        // Undoes the body's turn. With the body at (2, 0) turned 90 degrees and the collider at
        // (2, 3), the offset (0, 3) becomes (3, 0) in the body's frame.
        p.position = rotate2D(own.position - bodyPose.position, -bodyPose.angle);
        p.angle = angleDelta(bodyPose.angle, own.angle);
    }
    return p;
}

glm::vec2 scale2(const Transform& t) {
    const glm::vec3 s = t.lossyScale();
    return {s.x, s.y};
}

} // namespace

Physics2DSystem::Physics2DSystem(World& world)
    : settings_(settingsFor(world)), backend_(backendSettings(settings_)) {
    pairs_.reserve(256);
    exits_.reserve(32);
}

Physics2DSystem::~Physics2DSystem() = default;

Physics2DSystem& Physics2DSystem::of(World& world) {
    return world.ensureSystem<Physics2DSystem>();
}

// Unlike of(), this never creates the system, so asking about physics in a world without 2D
// components stays free of side effects.
Physics2DSystem* Physics2DSystem::current() {
    World* w = World::current();
    return w ? w->system<Physics2DSystem>() : nullptr;
}

void Physics2DSystem::setGravity(glm::vec2 gravity) {
    settings_.gravity = gravity;
    backend_.setGravity(gravity);
}

void Physics2DSystem::setLayersCollide(int a, int b, bool collide) {
    settings_.setLayersCollide(a, b, collide);
    // Filters are set per collider, so a change to the matrix has to be sent out again. An
    // attached collider is either in its body's list or in staticColliders_, and the two loops
    // cover both.
    auto refilter = [this](Collider2D& c) { backend_.setColliderFilter(c.id_, filterFor(c.layer_)); };
    for (Rigidbody2D* rb : bodies_)
        for (Collider2D* c : rb->colliders_)
            refilter(*c);
    for (Collider2D* c : staticColliders_)
        refilter(*c);
}

// layer indexes the array unchecked here and must already be in 0..31.
CollisionFilter2D Physics2DSystem::filterFor(int layer) const {
    return {layerBit2D(layer), settings_.layerCollisionMasks[static_cast<size_t>(layer)]};
}

// ---------------------------------------------------------------- the fixed step

void Physics2DSystem::fixedStep(float dt) {
    syncMaterials();
    for (Joint2D* j : joints_)
        syncJoint(*j);
    pushTransforms(dt);
    backend_.step(dt);
    // Poses go back before contacts are delivered, so callbacks see the transforms as the step
    // left them.
    writeBack();
    deliverContacts();
}

// Materials are shared by many colliders, so an edit is noticed by comparing revision numbers once
// per asset and pushed once, not per collider.
void Physics2DSystem::syncMaterials() {
    for (MaterialUse& use : materials_) {
        if (use.asset->revision() == use.revision) continue;
        use.revision = use.asset->revision();
        backend_.setMaterial(use.id, {use.asset->friction, use.asset->bounciness});
    }
}

void Physics2DSystem::pushTransforms(float dt) {
    for (Rigidbody2D* rb : bodies_)
        pushBody(*rb, dt);
    for (Collider2D* c : staticColliders_)
        pushStatic(*c);
}

void Physics2DSystem::pushBody(Rigidbody2D& rb, float dt) {
    // syncedVersion_ is the transform version physics last read or wrote. A different number means
    // something else moved the object since.
    const uint32_t version = rb.transform().worldVersion();
    if (version != rb.syncedVersion_) {
        // A script (or a moving parent) placed the object since the last step.
        Pose2D pose = poseOf(rb.transform());
        // A kinematic body is swept to its new pose with a velocity instead of jumping there. A
        // move target already waiting wins over the transform for its half, position or rotation;
        // the other half comes from the transform.
        if (rb.bodyType == RigidbodyType2D::Kinematic) {
            if (!rb.movePosition_) rb.moveTarget_ = pose.position;
            if (!rb.moveRotation_) rb.moveAngle_ = pose.angle;
            rb.movePosition_ = rb.moveRotation_ = true;
        } else {
            backend_.setBodyTransform(rb.id_, pose.position, pose.angle);
        }
        // Re-placing the colliders catches a changed scale. When only the body moved, their
        // relative placement is the same and no shape is rebuilt.
        for (Collider2D* c : rb.colliders_)
            placeCollider(*c, true);
        rb.syncedVersion_ = version;
    } else if (rb.hasChildColliders_) {
        // The body stayed put, but a child may have been moved on its own. A collider on the
        // body's own object shares the body's transform, so it is skipped.
        for (Collider2D* c : rb.colliders_) {
            if (&c->object() == &rb.object()) continue;
            if (c->transform().worldVersion() != c->syncedVersion_) placeCollider(*c, true);
        }
    }
    // Layers are polled each step, so a changed object layer reaches the filter just before the
    // world steps.
    for (Collider2D* c : rb.colliders_) {
        if (c->layer_ == c->object().layer()) continue;
        c->layer_ = c->object().layer();
        backend_.setColliderFilter(c->id_, filterFor(c->layer_));
    }
    if (!rb.movePosition_ && !rb.moveRotation_) return;

    // A move travels with the velocity that arrives in one step, then the old velocity resumes.
    // The solver caps a step's travel (2 m, a quarter turn), so longer moves jump instead.
    const BodyId2D id = rb.id_;
    const glm::vec2 from = backend_.bodyPosition(id);
    const float fromAngle = backend_.bodyAngle(id);
    const glm::vec2 to = rb.movePosition_ ? rb.moveTarget_ : from;
    const float turn = rb.moveRotation_ ? angleDelta(fromAngle, rb.moveAngle_) : 0.0f;
    rb.movePosition_ = rb.moveRotation_ = false;
    // Both limits sit a little under the solver's caps: 1.9 against 2 m, and 1.5 against a quarter
    // turn of about 1.571 radians.
    constexpr float kMaxTravel = 1.9f;
    constexpr float kMaxTurn = 1.5f;
    const bool reachable = glm::length(to - from) <= kMaxTravel && std::abs(turn) <= kMaxTurn;
    // These cases jump straight to the target. Writing !(dt > 0) rather than dt <= 0 also catches
    // NaN, and it keeps the divisions below from dividing by zero.
    if (rb.bodyType == RigidbodyType2D::Static || !reachable || !(dt > 0.0f)) {
        backend_.setBodyTransform(id, to, fromAngle + turn);
        return;
    }
    // The current velocities are kept for writeBack() to restore, and moving_ tells it to do so.
    rb.velocityAfterMove_ = backend_.bodyLinearVelocity(id);
    rb.angularVelocityAfterMove_ = backend_.bodyAngularVelocity(id);
    // A move of 0.1 m with a step of 0.02 s becomes 5 m/s for this one step.
    backend_.setBodyLinearVelocity(id, (to - from) / dt);
    backend_.setBodyAngularVelocity(id, turn / dt);
    // The body must be awake for the step to carry it, and writeBack() skips bodies that are not.
    backend_.setBodyAwake(id, true);
    rb.moving_ = true;
}

// A collider without a Rigidbody2D owns a static body that follows its transform. Position and
// angle go to that body, so placeCollider() reshapes only for a new scale.
void Physics2DSystem::pushStatic(Collider2D& c) {
    const uint32_t version = c.transform().worldVersion();
    if (version != c.syncedVersion_) {
        Pose2D pose = poseOf(c.transform());
        backend_.setBodyTransform(c.ownBody_, pose.position, pose.angle);
        placeCollider(c, true);
    }
    if (c.layer_ != c.object().layer()) {
        c.layer_ = c.object().layer();
        backend_.setColliderFilter(c.id_, filterFor(c.layer_));
    }
}

void Physics2DSystem::writeBack() {
    for (Rigidbody2D* rb : bodies_) {
        const BodyId2D id = rb->id_;
        // Done before the skip below, so a body that fell asleep during the step still gets its
        // old velocity back.
        if (rb->moving_) {
            rb->moving_ = false;
            backend_.setBodyLinearVelocity(id, rb->velocityAfterMove_);
            backend_.setBodyAngularVelocity(id, rb->angularVelocityAfterMove_);
        }
        // Bodies that cannot have moved keep their transforms untouched, so their versions do not
        // change either.
        if (rb->bodyType == RigidbodyType2D::Static || !rb->simulated || !backend_.bodyAwake(id)) continue;
        Transform& t = rb->transform();
        const glm::vec2 p = backend_.bodyPosition(id);
        t.setPositionAndRotation({p.x, p.y, t.position().z}, rotationAboutZ(backend_.bodyAngle(id)));
        // Read back at once, so a later change by a script shows as a new version.
        rb->syncedVersion_ = t.worldVersion();
        if (!rb->hasChildColliders_) continue;
        // Moving the body's object also changes the world versions of its children. Recording them
        // here stops the next step from taking that for a script moving the colliders.
        for (Collider2D* c : rb->colliders_)
            c->syncedVersion_ = c->transform().worldVersion();
    }
}

// ---------------------------------------------------------------- colliders

Rigidbody2D* Physics2DSystem::nearestBody(const Collider2D& c) const {
    // Starts at the collider's own object and walks up. A body whose id is still null is passed
    // over, so a collider enabled before its body first attaches elsewhere and is moved by
    // rigidbodyEnabled().
    for (SceneObject* o = &c.object(); o; o = o->parent()) {
        Rigidbody2D* rb = o->getComponent<Rigidbody2D>();
        if (rb && rb->isActiveAndEnabled() && !rb->id_.isNull()) return rb;
    }
    return nullptr;
}

void Physics2DSystem::colliderEnabled(Collider2D& c) {
    if (c.registered_) return;
    // registered_ means the component is enabled. It stays true while attach() and detach() move
    // the collider between bodies, which is how those callers know to attach it again.
    c.registered_ = true;
    attach(c);
}

void Physics2DSystem::colliderDisabled(Collider2D& c) {
    if (!c.registered_) return;
    c.registered_ = false;
    detach(c);
    flushExits();
}

// Ties the collider to the nearest body or to a new static one, then makes its shape. Layer,
// material and placement are set first because createShape() reads all three.
void Physics2DSystem::attach(Collider2D& c) {
    Rigidbody2D* rb = nearestBody(c);
    c.body_ = rb;
    c.layer_ = c.object().layer();
    if (rb) {
        rb->colliders_.push_back(&c);
        if (&c.object() != &rb->object()) rb->hasChildColliders_ = true;
    } else {
        BodyDef2D def;
        def.type = BodyType2D::Static;
        Pose2D pose = poseOf(c.transform());
        def.position = pose.position;
        def.angle = pose.angle;
        c.ownBody_ = backend_.createBody(def);
        staticColliders_.push_back(&c);
    }
    c.material_ = c.sharedMaterial.get();
    c.materialId_ = acquireMaterial(c.sharedMaterial.shared());
    // No shape exists yet, so the placement is only stored; createShape() uses it next.
    placeCollider(c, false);
    createShape(c);
}

void Physics2DSystem::detach(Collider2D& c) {
    // Neither a body nor an own body means the collider is already detached.
    if (!c.body_ && c.ownBody_.isNull()) return;
    // Pairs are recorded by collider id, so they have to end before the id is cleared below. Their
    // exits are only queued; the caller runs flushExits().
    endPairsOf(c);
    if (!c.id_.isNull()) {
        // The slot is emptied so that lookups stop returning a component that may be about to go
        // away.
        colliderByIndex_[c.id_.index] = nullptr;
        backend_.destroyCollider(c.id_);
        c.id_ = {};
    }
    releaseMaterial(c.material_);
    c.material_ = nullptr;
    c.materialId_ = {};
    if (c.body_) {
        std::erase(c.body_->colliders_, &c);
        c.body_ = nullptr;
    } else {
        std::erase(staticColliders_, &c);
        backend_.destroyBody(c.ownBody_);
        c.ownBody_ = {};
    }
}

// Works out where the collider sits on its body; with rebuild, reshapes it when that changed
// (a new scale, a child moved on its body).
void Physics2DSystem::placeCollider(Collider2D& c, bool rebuild) {
    c.syncedVersion_ = c.transform().worldVersion();
    ShapePlacement2D placement = placementOf(c, c.body_);
    // The old placement is kept on this path, so many tiny changes add up against the one last
    // used and rebuild the shape once their sum passes the tolerance.
    if (rebuild && nearlyEqual(placement, c.placement_)) return;
    c.placement_ = placement;
    if (rebuild) shapeChanged(c);
}

void Physics2DSystem::createShape(Collider2D& c) {
    ColliderDef2D def(c.makeShape(c.placement_), c.materialId_);
    def.isTrigger = c.isTrigger;
    def.filter = filterFor(c.layer_);
    c.id_ = backend_.createCollider(c.body_ ? c.body_->id_ : c.ownBody_, def);
    // A refused shape leaves the collider attached but with a null id. shapeChanged() tries again
    // when the shape or placement changes.
    if (c.id_.isNull()) {
        logError("'", c.object().path(), "': ", c.type().name().str(),
                 " is left out of 2D physics: ", backend_.lastError());
        return;
    }
    if (colliderByIndex_.size() <= c.id_.index) colliderByIndex_.resize(c.id_.index + 1, nullptr);
    colliderByIndex_[c.id_.index] = &c;
}

void Physics2DSystem::shapeChanged(Collider2D& c) {
    if (!c.body_ && c.ownBody_.isNull()) return;
    if (c.id_.isNull()) {
        createShape(c); // a shape that was refused may fit now
        return;
    }
    if (!backend_.setColliderShape(c.id_, c.makeShape(c.placement_)))
        logError("'", c.object().path(), "': ", c.type().name().str(),
                 " keeps its old shape: ", backend_.lastError());
}

void Physics2DSystem::materialChanged(Collider2D& c) {
    // The new material is taken before the old one is released. If both are the same asset with
    // one user, the count goes 1, 2, 1 and never reaches 0, which would destroy the material still
    // in use.
    MaterialId2D id = acquireMaterial(c.sharedMaterial.shared());
    backend_.setColliderMaterial(c.id_, id);
    releaseMaterial(c.material_);
    c.material_ = c.sharedMaterial.get();
    c.materialId_ = id;
}

Collider2D* Physics2DSystem::colliderOf(ColliderId2D id) const {
    if (id.index >= colliderByIndex_.size()) return nullptr;
    Collider2D* c = colliderByIndex_[id.index];
    // The whole id is compared, not just the index, so an old id whose slot now holds another
    // collider gives nullptr.
    return c && c->id_ == id ? c : nullptr;
}

// ---------------------------------------------------------------- materials

MaterialId2D Physics2DSystem::acquireMaterial(const std::shared_ptr<PhysicsMaterial2D>& material) {
    // No material gives a null id and takes no count, matching releaseMaterial(), which ignores
    // nullptr.
    if (!material) return {};
    for (MaterialUse& use : materials_)
        if (use.asset == material) {
            ++use.users;
            return use.id;
        }
    MaterialUse use;
    use.asset = material;
    use.id = backend_.createMaterial({material->friction, material->bounciness});
    // Recording the revision now keeps syncMaterials() from pushing the same values again.
    use.revision = material->revision();
    use.users = 1;
    materials_.push_back(use);
    return use.id;
}

// Takes the raw pointer kept in Collider2D::material_. It stays valid because the table entry
// holds a shared_ptr to the asset until its last user is released.
void Physics2DSystem::releaseMaterial(const PhysicsMaterial2D* material) {
    if (!material) return;
    auto it = std::find_if(materials_.begin(), materials_.end(),
                           [material](const MaterialUse& use) { return use.asset.get() == material; });
    if (it == materials_.end() || --it->users > 0) return;
    backend_.destroyMaterial(it->id);
    materials_.erase(it);
}

// ---------------------------------------------------------------- bodies

void Physics2DSystem::rigidbodyEnabled(Rigidbody2D& rb) {
    if (!rb.id_.isNull()) return;
    BodyDef2D def;
    Pose2D pose = poseOf(rb.transform());
    def.type = toBackend(rb.bodyType);
    def.position = pose.position;
    def.angle = pose.angle;
    def.gravityScale = rb.gravityScale;
    def.linearDamping = rb.linearDrag;
    def.angularDamping = rb.angularDrag;
    def.fixedRotation = rb.fixedRotation;
    def.bullet = rb.collisionDetectionMode == CollisionDetectionMode2D::Continuous;
    def.enabled = rb.simulated;
    rb.id_ = backend_.createBody(def);
    // NaN fails the first test and infinity the second, so both end up in the log rather than in
    // the solver.
    if (rb.mass > 0.0f && std::isfinite(rb.mass))
        backend_.setBodyMass(rb.id_, rb.mass);
    else
        logError("'", rb.object().path(), "': Rigidbody2D mass must be above 0, not ", rb.mass,
                 " (the colliders' area gives it one)");
    rb.syncedVersion_ = rb.transform().worldVersion();
    rb.hasChildColliders_ = false;
    rb.moving_ = false;
    bodies_.push_back(&rb);

    // Colliders already running below this object now move with it (unless a body nearer
    // to them holds them).
    childScratch_.clear();
    rb.object().getComponentsInChildren(childScratch_);
    for (Collider2D* c : childScratch_) {
        // Passes over colliders that are not running, those already on this body, and those for
        // which another body is nearer.
        if (!c->registered_ || !c->isActiveAndEnabled() || c->body_ == &rb || nearestBody(*c) != &rb)
            continue;
        // Moving a collider means leaving its static body or outer body and being made again here,
        // which ends its current contacts. The exits wait until every collider has moved.
        detach(*c);
        attach(*c);
    }
    flushExits();
}

void Physics2DSystem::rigidbodyDisabled(Rigidbody2D& rb) {
    if (rb.id_.isNull()) return;
    std::erase(bodies_, &rb);
    // A copy, because detach() erases from rb.colliders_ while this loop runs.
    std::vector<Collider2D*> colliders = rb.colliders_;
    for (Collider2D* c : colliders)
        detach(*c);
    backend_.destroyBody(rb.id_);
    // Cleared before the colliders attach again, so nearestBody() no longer finds this body.
    rb.id_ = {};
    rb.colliders_.clear();
    rb.moving_ = rb.movePosition_ = rb.moveRotation_ = false;
    // Colliders that stay (only the body went) fall back to a body further up, or stand alone.
    for (Collider2D* c : colliders)
        if (c->registered_ && c->isActiveAndEnabled() && c->object().activeInHierarchy()) attach(*c);
    flushExits();
}

void Physics2DSystem::bodyTypeChanged(Rigidbody2D& rb) {
    backend_.setBodyType(rb.id_, toBackend(rb.bodyType));
    // Drops a pending restore, so writeBack() will not put the velocity saved under the old type
    // back on the body.
    rb.moving_ = false;
}

// Sets the world and the transform together, then records the versions, so the next pushBody()
// does not see a script move and push the pose again.
void Physics2DSystem::teleport(Rigidbody2D& rb, glm::vec2 position, float angle) {
    backend_.setBodyTransform(rb.id_, position, angle);
    Transform& t = rb.transform();
    t.setPositionAndRotation({position.x, position.y, t.position().z}, rotationAboutZ(angle));
    rb.syncedVersion_ = t.worldVersion();
    for (Collider2D* c : rb.colliders_)
        c->syncedVersion_ = c->transform().worldVersion();
}

// ---------------------------------------------------------------- joints

void Physics2DSystem::jointEnabled(Joint2D& j) {
    if (std::find(joints_.begin(), joints_.end(), &j) != joints_.end()) return;
    joints_.push_back(&j);
    syncJoint(j);
}

void Physics2DSystem::jointDisabled(Joint2D& j) {
    std::erase(joints_, &j);
    backend_.destroyJoint(j.id_);
    j.id_ = {};
    j.builtBody_ = j.builtConnected_ = {};
    j.failed_ = false;
    j.ownBody_.reset();
}

// Makes the joint once both bodies are in the world, and again whenever one was remade.
void Physics2DSystem::syncJoint(Joint2D& j) {
    // The body is cached in a handle and looked up again whenever the handle gives nothing.
    Rigidbody2D* own = j.ownBody_.get();
    if (!own) {
        own = j.getComponent<Rigidbody2D>();
        j.ownBody_ = own;
    }
    Rigidbody2D* connected = j.connectedBody.get();
    // An unset connectedBody ties the joint to the world. A connected body that has no id yet
    // leaves b null, so the joint waits instead.
    const bool toWorld = j.connectedBody.isNull();
    const BodyId2D a = own ? own->id_ : BodyId2D{};
    const BodyId2D b = connected ? connected->id_ : BodyId2D{};
    const bool ready = !a.isNull() && (toWorld || !b.isNull());
    // Nothing to do while the joint still stands on the same two bodies. failed_ also returns
    // here, so a refused joint logs once and is tried again only after a body changes or the joint
    // is re-enabled.
    if (ready && a == j.builtBody_ && b == j.builtConnected_ && (j.failed_ || backend_.isValid(j.id_)))
        return;
    backend_.destroyJoint(j.id_);
    j.id_ = {};
    j.failed_ = false;
    if (!ready) return;

    JointFrame2D frame;
    frame.body = a;
    frame.connectedBody = b;
    // Anchors are given in unscaled local units: (0.5, 0) on an object scaled by 2 is (1, 0) on
    // the body.
    frame.anchor = j.anchor * scale2(own->transform());
    frame.worldAnchor = backend_.bodyWorldPoint(a, frame.anchor);
    if (toWorld) {
        // Takes the point where the anchor is now, so the two ends start together. It is written
        // to the component too, and taken afresh each time the joint is remade.
        if (j.autoConfigureConnectedAnchor) j.connectedAnchor = frame.worldAnchor;
        frame.connectedAnchor = frame.connectedWorldAnchor = j.connectedAnchor;
    } else {
        const glm::vec2 scale = scale2(connected->transform());
        if (j.autoConfigureConnectedAnchor) {
            frame.connectedAnchor = backend_.bodyLocalPoint(b, frame.worldAnchor);
            j.connectedAnchor = frame.connectedAnchor / glm::max(glm::abs(scale), glm::vec2(1e-6f));
        } else {
            frame.connectedAnchor = j.connectedAnchor * scale;
        }
        frame.connectedWorldAnchor = backend_.bodyWorldPoint(b, frame.connectedAnchor);
    }
    frame.collideConnected = j.enableCollision;
    j.id_ = j.create(backend_, frame);
    // Stored even when creation fails, since the early return above compares against these ids.
    j.builtBody_ = a;
    j.builtConnected_ = b;
    if (j.id_.isNull()) {
        j.failed_ = true;
        logError("'", j.object().path(), "': ", j.type().name().str(),
                 " cannot be made: ", backend_.lastError());
    }
}

} // namespace eng
