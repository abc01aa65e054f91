// Transforms: world pose through parents, re-parenting, Euler angles, looking at a point.

#include "probes.h"

#include "probes.h"

#include "engine/testing/scenario.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace coretest {
namespace {

using eng::Transform;
using eng::test::Scenario;

// Checks Transform by comparing poses set through one route with poses read back through another:
// local against world, Euler angles against quaternions, and the pose a component sees in Awake
// against the one its object was placed at. Vectors are compared per component with a small
// tolerance, rotations as quaternions. Most expected values are worked out by hand from the
// parents' position, rotation and scale, so changing a setup line means working them out again.
void expectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Same rotation (q and -q are the same).
void expectSameRotation(const glm::quat& a, const glm::quat& b) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // so equal ones give 1 or -1. The tolerance is coarser than it looks: a cosine of 0.9999
    // corresponds to rotations about 1.6 degrees apart.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.f, 1e-4f);
}

TEST(Transform, WorldPoseComposesThroughParents) {
    Scenario s;
    Transform& root = s.create("Root").transform();
    Transform& mid = s.create("Mid", &root.object()).transform();
    Transform& leaf = s.create("Leaf", &mid.object()).transform();
    root.setLocalPosition({1, 0, 0});
    root.setLocalEulerAngles({0, 90, 0}); // +X turns to -Z
    root.setLocalScale(glm::vec3(2.f));
    mid.setLocalPosition({1, 0, 0});
    leaf.setLocalPosition({0, 1, 0});

    // The parent's scale applies first, then its rotation, then its position: (1, 0, 0) doubles to
    // (2, 0, 0), turns to (0, 0, -2) and moves to (1, 0, -2). The leaf's offset (0, 1, 0) doubles
    // as well and lies on the turning axis, which gives (1, 2, -2).
    expectNear(mid.position(), {1, 0, -2});
    expectNear(leaf.position(), {1, 2, -2});
    expectNear(leaf.forward(), {1, 0, 0});
    expectNear(leaf.lossyScale(), glm::vec3(2.f));
    expectNear(leaf.inverseTransformPoint(leaf.transformPoint({0.3f, -1, 2})), {0.3f, -1, 2});

    // A change high up reaches the cached matrices below.
    root.setLocalPosition({0, 5, 0});
    expectNear(leaf.position(), {0, 7, -2});
    // World setters work back through the parents: the local position has to become whatever
    // yields (3, 3, 3) under the scaled and turned root.
    leaf.setPosition({3, 3, 3});
    expectNear(leaf.position(), {3, 3, 3});
    expectNear(leaf.localPosition(), mid.inverseTransformPoint({3, 3, 3}));
    // World rotation, not local: the leaf must cancel the 90 degrees inherited from the root for
    // its forward to be +Z again.
    leaf.setRotation(Transform::fromEuler({0, 0, 0}));
    expectNear(leaf.forward(), {0, 0, 1});
}

TEST(Transform, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    for (bool worldPositionStays : {true, false}) {
        SCOPED_TRACE(worldPositionStays ? "world pose stays" : "local pose stays");
        Scenario s;
        Transform& parent = s.create("Parent").transform();
        parent.setPosition({10, 0, 0});
        parent.setEulerAngles({0, 180, 0});
        Transform& t = s.create("T").transform();
        t.setPosition({1, 2, 3});
        t.setEulerAngles({0, 45, 0});
        const glm::vec3 worldBefore = t.position();
        const glm::quat rotationBefore = t.rotation();
        // Still a root here, so the local position equals the world position (1, 2, 3).
        const glm::vec3 localBefore = t.localPosition();

        ASSERT_TRUE(t.setParent(&parent, worldPositionStays));
        EXPECT_EQ(t.object().parent(), &parent.object());
        if (worldPositionStays) {
            expectNear(t.position(), worldBefore);
            expectSameRotation(t.rotation(), rotationBefore);
        } else {
            expectNear(t.localPosition(), localBefore);
            // The unchanged local position (1, 2, 3) is now read in the parent's space: half a
            // turn about Y makes it (-1, 2, -3), and the parent's x of 10 moves it to (9, 2, -3).
            expectNear(t.position(), {9, 2, -3});
        }
        // Back to a root: the world pose stays by default.
        const glm::vec3 world = t.position();
        ASSERT_TRUE(t.setParent(nullptr));
        expectNear(t.position(), world);
        EXPECT_EQ(t.object().parent(), nullptr);
    }
}

