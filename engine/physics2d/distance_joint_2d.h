#pragma once

// Keeps the anchor of this body at a distance from the connected anchor: a rigid rod, or a rope
// with maxDistanceOnly (the ends may come closer, never further apart). With
// autoConfigureDistance the distance is the anchors' distance when the joint is made (and
// written back into distance). Unlike other joints, autoConfigureConnectedAnchor starts off:
// connectedAnchor is where the other end is tied.

#include "engine/physics2d/joint_2d.h"

namespace eng {

class DistanceJoint2D : public Joint2D {
public:
    DistanceJoint2D() { autoConfigureConnectedAnchor = false; }

    bool autoConfigureDistance = true;
    float distance = 1.0f; // m, zero or more
    bool maxDistanceOnly = false;

    // Also turns autoConfigureDistance off, so a remade joint keeps this distance.
    void setDistance(float metres);
    void setMaxDistanceOnly(bool rope);

    ENG_COMPONENT(DistanceJoint2D, Joint2D, ENG_FIELDS(autoConfigureDistance, distance, maxDistanceOnly),
                  ENG_OPS(setDistance))

protected:
    JointId2D create(PhysicsWorld2D& world, const JointFrame2D& frame) override;
};

} // namespace eng
