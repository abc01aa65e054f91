#pragma once

// Pins the anchor of this body to the connected anchor; the bodies turn freely about it unless
// limited, and a motor can drive the turn. The joint angle is this body's turn relative to the
// connected body since the joint was made, in degrees, counter-clockwise positive.
//
// Scene files: "limits": {"min": -30, "max": 60}, "motor": {"motorSpeed": 90, "maxMotorTorque": 50}.

#include "engine/physics2d/joint_2d.h"

namespace eng {

struct JointAngleLimits2D {
    float min = 0.0f; // degrees, min <= max
    float max = 359.0f;
    friend bool operator==(const JointAngleLimits2D&, const JointAngleLimits2D&) = default;
};

struct JointMotor2D {
    float motorSpeed = 0.0f;         // degrees/s, positive turns this body counter-clockwise
    float maxMotorTorque = 10000.0f; // N m
    friend bool operator==(const JointMotor2D&, const JointMotor2D&) = default;
};

template <>
struct FieldCodec<JointAngleLimits2D> {
    static std::string typeName() { return "angle limits"; }
    static bool read(const Json& j, JointAngleLimits2D& out, ReadContext& ctx);
    static void write(const JointAngleLimits2D& v, Json& out, WriteContext& ctx);
    static void remap(JointAngleLimits2D&, const CloneMap&) {}
};

template <>
struct FieldCodec<JointMotor2D> {
    static std::string typeName() { return "motor"; }
    static bool read(const Json& j, JointMotor2D& out, ReadContext& ctx);
    static void write(const JointMotor2D& v, Json& out, WriteContext& ctx);
    static void remap(JointMotor2D&, const CloneMap&) {}
};

class HingeJoint2D : public Joint2D {
public:
    bool useLimits = false;
    JointAngleLimits2D limits;
    bool useMotor = false;
    JointMotor2D motor;

    // Limits with min above max are refused with an error (the old limits stay).
    void setUseLimits(bool on);
    void setLimits(JointAngleLimits2D value);
    void setUseMotor(bool on);
    void setMotor(JointMotor2D value);

    float jointAngle() const;  // degrees
    float jointSpeed() const;  // degrees/s
    float motorTorque() const; // N m, during the last step

    ENG_COMPONENT(HingeJoint2D, Joint2D, ENG_FIELDS(useLimits, limits, useMotor, motor),
                  ENG_OPS(setUseMotor, setUseLimits))

protected:
    JointId2D create(PhysicsWorld2D& world, const JointFrame2D& frame) override;

private:
    void pushLimits();
    void pushMotor();
};

} // namespace eng