TEST(Transform, SetParentRefusesItsOwnSubtree) {
    Scenario s;
    Transform& a = s.create("A").transform();
    Transform& b = s.create("B", &a.object()).transform();
    // Accepting either call would close a loop in the hierarchy. A refusal returns false and
    // leaves both parents as they were.
    EXPECT_FALSE(a.setParent(&b));
    EXPECT_FALSE(a.setParent(&a));
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST(Transform, EulerAnglesRoundTrip) {
    // The X angles stay within 90 degrees of level, 350 counting as -10. A steeper pitch describes
    // a rotation that can also be written with a smaller one, so its angles need not come back as
    // given.
    const glm::vec3 cases[] = {{0, 0, 0},    {30, 0, 0},   {0, 45, 0},   {0, 0, 60},
                               {10, 20, 30}, {-30, 0, 0},  {0, -90, 0},  {80, 170, 5},
                               {0, 270, 0},  {45, 45, 45}, {350, 10, 0}, {89, 30, 0}};
    for (const glm::vec3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << ", " << e.z);
        const glm::quat q = Transform::fromEuler(e);
        const glm::vec3 back = Transform::toEuler(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.f);
            EXPECT_LT(back[i], 360.f);
            // Compares angles on the circle. Adding 720 keeps the dividend positive, as fmod takes
            // the sign of its first argument: -90 coming back as 270 gives 1080, remainder 0. A
            // tiny negative error shows up just below 360, hence the two-sided check.
            const float diff = std::fmod(back[i] - e[i] + 720.f, 360.f);
            EXPECT_TRUE(diff < 1e-2f || diff > 360.f - 1e-2f) << "axis " << i << " came back as " << back[i];
        }
        expectSameRotation(Transform::fromEuler(back), q);
    }
    // Straight up or down (gimbal lock): the angles differ but the rotation is the same.
    for (const glm::vec3 e : {glm::vec3(90, 30, 20), glm::vec3(-90, 10, 40)})
        expectSameRotation(Transform::fromEuler(Transform::toEuler(Transform::fromEuler(e))),
                           Transform::fromEuler(e));

    // The convention: a positive X angle pitches forward down, a positive Y angle turns right.
    expectNear(Transform::fromEuler({30, 0, 0}) * glm::vec3(0, 0, 1), {0, -0.5f, 0.866025f});
    expectNear(Transform::fromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
}

TEST(Transform, LookAtTurnsForwardTowardTheTarget) {
    Scenario s;
    Transform& parent = s.create("Parent").transform();
    parent.setEulerAngles({0, 30, 10});
    Transform& t = s.create("Eye", &parent.object()).transform();
    t.setPosition({1, 1, 1});
    // The last two targets lie straight above and below the eye, where the direction alone does
    // not settle which way is right; the level check applies to them too. The parent's turn and
    // roll make sure that lookAt() works in world space.
    const glm::vec3 targets[] = {{5, 1, 1}, {1, 1, -7}, {0, 4, 3}, {1, 9, 1}, {1, -3, 1}};
    for (const glm::vec3& target : targets) {
        t.lookAt(target);
        expectNear(t.forward(), glm::normalize(target - t.position()));
        EXPECT_NEAR(glm::dot(t.right(), glm::vec3(0, 1, 0)), 0.f, 1e-4f) << "no roll: right stays level";
    }
    const glm::quat before = t.rotation();
    // The eye's own position gives no direction to look in, so the rotation has to stay as it is.
    t.lookAt(t.position());
    expectSameRotation(t.rotation(), before);
}

// Remembers the world pose its object had when it woke.
class PoseRecorder : public eng::Component {
public:
    void Awake() override {
        position = transform().position();
        rotation = transform().rotation();
    }
    // A position that no object here is placed at, so an Awake that never ran cannot pass for a
    // correct reading.
    glm::vec3 position{-99.f};
    glm::quat rotation{1, 0, 0, 0};
    ENG_COMPONENT(PoseRecorder, eng::Component)
};

TEST(Transform, AwakeSeesThePoseAnObjectIsPlacedAt) {
    Scenario s({.contentDir = dataDir()});
    eng::SceneObject& rack = s.create("Rack");
    rack.transform().setPosition({10, 0, 0});
    rack.transform().setEulerAngles({0, 180, 0});
    rack.transform().setLocalScale(glm::vec3(0.5f));

    // Instantiated at a world pose under a parent.
    const glm::quat turn = Transform::fromEuler({0, 90, 0});
    // Awake runs during this call, so the world pose must be in place, converted to the rack's
    // space, before the components wake. Setting it afterwards would leave the recorder with a
    // different pose.
    eng::SceneObject* marker = s.world().instantiate(eng::TemplateRef("marker"), {1, 2, 3}, turn, &rack);
    ASSERT_NE(marker, nullptr);
    const PoseRecorder& r = *marker->getComponent<PoseRecorder>();
    expectNear(r.position, {1, 2, 3});
    expectSameRotation(r.rotation, turn);
    expectNear(marker->transform().localScale(), glm::vec3(2.f)); // the template's own scale stays local

    // Moved from an inactive parent to an active one, keeping its world pose: that move wakes it.
    eng::SceneObject& shelf = s.create("Shelf");
    shelf.setActive(false);
    // Created under an inactive parent, so the recorder added below does not wake yet and its
    // position stays at -99 until the move to the rack.
    eng::SceneObject& box = s.create("Box", &shelf);
    box.transform().setPosition({4, 5, 6});
    box.transform().setEulerAngles({0, 30, 0});
    PoseRecorder& b = s.add<PoseRecorder>(box);
    // The local position must be converted before the box wakes. Under the rack, world (4, 5, 6)
    // is local (12, 10, -12). Waking with the old local (4, 5, 6) would record (8, 2.5, -3)
    // instead.
    box.transform().setParent(&rack.transform(), true);
    expectNear(b.position, {4, 5, 6});
    expectSameRotation(b.rotation, Transform::fromEuler({0, 30, 0}));
    expectNear(box.transform().position(), {4, 5, 6});
}

} // namespace
} // namespace coretest
