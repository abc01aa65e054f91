#pragma once

// Base of the 2D joints. A joint links the Rigidbody2D on its own object to connectedBody, or
// pins it to the world when connectedBody was never set. Anchors are in each object's own space
// and scale with it; with autoConfigureConnectedAnchor the connected anchor is placed where the
// anchor is when the joint is made (and written back into connectedAnchor).
//
// The joint is made at the next physics step once both bodies are in the world, and made again
// after either body leaves and comes back. A connectedBody that was set and then destroyed or
// disabled leaves the joint waiting (not pinned to the world).

#include "engine/core/reflect.h"
#include "engine/physics2d/physics2d_types.h"
#include "engine/physics2d/rigidbody_2d.h"

namespace eng {

class Physics2DSystem;
class PhysicsWorld2D;

// What a concrete joint needs to make itself: bodies and anchors in body space.
struct JointFrame2D {
    BodyId2D body;
    BodyId2D connectedBody;          // null: the world
    glm::vec2 anchor{0.0f};          // body space
    glm::vec2 connectedAnchor{0.0f}; // connected body's space, or a world point
    glm::vec2 worldAnchor{0.0f};
    glm::vec2 connectedWorldAnchor{0.0f};
    bool collideConnected = false;
};

class Joint2D : public Component {
public:
    Handle<Rigidbody2D> connectedBody;
    glm::vec2 anchor{0.0f};          // m, this object's space
    glm::vec2 connectedAnchor{0.0f}; // m, connectedBody's object space, or a world point
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false; // let the two bodies collide with each other

    void setConnectedBody(Rigidbody2D* body);

    // Whether the joint acts now (both bodies are in the world).
    bool isActive() const;
    glm::vec2 reactionForce() const; // N, on this body during the last step
    float reactionTorque() const;    // N m
    JointId2D jointId() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

    ENG_ABSTRACT_COMPONENT(Joint2D, Component,
                           ENG_FIELDS(connectedBody, anchor, connectedAnchor, autoConfigureConnectedAnchor,
                                      enableCollision))

protected:
    virtual JointId2D create(PhysicsWorld2D& world, const JointFrame2D& frame) = 0;
    // For settings the world cannot change in place: make the joint again at the next step.
    void remake();
    PhysicsWorld2D* world() const;

private:
    friend class Physics2DSystem;

    JointId2D id_;
    BodyId2D builtBody_;
    BodyId2D builtConnected_;
    Handle<Rigidbody2D> ownBody_;
    bool failed_ = false; // refused by the world for these bodies; not retried until they change
};

} // namespace eng
