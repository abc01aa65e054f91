// The character: a kinematic capsule moved by collide-and-slide over Bullet convex sweeps.
//
// A move runs in three passes, like a person walking: lift by the step offset, move sideways
// sliding along what blocks the way, then drop back down by the lift plus any fall, looking for
// ground. If that lift put the capsule onto a surface too steep to stand on, the move is redone
// without it, so steps climb but steep slopes do not. Each pass sweeps the capsule, stops a
// small skin short of what it hits and slides the rest of the way along the surface. The same
// input gives the same output: no randomness, fixed iteration counts.

#include <algorithm>
#include <cmath>

#include "engine/physics/query_callbacks.h"

namespace eng {

using namespace physics_detail;

namespace {

constexpr float kSkin = 0.01f;        // clearance kept between the capsule and the world
constexpr float kGroundProbe = 0.02f; // extra reach of the downward sweep when looking for ground
constexpr float kMinMove = 1e-5f;
constexpr int kMaxSlides = 4;
constexpr int kMaxRecoverIterations = 4;
const btVector3 kUp(0, 1, 0);

enum class Pass { Up, Side, Down };

struct SweepHit {
    bool hit = false;
    float distance = 0.0f;  // along the sweep to the contact
    float travelled = 0.0f; // how far the capsule actually moved
    btVector3 normal{0, 1, 0};
    btVector3 point{0, 0, 0};
    const btCollisionObject* object = nullptr;
    int part = -1;
};

struct Attempt {
    btVector3 position{0, 0, 0};
    uint8_t flags = kCollidedNone;
    bool grounded = false;
    bool landedOnSteep = false;
    btVector3 groundNormal{0, 1, 0};
};

// Deepest penetration of the capsule into solid shapes, from a contact test.
struct PenetrationCollector : btCollisionWorld::ContactResultCallback {
    PenetrationCollector(const QueryScope& scope, const btCollisionObject* self) : scope(scope), self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return scope.accepts(proxy); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        const bool selfFirst = wrap0->getCollisionObject() == self;
        const btCollisionObject* other =
            selfFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
        if (!scope.acceptsPart(*other, selfFirst ? index1 : index0)) return 0;
        if (point.getDistance() < depth) {
            depth = point.getDistance();
            // The normal on B points towards A; push the capsule away from the other shape.
            pushDirection = selfFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        }
        return 0;
    }

    QueryScope scope;
    const btCollisionObject* self;
    float depth = 0.0f;
    btVector3 pushDirection{0, 0, 0};
};

class CharacterMover {
public:
    CharacterMover(PhysicsWorld::Impl& world, BodyRecord& body, uint32_t index,
                   std::vector<CharacterHit>* hits)
        : world_(world), body_(body), state_(*body.character), hits_(hits),
          capsule_(static_cast<btConvexShape*>(body.shapes[0].built.shape)) {
        scope_.world = &world;
        scope_.layerMask = world.layerMasks[body.layer];
        scope_.hitTriggers = false;
        scope_.self = body.rigid.get();
        scope_.selfBody = int(index);
    }

    CharacterMoveResult move(const btVector3& displacement, float dt) {
        btRigidBody& rigid = *body_.rigid;
        const btVector3 start = rigid.getWorldTransform().getOrigin();
        btVector3 position = start;
        recoverFromPenetration(position);

        const float vertical = displacement.y();
        const btVector3 horizontal(displacement.x(), 0.0f, displacement.z());
        // Steps are climbed only from the ground and never while rising, so a jump stays a jump.
        const bool useStep = state_.last.grounded && state_.stepOffset > 0.0f && vertical <= 0.0f &&
                             horizontal.length2() > kMinMove * kMinMove;
        const size_t hitMark = hits_ ? hits_->size() : 0;
        Attempt attempt = run(position, horizontal, vertical, useStep);
        if (useStep && attempt.landedOnSteep) {
            if (hits_) hits_->resize(hitMark);
            attempt = run(position, horizontal, vertical, false);
        }

        setCapsulePosition(attempt.position);
        CharacterMoveResult result;
        result.flags = attempt.flags;
        result.grounded = attempt.grounded;
        result.groundNormal = toGlm(attempt.groundNormal);
        if (dt > 0.0f) result.velocity = toGlm((attempt.position - start) / dt);
        return result;
    }

private:
    Attempt run(const btVector3& start, const btVector3& horizontal, float vertical, bool useStep) {
        Attempt attempt;
        attempt.position = start;
        btVector3& position = attempt.position;
        // A step is only a step if what we land on is no higher than this.
        highestStep_ = useStep ? start.y() - 0.5f * state_.height + state_.stepOffset + kSkin : INFINITY;
        // From the ground, look as far down for more ground as a step is high.
        groundReach_ = state_.last.grounded ? std::max(state_.stepOffset, kGroundProbe) : kGroundProbe;

        const float stepLift = useStep ? state_.stepOffset : 0.0f;
        const float rise = stepLift + std::max(vertical, 0.0f);
        float lifted = 0.0f;
        if (rise > kMinMove) {
            const float before = position.y();
            SweepHit hit = moveStraight(position, kUp * rise);
            if (hit.hit && vertical > 0.0f) record(hit, kUp, Pass::Up, attempt);
            lifted = position.y() - before;
        }

        slide(position, horizontal, Pass::Side, attempt);

        // Rising moves leave the ground and do not look for it.
        if (vertical <= 0.0f) {
            const float drop = std::min(lifted, stepLift) + std::max(-vertical, 0.0f);
            slide(position, -kUp * drop, Pass::Down, attempt);
        }
        return attempt;
    }

