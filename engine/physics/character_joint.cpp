/*
 * Keeps the limits in degrees as given and converts them to radians when the joint is described,
 * so 45 becomes about 0.785. All three are stored before the single jointChanged call.
 */
#include "engine/physics/character_joint.h"

namespace eng {

namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;

} // namespace

void CharacterJoint::setLimits(float twist, float swing1, float swing2) {
    twistLimit = twist;
    swing1Limit = swing1;
    swing2Limit = swing2;
    jointChanged();
}

void CharacterJoint::describeJoint(JointDesc& desc) const {
    desc.type = JointType::Cone;
    desc.twistLimit = twistLimit * kDegrees;
    desc.swingLimit1 = swing1Limit * kDegrees;
    desc.swingLimit2 = swing2Limit * kDegrees;
}

} // namespace eng
