// Trigger and collision events: enter once per entry, stay while touching, exit on leaving.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_test_util.h"

namespace eng {
namespace {

using test::kStep;

// The events of the last step between the bodies with these user ids, in either order.
std::vector<ContactEventType> eventsBetween(const PhysicsWorld& world, uint64_t userA, uint64_t userB) {
    // The types keep the order of the world's event list, and a pair that reports twice in one
    // step gives two entries, so callers comparing the whole vector also check the count.
    std::vector<ContactEventType> types;
    for (const auto& e : world.contactEvents())
        if ((e.bodyUserA == userA && e.bodyUserB == userB) || (e.bodyUserA == userB && e.bodyUserB == userA))
            types.push_back(e.type);
    return types;
}

// Returns the first match as a pointer into the world's event list, or null when the last step had
// none. Callers read it before they step the world again.
const ContactEvent* findEvent(const PhysicsWorld& world, ContactEventType type, uint64_t user) {
    for (const auto& e : world.contactEvents())
        if (e.type == type && (e.bodyUserA == user || e.bodyUserB == user)) return &e;
    return nullptr;
}

using Types = std::vector<ContactEventType>;
// Each list is the whole expected result of one step. Comparing with it fails on a missing event,
// and also on a repeated one or an enter and a stay reported together.
const Types kNone{};
const Types kTriggerEnter{ContactEventType::TriggerEnter};
const Types kTriggerStay{ContactEventType::TriggerStay};
const Types kTriggerExit{ContactEventType::TriggerExit};

// A kinematic body is not pulled by gravity, so the sphere stays where the test puts it and the
// test alone decides when it overlaps something. The user id must differ from those of other
// bodies, since the helpers above match events by it.
BodyId addKinematicSphere(PhysicsWorld& world, glm::vec3 position, uint64_t userId, float radius = 0.5f) {
    BodyDesc desc;
    desc.type = BodyType::Kinematic;
    desc.position = position;
    desc.userId = userId;
    BodyId body = world.createBody(desc);
    world.addShape(body, ShapeDesc::sphere(radius));
    return body;
}

TEST(PhysicsContacts, TriggerEntersOncePerEntryAndExitsOnLeaving) {
    PhysicsWorld world;
    test::addTrigger(world, {0, 0, 0}, {1, 1, 1}, 10);
    BodyId mover = addKinematicSphere(world, {-5, 0, 0}, 20);

    // Where the sphere (radius 0.5) is during each step, and what the step reports.
    struct Step {
        float x;
        Types expect;
    };
    // The trigger's faces on X are at -1 and 1, so the sphere overlaps it while |x| is below 1.5.
    // At -1.2 its surface reaches -0.7 and it enters; at 1.6 its near side is at 1.1 and it has
    // left. The later rows jump straight in from 3.0 and straight out to -4.0, which must give a
    // second enter and a second exit.
    const std::vector<Step> steps = {
        {-5.0f, kNone},       {-2.0f, kNone},        {-1.2f, kTriggerEnter}, {-0.5f, kTriggerStay},
        {0.0f, kTriggerStay}, {1.0f, kTriggerStay},  {1.6f, kTriggerExit},   {3.0f, kNone},
        {3.0f, kNone},        {0.5f, kTriggerEnter}, {0.4f, kTriggerStay},   {-4.0f, kTriggerExit},
        {-4.0f, kNone},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i) + " at x = " + std::to_string(steps[i].x));
        // The move comes before the step, so the events of that step describe the new position.
        world.setPosition(mover, {steps[i].x, 0, 0});
        world.step(kStep);
        EXPECT_EQ(eventsBetween(world, 10, 20), steps[i].expect);
    }
}

TEST(PhysicsContacts, FallingBodyPassesThroughTriggerAndLandsOnGround) {
    PhysicsWorld world;
    test::addGround(world, 0, 1);
    test::addTrigger(world, {0, 3, 0}, {2, 0.5f, 2}, 2);
    test::addDynamic(world, ShapeDesc::sphere(0.25f), {0, 6, 0}, 1.0f, 0, 3);

    // The ground has user id 1, the trigger 2 and the ball 3. The ball drops from 6 m through a
    // trigger that spans 2.5 to 3.5 m, and reaches the ground after about 1.1 s of the 3 s
    // simulated. The remaining time would expose a second enter or a late exit.
    int triggerEnters = 0, triggerExits = 0, groundEnters = 0, groundExits = 0, triggerCollisions = 0;
    for (int i = 0; i < 150; ++i) {
        world.step(kStep);
        for (const auto& e : world.contactEvents()) {
            // With three bodies in the world, an event that does not involve id 2 must be between
            // the ball and the ground.
            const bool withTrigger = e.bodyUserA == 2 || e.bodyUserB == 2;
            switch (e.type) {
            case ContactEventType::TriggerEnter:
                // The bool adds 0 or 1, so an event between other bodies leaves the count alone.
                triggerEnters += withTrigger;
                break;
            case ContactEventType::TriggerExit:
                triggerExits += withTrigger;
                break;
            case ContactEventType::CollisionEnter:
                groundEnters += !withTrigger;
                triggerCollisions += withTrigger;
                break;
            case ContactEventType::CollisionExit:
                groundExits += !withTrigger;
                break;
            // Stay events are left out because their number depends on how long the contact lasts.
            default:
                break;
            }
        }
    }
    EXPECT_EQ(triggerEnters, 1);
    EXPECT_EQ(triggerExits, 1);
    // A trigger must not show up as a collision, even while the ball is inside it.
    EXPECT_EQ(triggerCollisions, 0);
    EXPECT_EQ(groundEnters, 1);
    EXPECT_EQ(groundExits, 0);
}

