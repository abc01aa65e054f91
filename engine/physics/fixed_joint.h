#pragma once

// Holds the two bodies in their rest pose relative to each other.

#include "engine/physics/joint.h"

namespace eng {

class FixedJoint : public Joint {
public:
    ENG_COMPONENT(FixedJoint, Joint)

protected:
    void describeJoint(JointDesc& desc) const override { desc.type = JointType::Fixed; }
};

} // namespace eng
