#pragma once

// A hinge: the two bodies turn against each other about axis only (doors, elbows, knees).
// Limits are in degrees from the rest pose.

#include "engine/physics/joint.h"

namespace eng {

struct JointLimits {
    float min = 0.0f; // degrees
    float max = 0.0f;
};

template <>
struct FieldCodec<JointLimits> {
    static std::string typeName() { return "joint limits"; }
    // {"min": -90, "max": 0} or [-90, 0].
    static bool read(const Json& j, JointLimits& out, ReadContext& ctx);
    static void write(const JointLimits& v, Json& out, WriteContext& ctx);
    static void remap(JointLimits&, const CloneMap&) {}
};

class HingeJoint : public Joint {
public:
    bool useLimits = false;
    JointLimits limits;

    void setUseLimits(bool use);
    void setLimits(JointLimits l);
    // The current angle from the rest pose, degrees.
    float angle() const;

    ENG_COMPONENT(HingeJoint, Joint, ENG_FIELDS(useLimits, limits))

protected:
    void describeJoint(JointDesc& desc) const override;
};

} // namespace eng