TEST(PhysicsContacts, CollisionEnterStayExitWithContactData) {
    PhysicsWorld world;
    BodyId ground = test::addGround(world, 0, 1);
    BodyId box = test::addDynamic(world, ShapeDesc::box({0.5f, 0.5f, 0.5f}), {0, 2, 0}, 2.0f, 0, 7);

    const ContactEvent* enter = nullptr;
    int step = 0;
    // The loop stops in the very step that reports the enter, so the pointer still refers to the
    // current events below. The fall takes about 0.55 s, or 28 steps, well within the 100 allowed.
    for (; step < 100 && !enter; ++step) {
        world.step(kStep);
        enter = findEvent(world, ContactEventType::CollisionEnter, 7);
    }
    // This has to be an assertion that ends the test, as the next lines dereference the pointer.
    ASSERT_NE(enter, nullptr);
    // It fell 1.5 m: about 5.4 m/s at impact.
    const bool boxIsA = enter->bodyA == box;
    EXPECT_EQ(boxIsA ? enter->bodyB : enter->bodyA, ground);
    // Which body comes as A depends on the ids. The normal points towards A and the velocity is
    // A's relative to B, so both change sign when the box is B.
    const glm::vec3 boxNormal = boxIsA ? enter->normal : -enter->normal; // towards the box
    const glm::vec3 boxVelocity = boxIsA ? enter->relativeVelocity : -enter->relativeVelocity;
    EXPECT_NEAR(boxNormal.y, 1.0f, 1e-3f);
    EXPECT_LT(boxVelocity.y, -4.5f);
    // Here 2 kg at 5.4 m/s gives about 10.8, so the bound is loose on purpose and catches a zero
    // or badly scaled impulse.
    EXPECT_GT(enter->impulse, 5.0f); // about mass * speed
    EXPECT_GE(enter->pointCount, 1u);
    EXPECT_NEAR(enter->point.y, 0.0f, 0.05f);
    EXPECT_EQ(enter->bodyUserA, boxIsA ? 7u : 1u);

    // Resting: a stay every step, no more enters.
    for (int i = 0; i < 20; ++i) {
        // Exactly one stay is expected in each of these steps, so a box that bounced off after
        // landing would fail here with an exit.
        world.step(kStep);
        EXPECT_EQ(eventsBetween(world, 1, 7), Types{ContactEventType::CollisionStay});
    }
    // Lifted away: one exit, then silence.
    world.setPosition(box, {0, 5, 0});
    // From 5 m and at rest, the box cannot reach the ground again within the two steps that
    // follow.
    world.setLinearVelocity(box, {0, 0, 0});
    world.step(kStep);
    EXPECT_EQ(eventsBetween(world, 1, 7), Types{ContactEventType::CollisionExit});
    world.step(kStep);
    EXPECT_EQ(eventsBetween(world, 1, 7), kNone);
}

TEST(PhysicsContacts, EndingABodyEndsItsContacts) {
    struct Case {
        std::string name;
        // Lambdas without captures convert to a plain function pointer, so the world and the body
        // are passed as arguments.
        void (*end)(PhysicsWorld&, BodyId);
        ContactEventType expect;
    };
    const std::vector<Case> cases = {
        {"destroyed", [](PhysicsWorld& w, BodyId b) { w.destroyBody(b); }, ContactEventType::TriggerExit},
        {"disabled", [](PhysicsWorld& w, BodyId b) { w.setEnabled(b, false); },
         ContactEventType::TriggerExit},
        {"trigger turned solid", [](PhysicsWorld& w, BodyId b) { w.setShapeTrigger(b, 1, false); },
         ContactEventType::TriggerExit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        BodyId zone = test::addTrigger(world, {0, 0, 0}, {2, 2, 2}, 10);
        addKinematicSphere(world, {0, 0, 0}, 20);
        world.step(kStep);
        ASSERT_EQ(eventsBetween(world, 10, 20), kTriggerEnter);
        // The change happens between two steps and its exit appears in the events of the next one.
        // In the first case the zone no longer exists by then, yet the exit must still carry its
        // user id 10 for the lookup to find it.
        c.end(world, zone);
        world.step(kStep);
        const Types got = eventsBetween(world, 10, 20);
        // Calling front() on an empty vector is undefined, so the test stops here if no exit came.
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.front(), c.expect);
        // A static solid shape and a kinematic body do not collide, so nothing follows.
        EXPECT_EQ(got.size(), 1u);
        world.step(kStep);
        EXPECT_EQ(eventsBetween(world, 10, 20), kNone);
    }
}

