// Contact pairs and their delivery to components.
//
// Pairs are kept sorted by their world collider indices, so stays come in the same order every
// run. During a delivery the list is only marked (dead pairs stay until it ends), so receivers
// may disable colliders, deactivate or destroy objects while it runs.

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics2d/collider_2d.h"
#include "engine/physics2d/collision_2d.h"
#include "engine/physics2d/physics2d_system.h"
#include "engine/physics2d/rigidbody_2d.h"

namespace eng {

namespace {

uint64_t keyOf(ColliderId2D a, ColliderId2D b) {
    return (uint64_t{a.index} << 32) | b.index;
}

// Calls fn on every enabled component of an active object, in order. Receivers may add
// components (they are called too) or switch the object off (the rest are skipped). Objects are
// only freed at the end of the frame, so the object itself outlives the loop.
template <class Fn>
void forEachReceiver(SceneObject& o, Fn&& fn) {
    for (size_t i = 0; o.activeInHierarchy() && i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (c->isActiveAndEnabled()) fn(*c);
    }
}

} // namespace

Physics2DSystem::Pair* Physics2DSystem::findPair(ColliderId2D a, ColliderId2D b) {
    const uint64_t key = keyOf(a, b);
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const Pair& p, uint64_t k) { return p.key < k; });
    for (; it != pairs_.end() && it->key == key; ++it)
        if (it->alive && it->ids[0] == a && it->ids[1] == b) return &*it;
    return nullptr;
}

void Physics2DSystem::addPair(const Pair& pair) {
    auto it = std::upper_bound(pairs_.begin(), pairs_.end(), pair.key,
                               [](uint64_t k, const Pair& p) { return k < p.key; });
    pairs_.insert(it, pair);
}

void Physics2DSystem::deliverContacts() {
    delivering_ = true;
    for (const ContactEvent2D& e : backend_.contactEvents()) {
        switch (e.type) {
        case ContactEventType2D::CollisionBegin:
        case ContactEventType2D::TriggerEnter: {
            Collider2D* a = colliderOf(e.a.collider);
            Collider2D* b = colliderOf(e.b.collider);
            if (!a || !b) continue; // one went away since the step
            Pair pair;
            pair.key = keyOf(e.a.collider, e.b.collider);
            pair.ids[0] = e.a.collider;
            pair.ids[1] = e.b.collider;
            pair.colliders[0] = a;
            pair.colliders[1] = b;
            pair.bodies[0] = a->body_;
            pair.bodies[1] = b->body_;
            pair.trigger = e.type == ContactEventType2D::TriggerEnter;
            addPair(pair);
            deliver(Phase::Enter, pair, &e);
            break;
        }
        case ContactEventType2D::CollisionEnd:
        case ContactEventType2D::TriggerExit: {
            Pair* found = findPair(e.a.collider, e.b.collider);
            if (!found) continue; // ended already, when a collider went away
            found->alive = false;
            pairsDirty_ = true;
            const Pair ended = *found;
            deliver(Phase::Exit, ended, &e);
            break;
        }
        }
    }
    // Only flags change while receivers run, so the list can be walked in place.
    for (size_t i = 0; i < pairs_.size(); ++i) {
        Pair& pair = pairs_[i];
        if (!pair.alive) continue;
        if (pair.fresh) {
            pair.fresh = false;
            continue;
        }
        deliver(Phase::Stay, pair, nullptr);
    }
    delivering_ = false;
    flushExits();
}

void Physics2DSystem::endPairsOf(const Collider2D& c) {
    if (c.id_.isNull()) return;
    for (Pair& pair : pairs_) {
        if (!pair.alive || (pair.ids[0] != c.id_ && pair.ids[1] != c.id_)) continue;
        pair.alive = false;
        pairsDirty_ = true;
        exits_.push_back(pair);
    }
}

