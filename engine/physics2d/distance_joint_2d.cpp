/*
 * Builds the world's distance joint from the resolved frame and the component's fields. A new
 * distance is pushed into the live joint, while switching between rod and rope drops the joint to
 * be made again.
 */
#include "engine/physics2d/distance_joint_2d.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/physics2d/physics_world_2d.h"

namespace eng {

JointId2D DistanceJoint2D::create(PhysicsWorld2D& world, const JointFrame2D& frame) {
    if (autoConfigureDistance) distance = glm::distance(frame.worldAnchor, frame.connectedWorldAnchor);
    DistanceJointDef2D def;
    def.body = frame.body;
    def.connectedBody = frame.connectedBody;
    def.anchor = frame.anchor;
    def.connectedAnchor = frame.connectedAnchor;
    def.distance = distance;
    def.maxDistanceOnly = maxDistanceOnly;
    def.collideConnected = frame.collideConnected;
    return world.createDistanceJoint(def);
}

void DistanceJoint2D::setDistance(float metres) {
    // The negated comparison also catches NaN, for which every ordering test is false.
    if (!(metres >= 0.0f) || !std::isfinite(metres)) {
        logError("'", object().path(), "': DistanceJoint2D distance must be zero or more, not ", metres);
        return;
    }
    distance = metres;
    autoConfigureDistance = false;
    // With no joint made yet, storing the value is enough, since create() reads it.
    if (PhysicsWorld2D* w = world()) w->setJointDistance(jointId(), metres);
}

void DistanceJoint2D::setMaxDistanceOnly(bool rope) {
    maxDistanceOnly = rope;
    remake();
}

} // namespace eng
