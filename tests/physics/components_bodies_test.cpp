// Rigid bodies and joints through the component layer: transforms following the simulation,
// teleports, compound bodies, kinematic switching, forces, explosions and joints.

#include <cmath>

#include "components_fixture.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/hinge_joint.h"

using namespace eng;
using namespace eng::test;

namespace {

// Counts OnJointBreak messages sent to its object.
class BreakListener : public Component {
public:
    int breaks = 0;
    float force = 0;
    void OnJointBreak(float f) {
        ++breaks;
        force = f;
    }
    ENG_COMPONENT(BreakListener, Component, ENG_OPS(OnJointBreak))
};

glm::vec3 worldPoint(const Transform& t, glm::vec3 local) {
    return t.transformPoint(local);
}

} // namespace

TEST_F(PhysicsComponents, DynamicBodyFallsAndItsTransformFollows) {
    ground();
    Rigidbody* crate = dynamicBox("Crate", {0, 10, 0});
    SceneObject* label = object("Label", {0, 11, 0}, &crate->object());
    step(25);
    // Half a second of free fall (semi-implicit Euler: 9.81 * dt^2 * n (n + 1) / 2).
    const float expected = 10.0f - 9.81f * 0.02f * 0.02f * 25 * 26 / 2;
    EXPECT_NEAR(crate->transform().position().y, expected, 0.02f);
    EXPECT_NEAR(crate->velocity().y, -9.81f * 0.5f, 0.05f);
    EXPECT_NEAR(label->transform().position().y, expected + 1, 0.02f);
    EXPECT_NEAR(glm::length(crate->position() - crate->transform().position()), 0.0f, 1e-4f);
    step(150);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsComponents, SettingTheTransformTeleportsADynamicBody) {
    Rigidbody* crate = dynamicBox("Crate", {0, 10, 0});
    step(10);
    crate->transform().setPosition({5, 20, 0});
    step();
    EXPECT_NEAR(crate->transform().position().x, 5.0f, 1e-3f);
    EXPECT_GT(crate->transform().position().y, 19.5f);
    EXPECT_NEAR(crate->position().x, 5.0f, 1e-3f);
}

TEST_F(PhysicsComponents, NestedBodiesMoveOnTheirOwn) {
    // Ragdoll bones are rigid bodies inside each other's trees. The child's body is made first;
    // poses must still be written parents first, or the child would be dragged by its parent.
    SceneObject* hips = object("Hips", {0, 10, 0});
    BoxCollider* spineBox = box("Spine", {0, 12, 0}, glm::vec3(0.5f), 0, hips);
    Rigidbody* spine = spineBox->object().addComponent<Rigidbody>();
    spine->setUseGravity(false);
    spine->setVelocity({0, 1, 0});
    hips->addComponent<BoxCollider>();
    Rigidbody* pelvis = hips->addComponent<Rigidbody>();
    for (int i = 1; i <= 30; ++i) {
        step();
        ASSERT_NEAR(spine->transform().position().y, 12.0f + 0.02f * float(i), 1e-3f) << "step " << i;
        ASSERT_NEAR(spine->position().y, spine->transform().position().y, 1e-4f);
    }
    EXPECT_LT(pelvis->transform().position().y, 9.0f);
}