    // Collide-and-slide along delta: move until blocked, then carry on with what is left of the
    // motion projected onto the blocking surface, up to kMaxSlides surfaces. The first sweep of
    // the drop looks groundReach_ further for ground to settle on, so a character walking down
    // stairs or over a bump keeps its feet on the ground.
    void slide(btVector3& position, btVector3 delta, Pass pass, Attempt& attempt) {
        const btVector3 intended = delta;
        btVector3 planes[kMaxSlides];
        int planeCount = 0;
        for (int i = 0; i < kMaxSlides; ++i) {
            const float length = delta.length();
            const bool firstDrop = pass == Pass::Down && i == 0;
            if (length < kMinMove && !firstDrop) break;
            const btVector3 direction = length >= kMinMove ? delta / length : -kUp;
            const float reach = firstDrop ? groundReach_ : 0.0f;
            SweepHit hit = sweep(position, direction, length + kSkin + reach);
            if (!hit.hit) {
                position += direction * length;
                break;
            }

            btVector3 normal = hit.normal;
            if (pass == Pass::Down) {
                btVector3 ground;
                // Lifted onto the top of something taller than a step: not a way up.
                const bool tooHigh = hit.point.y() > highestStep_;
                if (!tooHigh && standsOn(hit, ground)) {
                    advance(position, direction, hit, length + reach);
                    record(hit, direction, pass, attempt);
                    attempt.grounded = true;
                    attempt.groundNormal = ground;
                    break;
                }
                if (hit.distance > length + kSkin) {
                    // Only seen through the reach; nothing to stand on within the real motion.
                    position += direction * length;
                    break;
                }
                advance(position, direction, hit, length);
                record(hit, direction, pass, attempt);
                attempt.landedOnSteep = true;
                if (tooHigh) break;
            } else {
                advance(position, direction, hit, length);
                record(hit, direction, pass, attempt);
                if (pass == Pass::Up) break;
                if (!isWalkable(normal)) {
                    // Walking into a wall or a steep slope: it blocks like an upright wall, so
                    // the slide never gains height on it.
                    normal.setY(0.0f);
                    if (normal.length2() < 1e-6f) break;
                    normal.normalize();
                }
            }

            btVector3 remaining = direction * std::max(length - hit.travelled, 0.0f);
            remaining -= normal * remaining.dot(normal);
            for (int k = 0; k < planeCount; ++k) {
                if (remaining.dot(planes[k]) >= 0.0f) continue;
                // Pressed into two surfaces: follow their crease, or stop in a corner.
                btVector3 crease = planes[k].cross(normal);
                if (crease.length2() < 1e-8f) {
                    remaining.setZero();
                    break;
                }
                crease.normalize();
                remaining = crease * crease.dot(remaining);
            }
            planes[planeCount++] = normal;
            // Never turn back against the intended motion: that is how corners jitter.
            if (remaining.dot(intended) <= 0.0f) break;
            delta = remaining;
        }
    }

    // Moves position along delta until something blocks it.
    SweepHit moveStraight(btVector3& position, const btVector3& delta) {
        const float length = delta.length();
        const btVector3 direction = length > kMinMove ? delta / length : -kUp;
        SweepHit hit = sweep(position, direction, length + kSkin);
        if (!hit.hit) {
            position += direction * length;
            hit.travelled = length;
            return hit;
        }
        advance(position, direction, hit, length);
        return hit;
    }

