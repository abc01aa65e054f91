#pragma once

// A ball joint for ragdoll shoulders and hips: the body swings within a cone around axis and
// twists about it within twistLimit either way. Limits in degrees from the rest pose.

#include "engine/physics/joint.h"

namespace eng {

class CharacterJoint : public Joint {
public:
    float twistLimit = 45.0f;
    float swing1Limit = 45.0f;
    float swing2Limit = 45.0f;

    void setLimits(float twist, float swing1, float swing2);

    ENG_COMPONENT(CharacterJoint, Joint, ENG_FIELDS(twistLimit, swing1Limit, swing2Limit))

protected:
    void describeJoint(JointDesc& desc) const override;
};

} // namespace eng
