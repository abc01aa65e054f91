/*
 * Stores a hinge's settings in degrees and hands them to the physics backend in radians. A setter
 * saves its value and calls jointChanged, which rebuilds an active joint through describeJoint.
 * The codec loads and saves the limits as JSON.
 */
#include "engine/physics/hinge_joint.h"

#include <nlohmann/json.hpp>

#include "engine/physics/physics_system.h"

namespace eng {

namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;

} // namespace

bool FieldCodec<JointLimits>::read(const Json& j, JointLimits& out, ReadContext& ctx) {
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        out = {j[0].get<float>(), j[1].get<float>()};
        return true;
    }
    if (j.is_object()) {
        // Starting from the current value lets an object name only one limit: {-90, 0} read with
        // {"max": 45} becomes {-90, 45}.
        JointLimits limits = out;
        for (const auto& [key, value] : j.items()) {
            if (!value.is_number() || (key != "min" && key != "max")) {
                ctx.error("joint limits take numbers 'min' and 'max', found '" + key + "'");
                return false;
            }
            (key == "min" ? limits.min : limits.max) = value.get<float>();
        }
        // Assigned only once each key has passed, so a bad key leaves out unchanged.
        out = limits;
        return true;
    }
    ctx.error("expected joint limits as {\"min\": a, \"max\": b} or [a, b], found " + jsonv::describe(j));
    return false;
}

void FieldCodec<JointLimits>::write(const JointLimits& v, Json& out, WriteContext&) {
    out = Json{{"min", v.min}, {"max", v.max}};
}

void HingeJoint::setUseLimits(bool use) {
    useLimits = use;
    jointChanged();
}

void HingeJoint::setLimits(JointLimits l) {
    limits = l;
    jointChanged();
}

float HingeJoint::angle() const {
    if (!jointId()) return 0.0f;
    // The backend answers in radians: 1.5708 / kDegrees is about 90.
    return PhysicsSystem::current().backend().hingeAngle(jointId()) / kDegrees;
}

void HingeJoint::describeJoint(JointDesc& desc) const {
    desc.type = JointType::Hinge;
    desc.useLimits = useLimits;
    desc.lowerLimit = limits.min * kDegrees;
    desc.upperLimit = limits.max * kDegrees;
}

} // namespace eng