    // Moves up to the hit, stopping kSkin short of it measured along the surface normal, and
    // never further than limit.
    static void advance(btVector3& position, const btVector3& direction, SweepHit& hit, float limit) {
        const float approach = -direction.dot(hit.normal);
        const float backoff = approach > 1e-3f ? kSkin / approach : hit.distance;
        hit.travelled = std::clamp(hit.distance - backoff, 0.0f, limit);
        position += direction * hit.travelled;
    }

    SweepHit sweep(const btVector3& from, const btVector3& direction, float length) {
        SweepHit hit;
        if (length <= 0.0f) return hit;
        ClosestSweep callback(scope_);
        callback.direction = direction;
        callback.rejectReceding = true;
        const btTransform a(btQuaternion::getIdentity(), from);
        const btTransform b(btQuaternion::getIdentity(), from + direction * length);
        world_.world->convexSweepTest(capsule_, a, b, callback);
        if (!callback.object) return hit;
        hit.hit = true;
        hit.distance = callback.m_closestHitFraction * length;
        hit.normal = callback.normal.normalized();
        hit.point = callback.point;
        hit.object = callback.object;
        hit.part = callback.part;
        return hit;
    }

    bool isWalkable(const btVector3& normal) const { return normal.y() >= state_.minGroundNormalY - 1e-4f; }

    // Whether a downward hit is ground to stand on. On an edge the sweep's normal leans
    // towards the capsule; the surface just beyond the contact tells the truth.
    bool standsOn(const SweepHit& hit, btVector3& ground) {
        if (isWalkable(hit.normal)) {
            ground = hit.normal;
            return true;
        }
        btVector3 outward(-hit.normal.x(), 0.0f, -hit.normal.z());
        if (outward.length2() < 1e-8f) return false;
        outward.normalize();
        const btVector3 from = hit.point + outward * (2.0f * kSkin) + kUp * 0.05f;
        const btVector3 to = from - kUp * 0.1f;
        ClosestRay ray(scope_);
        world_.world->rayTest(from, to, ray);
        if (!ray.hasHit()) return false;
        const btVector3 normal = ray.normal.normalized();
        if (!isWalkable(normal)) return false;
        ground = normal;
        return true;
    }

    void record(const SweepHit& hit, const btVector3& direction, Pass pass, Attempt& attempt) {
        switch (pass) {
        case Pass::Up:
            attempt.flags |= kCollidedAbove;
            break;
        case Pass::Down:
            attempt.flags |= kCollidedBelow;
            break;
        case Pass::Side:
            if (hit.normal.y() >= state_.minGroundNormalY)
                attempt.flags |= kCollidedBelow;
            else if (hit.normal.y() <= -state_.minGroundNormalY)
                attempt.flags |= kCollidedAbove;
            else
                attempt.flags |= kCollidedSides;
            break;
        }
        if (!hits_) return;
        CharacterHit& out = hits_->emplace_back();
        describeHit(world_, *hit.object, hit.part, out);
        out.point = toGlm(hit.point);
        out.normal = toGlm(hit.normal);
        out.moveDirection = toGlm(direction);
        out.moveLength = hit.travelled;
    }

    // Pushes the capsule out of whatever moved into it since the last move (a platform, a
    // door, a taller capsule after standing up), deepest contact first.
    void recoverFromPenetration(btVector3& position) {
        for (int i = 0; i < kMaxRecoverIterations; ++i) {
            setCapsulePosition(position);
            PenetrationCollector collector(scope_, body_.rigid.get());
            world_.world->contactTest(body_.rigid.get(), collector);
            if (collector.depth >= -1e-4f || collector.pushDirection.fuzzyZero()) break;
            position += collector.pushDirection.normalized() * (kSkin - collector.depth);
        }
    }

    void setCapsulePosition(const btVector3& position) {
        btTransform t = body_.rigid->getWorldTransform();
        t.setOrigin(position);
        body_.rigid->setWorldTransform(t);
        if (body_.inWorld) world_.world->updateSingleAabb(body_.rigid.get());
    }

    PhysicsWorld::Impl& world_;
    BodyRecord& body_;
    CharacterState& state_;
    std::vector<CharacterHit>* hits_;
    btConvexShape* capsule_;
    QueryScope scope_;
    float highestStep_ = INFINITY;
    float groundReach_ = kGroundProbe;
};

// Whether any solid shape of the character's layers overlaps the object.
struct OverlapFinder : btCollisionWorld::ContactResultCallback {
    OverlapFinder(const QueryScope& scope, const btCollisionObject* probe) : scope(scope), probe(probe) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return !found && scope.accepts(proxy); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        const bool probeFirst = wrap0->getCollisionObject() == probe;
        const btCollisionObject* other =
            probeFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
        if (point.getDistance() < 0.0f && scope.acceptsPart(*other, probeFirst ? index1 : index0))
            found = true;
        return 0;
    }

