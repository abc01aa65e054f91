#pragma once

// Base of the joints. A joint ties its object's Rigidbody to connectedBody (or to the world when
// that is empty). Anchor and axis are in the object's local space (the anchor scaled with it).
// The poses when the joint is made are its rest pose; it is made as soon as both bodies exist
// and one of them is dynamic, so a ragdoll's joints appear when its bones stop being kinematic.
// A joint whose body goes away is made again when the body is back. When breakForce is exceeded
// the joint breaks: its object gets the message OnJointBreak(float) and the joint is destroyed.
//
// Fields are read when the joint is made; the setters remake it.

#include <limits>

#include "engine/core/reflect.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"

namespace eng {

class PhysicsSystem;

class Joint : public Component {
public:
    Handle<Rigidbody> connectedBody;
    glm::vec3 anchor{0.0f};
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    float breakForce = std::numeric_limits<float>::infinity(); // newtons
    bool enableCollision = false;                              // between the two joined bodies

    void setConnectedBody(Rigidbody* body);
    void setAnchor(glm::vec3 a);
    void setAxis(glm::vec3 a);
    void setBreakForce(float f);
    // Whether the joint holds its bodies now (made, and not broken).
    bool isMade() const;

    void OnEnable() override;
    void OnDisable() override;

    ENG_ABSTRACT_COMPONENT(Joint, Component,
                           ENG_FIELDS(connectedBody, anchor, axis, breakForce, enableCollision))

protected:
    // The kind-specific part of the description (type, limits).
    virtual void describeJoint(JointDesc& desc) const = 0;
    // Remakes the joint with the current fields.
    void jointChanged();
    JointId jointId() const { return joint_; }

private:
    friend class PhysicsSystem;

    JointId joint_;
    BodyId bodyA_; // the bodies it was made with, to notice a body being remade
    BodyId bodyB_;
    uint32_t entry_ = 0xFFFFFFFFu;
};

} // namespace eng
