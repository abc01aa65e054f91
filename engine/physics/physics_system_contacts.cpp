// Contact delivery: the backend's events of a step become the components' trigger and
// collision callbacks, and a destroyed collider ends its contacts on the other side.

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace eng {

namespace {

bool isTriggerEvent(ContactEventType type) {
    return type == ContactEventType::TriggerEnter || type == ContactEventType::TriggerStay ||
           type == ContactEventType::TriggerExit;
}

// Destroying is deferred, so an object destroyed this frame is still here: it gets no more calls.
bool isBeingDestroyed(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (p->isDestroyQueued()) return true;
    return false;
}

// The collider's object, and its rigid body's object when that is another one.
void receiversOf(const Collider& c, ObjectHandle (&out)[2]) {
    SceneObject* own = &c.object();
    SceneObject* body = c.attachedRigidbody() ? &c.attachedRigidbody()->object() : nullptr;
    out[0] = own;
    out[1] = body != own ? body : nullptr;
}

} // namespace

Collider* PhysicsSystem::colliderOf(uint64_t userId) {
    if (userId == 0) return nullptr;
    Referenceable* target = SlotTable::components().get(uint32_t(userId), uint32_t(userId >> 32));
    auto* component = static_cast<Component*>(target);
    // Bodies made directly on the backend may carry user ids of their own.
    if (!component || !component->type().isA(Collider::staticType())) return nullptr;
    return static_cast<Collider*>(component);
}

void PhysicsSystem::fillHit(const ShapeHit& from, RaycastHit& to) const {
    Collider* c = colliderOf(from.shapeUserId);
    to.collider = c;
    to.rigidbody = c ? c->attachedRigidbody() : nullptr;
    to.point = from.point;
    to.normal = from.normal;
    to.distance = from.distance;
}

void PhysicsSystem::deliverContacts() {
    const std::vector<ContactEvent>& events = backend_.contactEvents();
    if (events.empty()) return;
    // A copy: receivers may make or remove bodies while we walk it.
    events_.assign(events.begin(), events.end());
    for (const ContactEvent& e : events_)
        deliver(e);
}

void PhysicsSystem::deliver(const ContactEvent& e) {
    Collider* a = colliderOf(e.shapeUserA);
    Collider* b = colliderOf(e.shapeUserB);
    // A destroyed collider's contacts were ended on the other side when it went.
    if (!a || !b) return;
    const Handle<Collider> handleA(a), handleB(b);
    if (isTriggerEvent(e.type)) {
        deliverTrigger(e.type, handleA, handleB);
        deliverTrigger(e.type, handleB, handleA);
        return;
    }
    deliverCollision(e.type, handleA, collisionFor(e, true, *a, *b));
    a = handleA.get();
    b = handleB.get();
    if (a && b) deliverCollision(e.type, handleB, collisionFor(e, false, *b, *a));
}

Collision PhysicsSystem::collisionFor(const ContactEvent& e, bool forA, Collider& receiver,
                                      Collider& other) const {
    // The backend's normal points from B to A and its relative velocity is A's minus B's.
    const float towardsReceiver = forA ? 1.0f : -1.0f;
    Collision c;
    c.collider = &other;
    c.rigidbody = other.attachedRigidbody();
    c.gameObject = &other.object();
    c.relativeVelocity = -towardsReceiver * e.relativeVelocity;
    c.impulse = towardsReceiver * e.impulse * e.normal;
    if (e.pointCount > 0) {
        c.contactCount = 1;
        c.contacts_[0] = ContactPoint{e.point, towardsReceiver * e.normal, &receiver, &other};
    }
    return c;
}

void PhysicsSystem::deliverTrigger(ContactEventType type, const Handle<Collider>& receiver,
                                   const Handle<Collider>& other) {
    const Collider* r = receiver.get();
    if (!r) return;
    ObjectHandle objects[2];
    receiversOf(*r, objects);
    for (const ObjectHandle& handle : objects) {
        SceneObject* o = handle.get();
        if (!o) continue;
        // By index: a receiver may add components (they get nothing this time).
        const size_t count = o->components().size();
        for (size_t i = 0; i < count && i < o->components().size(); ++i) {
            Component* c = o->components()[i].get();
            Collider* otherCollider = other.get();
            if (!otherCollider) return;
            if (!c->isActiveAndEnabled() || isBeingDestroyed(*o)) continue;
            switch (type) {
            case ContactEventType::TriggerEnter:
                c->OnTriggerEnter(*otherCollider);
                break;
            case ContactEventType::TriggerStay:
                c->OnTriggerStay(*otherCollider);
                break;
            default:
                c->OnTriggerExit(*otherCollider);
                break;
            }
        }
    }
}

void PhysicsSystem::deliverCollision(ContactEventType type, const Handle<Collider>& receiver,
                                     const Collision& collision) {
    const Collider* r = receiver.get();
    if (!r) return;
    ObjectHandle objects[2];
    receiversOf(*r, objects);
    for (const ObjectHandle& handle : objects) {
        SceneObject* o = handle.get();
        if (!o) continue;
        const size_t count = o->components().size();
        for (size_t i = 0; i < count && i < o->components().size(); ++i) {
            Component* c = o->components()[i].get();
            if (!c->isActiveAndEnabled() || isBeingDestroyed(*o)) continue;
            switch (type) {
            case ContactEventType::CollisionEnter:
                c->OnCollisionEnter(collision);
                break;
            case ContactEventType::CollisionStay:
                c->OnCollisionStay(collision);
                break;
            default:
                c->OnCollisionExit(collision);
                break;
            }
        }
    }
}

void PhysicsSystem::colliderDestroyed(Collider& c) {
    if (touchingStale_) {
        backend_.touchingPairs(touching_);
        touchingStale_ = false;
    }
    const uint64_t id = userIdOf(c);
    for (size_t i = 0; i < touching_.size();) {
        const ContactEvent pair = touching_[i];
        const bool isA = pair.shapeUserA == id;
        if (!isA && pair.shapeUserB != id) {
            ++i;
            continue;
        }
        // Taken out first, so neither side's later destroy ends the pair a second time.
        touching_.erase(touching_.begin() + long(i));
        Collider* other = colliderOf(isA ? pair.shapeUserB : pair.shapeUserA);
        if (!other || other == &c) continue;
        const Handle<Collider> gone(&c), survivor(other);
        if (isTriggerEvent(pair.type)) {
            deliverTrigger(ContactEventType::TriggerExit, survivor, gone);
        } else {
            ContactEvent exit = pair;
            exit.pointCount = 0;
            exit.impulse = 0.0f;
            exit.relativeVelocity = glm::vec3(0.0f);
            deliverCollision(ContactEventType::CollisionExit, survivor, collisionFor(exit, !isA, *other, c));
        }
    }
}

} // namespace eng