void Physics2DSystem::flushExits() {
    if (delivering_) return; // the delivery running now ends with these
    delivering_ = true;
    for (size_t i = 0; i < exits_.size(); ++i) {
        const Pair pair = exits_[i]; // receivers may queue more
        deliver(Phase::Exit, pair, nullptr);
    }
    exits_.clear();
    delivering_ = false;
    if (pairsDirty_) {
        std::erase_if(pairs_, [](const Pair& p) { return !p.alive; });
        pairsDirty_ = false;
    }
}

void Physics2DSystem::deliver(Phase phase, const Pair& pair, const ContactEvent2D* event) {
    deliverSide(phase, pair, 0, event);
    deliverSide(phase, pair, 1, event);
}

void Physics2DSystem::deliverSide(Phase phase, const Pair& pair, int side, const ContactEvent2D* event) {
    Collider2D* self = pair.colliders[side].get();
    if (!self) return;
    const int other = 1 - side;
    // The collider's object hears of it, and so does its body's object when that is another.
    SceneObject* receivers[2] = {&self->object(), nullptr};
    if (Rigidbody2D* rb = pair.bodies[side].get(); rb && &rb->object() != receivers[0])
        receivers[1] = &rb->object();

    if (pair.trigger) {
        for (SceneObject* o : receivers) {
            if (!o) continue;
            forEachReceiver(*o, [&](Component& c) {
                Collider2D* otherCollider = pair.colliders[other].get();
                if (!otherCollider) return;
                switch (phase) {
                case Phase::Enter:
                    c.OnTriggerEnter2D(*otherCollider);
                    break;
                case Phase::Stay:
                    c.OnTriggerStay2D(*otherCollider);
                    break;
                case Phase::Exit:
                    c.OnTriggerExit2D(*otherCollider);
                    break;
                }
            });
        }
        return;
    }

    Collision2D collision;
    collision.collider = pair.colliders[other];
    collision.otherCollider = pair.colliders[side];
    collision.rigidbody = pair.bodies[other];
    collision.otherRigidbody = pair.bodies[side];
    if (Collider2D* otherCollider = pair.colliders[other].get())
        collision.gameObject = &otherCollider->object();
    // The world orients events from side 0 to side 1; receivers see them pointing at themselves.
    const float sign = side == 0 ? -1.0f : 1.0f;
    if (phase == Phase::Stay) {
        collision.source_ = &backend_;
        collision.otherId_ = pair.ids[other];
        collision.selfId_ = pair.ids[side];
    } else if (event) {
        collision.relativeVelocity_ = sign * event->relativeVelocity;
        if (phase == Phase::Enter) {
            collision.count_ = event->pointCount;
            for (int i = 0; i < event->pointCount; ++i)
                collision.points_[i] = {event->points[i], sign * event->normal};
        }
    }
    for (SceneObject* o : receivers) {
        if (!o) continue;
        forEachReceiver(*o, [&](Component& c) {
            switch (phase) {
            case Phase::Enter:
                c.OnCollisionEnter2D(collision);
                break;
            case Phase::Stay:
                c.OnCollisionStay2D(collision);
                break;
            case Phase::Exit:
                c.OnCollisionExit2D(collision);
                break;
            }
        });
    }
}

bool Physics2DSystem::isTouching(const Collider2D& c, const Collider2D* other, LayerMask layers) const {
    if (c.id_.isNull()) return false;
    for (const Pair& pair : pairs_) {
        if (!pair.alive) continue;
        int side = pair.ids[0] == c.id_ ? 0 : (pair.ids[1] == c.id_ ? 1 : -1);
        if (side < 0) continue;
        Collider2D* o = colliderOf(pair.ids[1 - side]);
        if (!o) continue;
        if (other ? o == other : ((layers >> o->object().layer()) & 1u) != 0) return true;
    }
    return false;
}

std::size_t Physics2DSystem::touchingPairCount() const {
    return static_cast<std::size_t>(
        std::count_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return p.alive; }));
}

} // namespace eng