TEST_F(PhysicsComponents, CollidersOfAnObjectTreeFormOneBody) {
    ground();
    // The colliders come first, so the rigid body must take them over from static bodies.
    SceneObject* cart = object("Cart", {0, 3, 0});
    BoxCollider* left = box("Left", {-1, 3, 0}, glm::vec3(1), 0, cart);
    BoxCollider* right = box("Right", {1, 3, 0}, glm::vec3(1), 0, cart);
    BoxCollider* own = cart->addComponent<BoxCollider>();
    own->setSize({1, 0.2f, 0.2f});
    Rigidbody* body = cart->addComponent<Rigidbody>();
    ASSERT_EQ(body->attachedColliders().size(), 3u);
    for (Collider* c :
         {static_cast<Collider*>(left), static_cast<Collider*>(right), static_cast<Collider*>(own)}) {
        EXPECT_EQ(c->attachedRigidbody(), body);
        EXPECT_EQ(c->bodyId(), body->bodyId());
    }
    step(100);
    EXPECT_NEAR(left->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(right->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(left->transform().position().x, -1.0f, 0.03f);

    // Without the rigid body the colliders stand still as static ones.
    body->setEnabled(false);
    EXPECT_EQ(left->attachedRigidbody(), nullptr);
    EXPECT_TRUE(left->hasShape());
    EXPECT_NE(left->bodyId(), right->bodyId());
    const glm::vec3 before = left->transform().position();
    step(20);
    EXPECT_EQ(left->transform().position(), before);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-1, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.get(), left);
    body->setEnabled(true);
    EXPECT_EQ(left->attachedRigidbody(), body);
}

TEST_F(PhysicsComponents, KinematicSwitchingAtRunTime) {
    ground();
    Rigidbody* platform = dynamicBox("Platform", {0, 5, 0}, {2, 0.2f, 2});
    step(10);
    platform->setIsKinematic(true);
    const float heldAt = platform->transform().position().y;
    step(20);
    EXPECT_NEAR(platform->transform().position().y, heldAt, 1e-5f); // held in the air
    EXPECT_TRUE(physics().backend().isKinematic(platform->bodyId()));

    // Moved by its transform, it pushes a dynamic crate out of the way.
    Rigidbody* crate = dynamicBox("Crate", {3, 0.5f, 0});
    platform->transform().setPosition({0, 0.5f, 0});
    step();
    for (int i = 1; i <= 25; ++i) {
        platform->transform().setPosition({0.1f * float(i), 0.5f, 0});
        step();
    }
    EXPECT_GT(crate->transform().position().x, 3.3f);

    platform->setIsKinematic(false);
    platform->transform().setPosition({-5, 4, 0});
    step(60);
    EXPECT_NEAR(platform->transform().position().y, 0.1f, 0.03f); // fell to the ground
    EXPECT_NEAR(platform->transform().position().x, -5.0f, 0.03f);
}

TEST_F(PhysicsComponents, MovePositionCarriesAKinematicBodyThroughTheStep) {
    Rigidbody* pusher = dynamicBox("Pusher", {0, 0.5f, 0});
    pusher->setIsKinematic(true);
    pusher->setUseGravity(false);
    Rigidbody* crate = dynamicBox("Crate", {1.2f, 0.5f, 0});
    crate->setUseGravity(false);
    step();
    pusher->MovePosition({0.5f, 0.5f, 0});
    pusher->MoveRotation(glm::angleAxis(0.2f, glm::vec3(0, 1, 0)));
    EXPECT_EQ(pusher->transform().position().x, 0.0f); // not before the step
    step();
    EXPECT_NEAR(pusher->transform().position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(glm::angle(pusher->transform().rotation()), 0.2f, 1e-4f);
    step(5);
    EXPECT_GT(crate->velocity().x, 1.0f);
}

TEST_F(PhysicsComponents, ForcesConstraintsAndSleep) {
    Rigidbody* crate = dynamicBox("Crate", {0, 5, 0});
    crate->setUseGravity(false);
    crate->setMass(2.0f);
    crate->AddForce({4, 0, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(crate->velocity().x, 4.0f, 1e-4f);
    crate->AddForce({4, 0, 0}, ForceMode::Impulse); // 4 N*s on 2 kg
    EXPECT_NEAR(crate->velocity().x, 6.0f, 1e-4f);
    crate->setVelocity({0, 0, 0});

    crate->setConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    crate->AddForce({0, 0, 3}, ForceMode::VelocityChange);
    crate->AddForce({50, 0, 0}, ForceMode::VelocityChange);
    crate->AddTorque({0, 10, 0}, ForceMode::VelocityChange);
    step(10);
    EXPECT_NEAR(crate->transform().position().x, 0.0f, 1e-4f);
    EXPECT_GT(crate->transform().position().z, 0.5f);
    EXPECT_NEAR(glm::angle(crate->transform().rotation()), 0.0f, 1e-4f);

    crate->Sleep();
    EXPECT_TRUE(crate->IsSleeping());
    crate->WakeUp();
    EXPECT_FALSE(crate->IsSleeping());
}

TEST_F(PhysicsComponents, ExplosionPushesPropsByDistance) {
    struct Case {
        float distance; // from the centre to the prop's near face
        bool pushed;
    };
    const Case cases[] = {{0.5f, true}, {2.0f, true}, {3.5f, true}, {6.0f, false}};
    // One 1 m prop along each axis, so the distance to its bounds is the distance to its face.
    const glm::vec3 directions[] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
    std::vector<Rigidbody*> props;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const glm::vec3 at = directions[i] * (cases[i].distance + 0.5f);
        Rigidbody* prop = dynamicBox(("Prop" + std::to_string(i)).c_str(), at);
        prop->setUseGravity(false);
        props.push_back(prop);
    }
    step();
    for (Rigidbody* prop : props)
        prop->AddExplosionForce(10.0f, {0, 0, 0}, 5.0f, 0.0f, ForceMode::Impulse);
    float previous = 1e9f;
    for (size_t i = 0; i < props.size(); ++i) {
        SCOPED_TRACE(cases[i].distance);
        const float speed = glm::length(props[i]->velocity());
        if (!cases[i].pushed) {
            EXPECT_EQ(speed, 0.0f);
            continue;
        }
        // Linear falloff to the bounds: 10 * (1 - distance / 5) N*s on 1 kg.
        EXPECT_NEAR(speed, 10.0f * (1.0f - cases[i].distance / 5.0f), 0.05f);
        EXPECT_LT(speed, previous);
        previous = speed;
        EXPECT_GT(glm::dot(props[i]->velocity(), props[i]->position()), 0.0f); // away from the centre
    }
}

// --- joints ------------------------------------------------------------------------------------

TEST_F(PhysicsComponents, HingeKeepsTwoBoxesTogether) {
    // An upper box hinged to the world at its top, a lower one hinged to the upper's bottom.
    Rigidbody* upper = dynamicBox("Upper", {0, 5, 0});
    Rigidbody* lower = dynamicBox("Lower", {0, 4, 0});
    auto* top = upper->object().addComponent<HingeJoint>();
    top->setAnchor({0, 0.5f, 0});
    top->setAxis({0, 0, 1});
    auto* middle = lower->object().addComponent<HingeJoint>();
    middle->connectedBody = upper;
    middle->setAnchor({0, 0.5f, 0});
    middle->setAxis({0, 0, 1});
    EXPECT_TRUE(top->isMade());
    EXPECT_TRUE(middle->isMade());
    lower->AddForce({6, 0, 0}, ForceMode::VelocityChange);
    for (int i = 0; i < 100; ++i) {
        step();
        const glm::vec3 joint = worldPoint(lower->transform(), {0, 0.5f, 0});
        ASSERT_LT(glm::length(joint - worldPoint(upper->transform(), {0, -0.5f, 0})), 0.03f) << "step " << i;
        ASSERT_LT(glm::length(worldPoint(upper->transform(), {0, 0.5f, 0}) - glm::vec3(0, 5.5f, 0)), 0.03f);
        ASSERT_NEAR(lower->transform().position().z, 0.0f, 0.01f); // turns about Z only
    }
    EXPECT_GT(std::fabs(middle->angle()) + std::fabs(top->angle()), 5.0f); // it did swing
}

TEST_F(PhysicsComponents, HingeLimitsHoldTheAngle) {
    Rigidbody* door = dynamicBox("Door", {0, 1, 1}, {0.1f, 2, 2});
    door->setUseGravity(false);
    auto* hinge = door->object().addComponent<HingeJoint>();
    hinge->setAnchor({0, 0, -1});
    hinge->setAxis({0, 1, 0});
    hinge->useLimits = true;
    hinge->setLimits({-30, 30});
    door->AddForce({3, 0, 0}, ForceMode::VelocityChange); // 3 rad/s about the hinge
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        step();
        widest = std::max(widest, std::fabs(hinge->angle()));
    }
    EXPECT_GT(widest, 25.0f);
    EXPECT_LT(widest, 33.0f); // a little give at the stop
}

TEST_F(PhysicsComponents, CharacterJointSwingsWithinItsCone) {
    // An arm hanging from a shoulder at its top, kicked sideways.
    Rigidbody* arm = dynamicBox("Arm", {0, 4, 0}, {0.3f, 2, 0.3f});
    auto* shoulder = arm->object().addComponent<CharacterJoint>();
    shoulder->setAnchor({0, 1, 0});
    shoulder->setAxis({0, -1, 0});
    shoulder->setLimits(20, 30, 30);
    arm->AddForce({4, 0, 0}, ForceMode::VelocityChange);
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        step();
        ASSERT_LT(glm::length(worldPoint(arm->transform(), {0, 1, 0}) - glm::vec3(0, 5, 0)), 0.03f);
        const glm::vec3 down = arm->transform().rotation() * glm::vec3(0, -1, 0);
        widest = std::max(widest, glm::degrees(std::acos(std::clamp(-down.y, -1.0f, 1.0f))));
    }
    EXPECT_GT(widest, 20.0f);
    EXPECT_LT(widest, 34.0f);
}

TEST_F(PhysicsComponents, FixedJointWaitsForADynamicBodyAndHoldsThePose) {
    ground();
    Rigidbody* a = dynamicBox("A", {0, 3, 0});
    Rigidbody* b = dynamicBox("B", {1.5f, 3, 0});
    a->setIsKinematic(true);
    b->setIsKinematic(true);
    auto* glue = b->object().addComponent<FixedJoint>();
    glue->setConnectedBody(a);
    EXPECT_FALSE(glue->isMade()); // two kinematic bones: nothing to hold yet
    a->setIsKinematic(false);
    b->setIsKinematic(false);
    step();
    EXPECT_TRUE(glue->isMade());
    step(100);
    const glm::vec3 offset =
        glm::inverse(a->transform().rotation()) * (b->transform().position() - a->transform().position());
    EXPECT_NEAR(glm::length(offset - glm::vec3(1.5f, 0, 0)), 0.0f, 0.03f);
    EXPECT_LT(a->transform().position().y, 1.0f); // fell together
}

TEST_F(PhysicsComponents, JointIsRemadeWhenItsBodyComesBack) {
    Rigidbody* a = dynamicBox("A", {0, 3, 0});
    a->setUseGravity(false);
    auto* hinge = a->object().addComponent<HingeJoint>();
    ASSERT_TRUE(hinge->isMade());
    a->setEnabled(false);
    EXPECT_FALSE(hinge->isMade());
    a->setEnabled(true);
    step();
    EXPECT_TRUE(hinge->isMade());
}

TEST_F(PhysicsComponents, BrokenJointTellsItsObjectAndGoes) {
    Rigidbody* weight = dynamicBox("Weight", {0, 3, 0});
    weight->setMass(50.0f);
    auto* listener = weight->object().addComponent<BreakListener>();
    auto* rope = weight->object().addComponent<FixedJoint>();
    rope->setBreakForce(100.0f); // 50 kg hangs with about 490 N
    const Handle<Joint> joint(rope);
    step(5);
    EXPECT_EQ(listener->breaks, 1);
    EXPECT_EQ(listener->force, 100.0f);
    EXPECT_FALSE(joint); // destroyed at the end of the frame it broke in
    EXPECT_LT(weight->velocity().y, -0.5f);
}