TEST(PhysicsContacts, KinematicAndStaticBodiesMeetOnlyThroughTriggers) {
    PhysicsWorld world;
    test::addStaticBox(world, {0, 0, 0}, {1, 1, 1}, 0, 10);
    addKinematicSphere(world, {0, 1, 0}, 20); // overlaps the solid box
    // The two spheres are 0.5 m apart with radii of 0.5 m, so they overlap each other as well as
    // the box. This covers kinematic against kinematic too.
    addKinematicSphere(world, {0.5f, 1, 0}, 30);
    test::run(world, 3);
    EXPECT_TRUE(world.contactEvents().empty());
}

TEST(PhysicsContacts, TriggerChildOfSolidBodyReportsButDoesNotPush) {
    PhysicsWorld world;
    test::addGround(world, 0, 1);
    BodyDesc desc;
    desc.type = BodyType::Dynamic;
    desc.position = {0, 3, 0};
    desc.userId = 5;
    BodyId body = world.createBody(desc);
    ShapeDesc solid = ShapeDesc::box({0.5f, 0.5f, 0.5f});
    // Both shapes sit on one body and share its user id 5, so the shape ids 50 and 51 are what
    // tells their events apart.
    solid.userId = 50;
    ShapeDesc sensor = ShapeDesc::sphere(1.5f); // reaches 1 m below the box
    sensor.trigger = true;
    sensor.userId = 51;
    world.addShape(body, solid);
    world.addShape(body, sensor);

    bool sensorEntered = false, solidEntered = false;
    for (int i = 0; i < 150; ++i) {
        world.step(kStep);
        for (const auto& e : world.contactEvents()) {
            // The body may be on either side of the pair, so the shape id is taken from the side
            // that holds user id 5.
            const uint64_t shape = e.bodyUserA == 5 ? e.shapeUserA : e.shapeUserB;
            if (e.type == ContactEventType::TriggerEnter && shape == 51) sensorEntered = true;
            if (e.type == ContactEventType::CollisionEnter && shape == 50) solidEntered = true;
            EXPECT_FALSE(e.type == ContactEventType::CollisionEnter && shape == 51);
            EXPECT_FALSE(e.type == ContactEventType::TriggerEnter && shape == 50);
        }
    }
    EXPECT_TRUE(sensorEntered);
    EXPECT_TRUE(solidEntered);
    // The box rests on the ground; the trigger sphere sank into it without holding it up.
    EXPECT_NEAR(world.getTransform(body).position.y, 0.5f, 0.03f);
}

TEST(PhysicsContacts, EventsComeInTheSameOrderEveryRun) {
    auto run = [] {
        PhysicsWorld world;
        test::addGround(world, 0, 1);
        // The boxes are 0.8 m wide in columns 0.7 m apart, each starting 1 m higher than the one
        // before. They land on each other's edges and topple, which gives many changing contacts
        // to order.
        for (int i = 0; i < 6; ++i)
            test::addDynamic(world, ShapeDesc::box({0.4f, 0.4f, 0.4f}),
                             {float(i % 3) * 0.7f, 1.0f + float(i), 0}, 1.0f, 0, uint64_t(100 + i));
        std::vector<std::tuple<int, uint64_t, uint64_t, int>> log;
        for (int step = 0; step < 120; ++step) {
            world.step(kStep);
            const auto& events = world.contactEvents();
            for (size_t i = 0; i < events.size(); ++i) {
                log.emplace_back(step, events[i].bodyUserA, events[i].bodyUserB, int(events[i].type));
                if (i > 0) {
                    const auto& p = events[i - 1];
                    const auto& e = events[i];
                    // Sorted by pair: A, then B.
                    EXPECT_TRUE(p.bodyA < e.bodyA || (p.bodyA == e.bodyA && p.bodyB <= e.bodyB));
                }
                // Keeping the smaller id as A gives each pair a single spelling, without which the
                // sorting checked above would be ambiguous.
                EXPECT_LT(events[i].bodyA, events[i].bodyB);
            }
        }
        return log;
    };
    const auto first = run();
    // Two empty logs would compare equal, so this makes sure that the comparison below has
    // something to compare.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, run());
}

} // namespace
} // namespace eng