    QueryScope scope;
    const btCollisionObject* probe;
    bool found = false;
};

float cosOfSlope(float slopeLimit) {
    return std::cos(std::clamp(slopeLimit, 0.0f, 1.5707f));
}

} // namespace

BodyId PhysicsWorld::createCharacter(const CharacterDesc& desc) {
    BodyDesc bodyDesc;
    bodyDesc.type = BodyType::Kinematic;
    bodyDesc.position = desc.position;
    bodyDesc.layer = desc.layer;
    bodyDesc.userId = desc.userId;
    bodyDesc.useGravity = false;
    const BodyId id = createBody(bodyDesc);
    ShapeDesc capsule = ShapeDesc::capsule(desc.radius, desc.height, desc.center);
    capsule.userId = desc.userId;
    addShape(id, capsule);

    BodyRecord& body = *impl_->find(id);
    auto state = std::make_unique<CharacterState>();
    state->radius = desc.radius;
    state->height = desc.height;
    state->center = toBt(desc.center);
    state->stepOffset = std::max(desc.stepOffset, 0.0f);
    state->slopeLimit = desc.slopeLimit;
    state->minGroundNormalY = cosOfSlope(desc.slopeLimit);
    body.character = std::move(state);
    return id;
}

bool PhysicsWorld::isCharacter(BodyId id) const {
    const BodyRecord* body = impl_->find(id);
    return body && body->character;
}

CharacterMoveResult PhysicsWorld::moveCharacter(BodyId id, glm::vec3 displacement, float dt,
                                                std::vector<CharacterHit>* hits) {
    BodyRecord* body = impl_->find(id);
    if (!body || !body->character || !body->inWorld) return {};
    const btVector3 delta = toBt(displacement);
    if (!std::isfinite(delta.length2())) return body->character->last;
    CharacterMover mover(*impl_, *body, id.index, hits);
    body->character->last = mover.move(delta, dt);
    return body->character->last;
}

void PhysicsWorld::setCharacterShape(BodyId id, float height, float radius, glm::vec3 center) {
    Impl& w = *impl_;
    BodyRecord* body = w.find(id);
    if (!body || !body->character) return;
    // Game code sets its stance every frame; only a real change rebuilds the capsule.
    const CharacterState& state = *body->character;
    if (state.radius == radius && state.height == height && state.center == toBt(center)) return;
    ShapeDesc desc = ShapeDesc::capsule(radius, height, center);
    BuiltShape built;
    if (!isShapeBuildable(desc, body->type) || !buildShape(desc, w.meshes, built)) return;
    ShapeRecord& shape = body->shapes[0];
    BuiltShape old = std::move(shape.built);
    shape.built = std::move(built);
    shape.local = toBt(center, glm::quat(1, 0, 0, 0));
    w.rebuildMovingShape(*body);
    releaseShape(old, w.meshes);
    body->character->radius = radius;
    body->character->height = height;
    body->character->center = toBt(center);
}

bool PhysicsWorld::characterFits(BodyId id, float height, float radius, glm::vec3 center) {
    Impl& w = *impl_;
    BodyRecord* body = w.find(id);
    if (!body || !body->character) return false;
    const float r = std::max(radius, 1e-3f);
    btCapsuleShape capsule(r, std::max(height - 2.0f * r, 0.0f));
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    const btVector3 origin = toBt(getTransform(id).position);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), origin + toBt(center)));
    QueryScope scope;
    scope.world = &w;
    scope.layerMask = w.layerMasks[body->layer];
    scope.self = body->rigid.get();
    scope.selfBody = int(id.index);
    OverlapFinder finder(scope, &probe);
    w.world->contactTest(&probe, finder);
    return !finder.found;
}

void PhysicsWorld::setStepOffset(BodyId id, float stepOffset) {
    BodyRecord* body = impl_->find(id);
    if (body && body->character) body->character->stepOffset = std::max(stepOffset, 0.0f);
}

void PhysicsWorld::setSlopeLimit(BodyId id, float slopeLimit) {
    BodyRecord* body = impl_->find(id);
    if (!body || !body->character) return;
    body->character->slopeLimit = slopeLimit;
    body->character->minGroundNormalY = cosOfSlope(slopeLimit);
}

CharacterMoveResult PhysicsWorld::lastMove(BodyId id) const {
    const BodyRecord* body = impl_->find(id);
    return body && body->character ? body->character->last : CharacterMoveResult{};
}

} // namespace eng
