/*
 * Translates between the hinge's fields, which are in degrees, and the physics world, which takes
 * radians, and reads and writes the limit and motor structs as JSON. The setters store the new
 * value first and then push it to the live joint, if there is one; create() reads the same fields,
 * so values set earlier take effect when the joint is made.
 */
#include "engine/physics2d/hinge_joint_2d.h"

#include <cmath>

#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/physics2d/physics_world_2d.h"

namespace eng {

namespace {

// Reads {"a": n, "b": n} into the named floats; unknown keys and non-numbers are errors.
bool readNumbers(const Json& j, std::initializer_list<std::pair<const char*, float*>> fields,
                 ReadContext& ctx) {
    if (!j.is_object()) {
        ctx.error("expected an object, found " + jsonv::describe(j));
        return false;
    }
    // The loop carries on after a bad entry so that one pass reports every problem in the object.
    // Slots may already have been written when it returns false, so callers pass in a temporary.
    bool ok = true;
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const auto& [name, slot] : fields) {
            if (key != name) continue;
            known = true;
            if (!value.is_number() || !std::isfinite(value.get<double>())) {
                ctx.error("'" + key + "' must be a number, found " + jsonv::describe(value));
                ok = false;
            } else {
                *slot = value.get<float>();
            }
        }
        if (!known) {
            ctx.error("unknown key '" + key + "'");
            ok = false;
        }
    }
    return ok;
}

bool validLimits(const JointAngleLimits2D& l) {
    // Equal bounds are accepted and leave a single permitted angle; NaN and infinities are
    // refused.
    return std::isfinite(l.min) && std::isfinite(l.max) && l.min <= l.max;
}

} // namespace

bool FieldCodec<JointAngleLimits2D>::read(const Json& j, JointAngleLimits2D& out, ReadContext& ctx) {
    // Starting from the current value lets a file name only some keys: {"max": 60} on default
    // limits gives 0 to 60. out is assigned only after all checks pass, so a failed read leaves it
    // unchanged.
    JointAngleLimits2D v = out;
    if (!readNumbers(j, {{"min", &v.min}, {"max", &v.max}}, ctx)) return false;
    if (!validLimits(v)) {
        ctx.error("limits min (" + std::to_string(v.min) + ") is above max (" + std::to_string(v.max) + ")");
        return false;
    }
    out = v;
    return true;
}

void FieldCodec<JointAngleLimits2D>::write(const JointAngleLimits2D& v, Json& out, WriteContext&) {
    out = Json{{"min", v.min}, {"max", v.max}};
}

bool FieldCodec<JointMotor2D>::read(const Json& j, JointMotor2D& out, ReadContext& ctx) {
    JointMotor2D v = out;
    if (!readNumbers(j, {{"motorSpeed", &v.motorSpeed}, {"maxMotorTorque", &v.maxMotorTorque}}, ctx))
        return false;
    out = v;
    return true;
}

void FieldCodec<JointMotor2D>::write(const JointMotor2D& v, Json& out, WriteContext&) {
    out = Json{{"motorSpeed", v.motorSpeed}, {"maxMotorTorque", v.maxMotorTorque}};
}

JointId2D HingeJoint2D::create(PhysicsWorld2D& world, const JointFrame2D& frame) {
    HingeJointDef2D def;
    def.body = frame.body;
    def.connectedBody = frame.connectedBody;
    def.anchor = frame.anchor;
    def.connectedAnchor = frame.connectedAnchor;
    def.collideConnected = frame.collideConnected;
    // The fields are public and can be set without setLimits(), so they are checked again here; a
    // bad range yields a hinge without limits.
    def.enableLimits = useLimits && validLimits(limits);
    def.lowerAngle = glm::radians(limits.min);
    def.upperAngle = glm::radians(limits.max);
    def.enableMotor = useMotor;
    // A motorSpeed of 90 degrees/s becomes about 1.571 rad/s; the torque needs no conversion.
    def.motorSpeed = glm::radians(motor.motorSpeed);
    def.maxMotorTorque = motor.maxMotorTorque;
    return world.createHingeJoint(def);
}

void HingeJoint2D::setUseLimits(bool on) {
    useLimits = on;
    pushLimits();
}

void HingeJoint2D::setLimits(JointAngleLimits2D value) {
    if (!validLimits(value)) {
        logError("'", object().path(), "': HingeJoint2D limits min ", value.min, " is above max ", value.max);
        return;
    }
    limits = value;
    pushLimits();
}

void HingeJoint2D::setUseMotor(bool on) {
    useMotor = on;
    pushMotor();
}

void HingeJoint2D::setMotor(JointMotor2D value) {
    motor = value;
    pushMotor();
}

void HingeJoint2D::pushLimits() {
    if (PhysicsWorld2D* w = world())
        w->setHingeLimits(jointId(), useLimits, glm::radians(limits.min), glm::radians(limits.max));
}

void HingeJoint2D::pushMotor() {
    if (PhysicsWorld2D* w = world())
        w->setHingeMotor(jointId(), useMotor, glm::radians(motor.motorSpeed), motor.maxMotorTorque);
}

float HingeJoint2D::jointAngle() const {
    PhysicsWorld2D* w = world();
    // Zero is also returned while no joint exists, so a caller that must tell this from a real
    // zero angle should ask isActive().
    return w ? glm::degrees(w->hingeAngle(jointId())) : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    PhysicsWorld2D* w = world();
    return w ? glm::degrees(w->hingeSpeed(jointId())) : 0.0f;
}

float HingeJoint2D::motorTorque() const {
    PhysicsWorld2D* w = world();
    return w ? w->hingeMotorTorque(jointId()) : 0.0f;
}

} // namespace eng
