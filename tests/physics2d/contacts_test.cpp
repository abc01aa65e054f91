// Contact and trigger events: what they carry, when they come, and their order.

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "tests/physics2d/world_fixture_2d.h"

using namespace eng;
using namespace physics2d_test;
using Type = ContactEventType2D;

namespace {

constexpr uint64_t kGroundId = 1000; // addGround's user id

// Copies the matching events in recorded order, so an index into the result still tells which came
// first. Being copies, they stay usable after the recorder's own list is cleared.
std::vector<ContactEvent2D> ofType(const std::vector<ContactEvent2D>& events, Type type) {
    std::vector<ContactEvent2D> out;
    for (const auto& e : events)
        if (e.type == type) out.push_back(e);
    return out;
}

// A box resting on the ground, its contact already begun.
struct RestingBox {
    PhysicsWorld2D world;
    ColliderId2D ground;
    BodyId2D box;
    ColliderId2D boxCollider;
    Recorder recorder;

    RestingBox() {
        // The ground is made before the box, which puts it on side a and the box on side b of
        // their events. Tests using this scene read end.b for the box and depend on this order.
        ground = addGround(world, 0.0f);
        // The box is 1 high and centred at y = 0.5, so its underside starts exactly on the
        // ground's top at y = 0 and there is no fall to wait for.
        box = addBox(world, {0.0f, 0.5f}, {1.0f, 1.0f}, BodyType2D::Dynamic, 5);
        std::vector<ColliderId2D> found;
        // addBox returns the body, not the collider, so the collider is looked up by a point at
        // the box's centre. That point lies above the ground, which leaves the box as the one
        // thing to find; at(0) throws if nothing is there.
        world.overlapPoint({0.0f, 0.5f}, found);
        boxCollider = found.at(0);
        // These steps let the begin event arrive, and the clear after them drops it. A test then
        // sees just the events its own change causes and can compare exact counts.
        recorder.step(world, 10);
        recorder.events.clear();
    }
};

} // namespace

TEST(Contacts, BeginCarriesPointsNormalAndBothSides) {
    // Side a is always the collider created first; the normal points from a to b.
    for (bool groundFirst : {true, false}) {
        SCOPED_TRACE(groundFirst ? "ground created first" : "box created first");
        PhysicsWorld2D world;
        BodyId2D box;
        if (groundFirst) addGround(world, 0.0f);
        box = addBox(world, {0.0f, 2.0f}, {1.0f, 1.0f}, BodyType2D::Dynamic, 5);
        if (!groundFirst) addGround(world, 0.0f);
        Recorder recorder;
        // The fall from y = 2 to y = 0.5 is 1.5 m and takes about 0.55 s, or 28 steps of 0.02 s.
        // The remaining steps let the box settle, so a contact that flickered would show up as a
        // second begin.
        recorder.step(world, 60);

        auto begins = ofType(recorder.events, Type::CollisionBegin);
        ASSERT_EQ(begins.size(), 1u) << "a box settling on the ground begins once";
        const ContactEvent2D& begin = begins[0];
        // Creation order decides which slot the box lands in, so both sides are picked here once
        // and the checks below can speak of box and ground in either run.
        const ContactSide2D& boxSide = groundFirst ? begin.b : begin.a;
        const ContactSide2D& groundSide = groundFirst ? begin.a : begin.b;
        EXPECT_EQ(boxSide.colliderUserId, 5u);
        EXPECT_EQ(boxSide.bodyUserId, 5u);
        EXPECT_EQ(boxSide.body, box);
        EXPECT_TRUE(world.isValid(boxSide.collider));
        EXPECT_EQ(groundSide.colliderUserId, kGroundId);
        EXPECT_FALSE(boxSide.isTrigger);

        ASSERT_EQ(begin.pointCount, 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(begin.points[i].y, 0.0f, 0.05f);
            // The box is 1 wide and centred on x = 0, so its lower corners are at x = -0.5 and
            // 0.5. Taking the absolute value leaves the order of the two points open.
            EXPECT_NEAR(std::abs(begin.points[i].x), 0.5f, 0.03f); // Box2D's polygon skin
        }
        glm::vec2 groundToBox{0.0f, 1.0f};
        glm::vec2 expectedNormal = groundFirst ? groundToBox : -groundToBox;
        EXPECT_NEAR(begin.normal.x, expectedNormal.x, 1e-4f);
        EXPECT_NEAR(begin.normal.y, expectedNormal.y, 1e-4f);
        // Box falling onto the ground: it approaches, so b moves towards a along the normal.
        EXPECT_LT(glm::dot(begin.relativeVelocity, begin.normal), -1.0f);

        // At 10 m/s upwards the box is nearly 1 m clear after five steps and far from falling
        // back, so the end must be the only event recorded.
        world.setBodyLinearVelocity(box, {0.0f, 10.0f});
        recorder.events.clear();
        recorder.step(world, 5);
        auto ends = ofType(recorder.events, Type::CollisionEnd);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(ends[0].pointCount, 0);
        EXPECT_EQ((groundFirst ? ends[0].b : ends[0].a).colliderUserId, 5u);
        EXPECT_EQ(recorder.events.size(), 1u);
    }
}

TEST(Contacts, TriggerEntersOncePerEntry) {
    // A ball passes through a trigger, comes back through it, and leaves. Triggers made of
    // several pieces still count one entry per pass.
    struct Case {
        const char* name;
        Shape2D shape;
    };
    const Case cases[] = {
        {"box", BoxShape2D{{1.0f, 3.0f}}},
        {"concave polygon in pieces",
         PolygonShape2D{
             {{-0.5f, -1.5f}, {1.5f, -1.5f}, {1.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 1.5f}, {-0.5f, 1.5f}}}},
        {"edge of several segments", EdgeShape2D{{{0.0f, -2.0f}, {0.0f, 0.0f}, {0.0f, 2.0f}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld2D world;
        BodyDef2D triggerBody;
        triggerBody.type = BodyType2D::Static;
        auto body = world.createBody(triggerBody);
        ColliderDef2D trigger;
        trigger.shape = c.shape;
        trigger.isTrigger = true;
        trigger.userId = 77;
        ASSERT_TRUE(world.isValid(world.createCollider(body, trigger))) << world.lastError();

        BodyDef2D ballDef;
        ballDef.position = {-5.0f, 0.0f};
        // Without gravity the ball stays on y = 0 and crosses every shape on a straight line, at a
        // speed that only a push from the trigger could change.
        ballDef.gravityScale = 0.0f;
        ballDef.linearVelocity = {5.0f, 0.0f};
        auto ball = world.createBody(ballDef);
        world.createCollider(ball, {CircleShape2D{0.25f}});

        Recorder recorder;
        recorder.step(world, 100); // to x = 5
        world.setBodyLinearVelocity(ball, {-5.0f, 0.0f});
        recorder.step(world, 100); // back to x = -5

        // Two passes with one enter and one exit each make four events. The edge shape is the hard
        // case: its segments meet at (0, 0), right on the ball's path, so counting each segment
        // separately would give more.
        ASSERT_EQ(recorder.events.size(), 4u);
        Type expected[] = {Type::TriggerEnter, Type::TriggerExit, Type::TriggerEnter, Type::TriggerExit};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(recorder.events[i].type, expected[i]) << i;
            // The trigger's collider was created before the ball's, so it is side a in enters and
            // exits alike.
            EXPECT_EQ(recorder.events[i].a.colliderUserId, 77u);
            EXPECT_TRUE(recorder.events[i].a.isTrigger);
            EXPECT_EQ(recorder.events[i].pointCount, 0);
        }
        EXPECT_NEAR(world.bodyLinearVelocity(ball).x, -5.0f, 1e-4f) << "a trigger does not push";
    }
}

TEST(Contacts, RemovingATouchingColliderEndsItAfterTheNextStep) {
    struct Case {
        const char* name;
        void (*remove)(RestingBox&);
        // Destroying the body or the collider makes the collider's id invalid, while disabling the
        // body keeps the collider. The end event must arrive in all three cases, so a handler has
        // to check the id before using it.
        bool colliderStillValid;
    };
    const Case cases[] = {
        {"destroy body", [](RestingBox& s) { s.world.destroyBody(s.box); }, false},
        {"destroy collider", [](RestingBox& s) { s.world.destroyCollider(s.boxCollider); }, false},
        {"disable body", [](RestingBox& s) { s.world.setBodyEnabled(s.box, false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestingBox scene;
        c.remove(scene);
        // The removal itself adds no event to the list; the end is held until the step below hands
        // it out.
        EXPECT_TRUE(scene.world.contactEvents().empty()) << "nothing is handed out outside a step";

        scene.recorder.step(scene.world);

        ASSERT_EQ(scene.recorder.events.size(), 1u);
        const ContactEvent2D& end = scene.recorder.events[0];
        EXPECT_EQ(end.type, Type::CollisionEnd);
        EXPECT_EQ(end.b.colliderUserId, 5u) << "user ids survive the collider";
        EXPECT_EQ(scene.world.isValid(end.b.collider), c.colliderStillValid);
        // The recorder keeps adding to the same list, so a size still at 1 after ten more steps
        // shows that the end is not reported again.
        scene.recorder.step(scene.world, 10);
        EXPECT_EQ(scene.recorder.events.size(), 1u);
    }
}

TEST(Contacts, ReenabledBodyBeginsAgain) {
    RestingBox scene;
    scene.world.setBodyEnabled(scene.box, false);
    scene.recorder.step(scene.world, 3);
    scene.world.setBodyEnabled(scene.box, true);
    scene.recorder.step(scene.world, 3);
    // Events of both phases collect in one list: the end from the steps while the body was
    // disabled, the begin from those after it was enabled again.
    ASSERT_EQ(scene.recorder.events.size(), 2u);
    EXPECT_EQ(scene.recorder.events[0].type, Type::CollisionEnd);
    EXPECT_EQ(scene.recorder.events[1].type, Type::CollisionBegin);
}

TEST(Contacts, TurningIntoATriggerEndsTheCollisionAndEntersTheTrigger) {
    RestingBox scene;
    scene.world.setColliderTrigger(scene.ground, true);
    EXPECT_TRUE(scene.world.colliderIsTrigger(scene.ground));
    // A single step has to deliver both events, with the old collision closed before the trigger
    // is entered. Code that tracks touching pairs can then drop the old state before adding the
    // new.
    scene.recorder.step(scene.world);

    ASSERT_EQ(scene.recorder.events.size(), 2u);
    EXPECT_EQ(scene.recorder.events[0].type, Type::CollisionEnd);
    EXPECT_EQ(scene.recorder.events[1].type, Type::TriggerEnter);
    // Thirty steps are 0.6 s, enough to fall about 1.8 m. From y = 0.5 that ends near -1.3, well
    // below the -0.5 checked here.
    scene.recorder.step(scene.world, 30);
    EXPECT_LT(scene.world.bodyPosition(scene.box).y, -0.5f) << "the box falls through the trigger";
}

TEST(Contacts, RebuildingPiecesWhileTouchingStaysQuiet) {
    struct Case {
        const char* name;
        void (*change)(RestingBox&);
        size_t expectedEvents;
    };
    const Case cases[] = {
        {"ground resized, still under the box",
         [](RestingBox& s) {
             // The new ground still lies under the box at x = 0. The contact goes on as far as the
             // game can tell, so neither an end nor a second begin may come out.
             s.world.setColliderShape(s.ground, BoxShape2D{{60.0f, 1.0f}});
         },
         0},
        {"ground resized away from the box",
         [](RestingBox& s) {
             // The second value shifts the shape 20 to the side. At 1 wide it no longer reaches
             // the box, so this change really does end the contact.
             s.world.setColliderShape(s.ground, BoxShape2D{{1.0f, 1.0f}, {20.0f, 0.0f}});
         },
         1},
        {"ground made kinematic",
         [](RestingBox& s) { s.world.setBodyType(s.world.colliderBody(s.ground), BodyType2D::Kinematic); },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestingBox scene;
        c.change(scene);
        // Ten steps rather than one also catch an end or begin that a rebuild would only cause
        // later.
        scene.recorder.step(scene.world, 10);
        EXPECT_EQ(scene.recorder.events.size(), c.expectedEvents);
        if (c.expectedEvents == 1) {
            EXPECT_EQ(scene.recorder.events[0].type, Type::CollisionEnd);
        }
    }
}

TEST(Contacts, LayersDecideWhoCollides) {
    struct Case {
        const char* name;
        // The first value is the collider's own layer, the second the mask of layers it accepts. A
        // pair collides only if each mask contains the other's layer: {layer0, ~layer5} against
        // {layer5, kAllLayers2D} fails because the ground's mask lacks layer 5, although the box
        // accepts everything.
        CollisionFilter2D ground;
        CollisionFilter2D box;
        bool collides;
    };
    const uint32_t layer0 = layerBit2D(0), layer5 = layerBit2D(5), layer31 = layerBit2D(31);
    const Case cases[] = {
        {"defaults", {}, {}, true},
        {"ground ignores the box's layer", {layer0, ~layer5}, {layer5, kAllLayers2D}, false},
        {"box ignores the ground's layer", {layer0, kAllLayers2D}, {layer5, ~layer0}, false},
        {"both accept each other", {layer31, layer5}, {layer5, layer31}, true},
        {"above the 16 layers Box2D has itself", {layer31, kAllLayers2D}, {layer5, ~layer31}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld2D world;
        addBox(world, {0.0f, -0.5f}, {10.0f, 1.0f}, BodyType2D::Static);
        auto box = addBox(world, {0.0f, 1.0f}, {1.0f, 1.0f});
        std::vector<ColliderId2D> found;
        // Each point is the centre of one box and lies outside the other, so it picks out a single
        // collider. Both filters are set before the first step, so no contact has formed under the
        // default ones.
        world.overlapPoint({0.0f, -0.5f}, found);
        world.setColliderFilter(found.at(0), c.ground);
        world.overlapPoint({0.0f, 1.0f}, found);
        world.setColliderFilter(found.at(0), c.box);
        EXPECT_EQ(world.colliderFilter(found.at(0)), c.box);
        stepFor(world, 50);
        // The box's centre rests at y = 0.5 if the ground holds it. Otherwise it falls about 4.9 m
        // in the 50 steps, from 1 to near -3.9, so 0.4 separates the two outcomes clearly.
        EXPECT_EQ(world.bodyPosition(box).y > 0.4f, c.collides);
    }
}

TEST(Contacts, ChangingTheFilterWhileTouchingEndsTheContact) {
    RestingBox scene;
    // The box's new mask leaves out layer 0, the ground's layer. One side refusing is enough to
    // end a contact that already exists, and the box then drops through.
    scene.world.setColliderFilter(scene.boxCollider, {layerBit2D(3), ~layerBit2D(0)});
    scene.recorder.step(scene.world, 25);
    ASSERT_EQ(scene.recorder.events.size(), 1u);
    EXPECT_EQ(scene.recorder.events[0].type, Type::CollisionEnd);
    EXPECT_LT(scene.world.bodyPosition(scene.box).y, 0.0f);
}

TEST(Contacts, BulletFlagStopsTunnellingThroughThinMovingBodies) {
    // A small fast body and a thin dynamic plank: only bullets sweep against other moving bodies.
    for (bool bullet : {true, false}) {
        SCOPED_TRACE(bullet ? "bullet" : "not a bullet");
        PhysicsWorld2D::Settings settings;
        settings.gravity = {0.0f, 0.0f};
        PhysicsWorld2D world(settings);
        auto plank = addBox(world, {5.0f, 0.0f}, {0.05f, 4.0f});
        BodyDef2D def;
        def.position = {0.0f, 0.0f};
        // At 90 m/s the ball moves 1.8 m per step: x = 1.8, 3.6, 5.4. The plank at x = 5 is 0.05
        // thick, so without a sweep the ball is never found overlapping it.
        def.linearVelocity = {90.0f, 0.0f};
        def.bullet = bullet;
        auto shot = world.createBody(def);
        world.createCollider(shot, {CircleShape2D{0.05f}});
        EXPECT_EQ(world.bodyIsBullet(shot), bullet);
        Recorder recorder;
        recorder.step(world, 10);

        bool hit = recorder.count(Type::CollisionBegin) == 1;
        EXPECT_EQ(hit, bullet);
        // Compared with the plank's current position, since the plank is dynamic and moves when
        // hit.
        EXPECT_EQ(world.bodyPosition(shot).x < world.bodyPosition(plank).x, bullet);
    }
}

TEST(Contacts, EventsComeInColliderCreationOrder) {
    // Five balls land in the same step, then are removed newest first between two steps.
    PhysicsWorld2D world;
    addGround(world, 0.0f);
    std::vector<BodyId2D> balls;
    // Ids follow creation order, so ball i + 1 is expected at index i below. The balls are 2 m
    // apart with a radius of 0.25 and cannot touch each other, which leaves five ground contacts.
    for (uint64_t id = 1; id <= 5; ++id)
        balls.push_back(addBall(world, {2.0f * id, 1.0f}, 0.25f, {}, id));
    Recorder recorder;
    recorder.step(world, 40);
    auto begins = ofType(recorder.events, Type::CollisionBegin);
    ASSERT_EQ(begins.size(), 5u);

    // Removing in reverse makes removal order and creation order disagree, so the checks below can
    // tell which one sorts the events.
    for (auto it = balls.rbegin(); it != balls.rend(); ++it)
        world.destroyBody(*it);
    world.step(kStep);
    auto ends = world.contactEvents();
    ASSERT_EQ(ends.size(), 5u);
    for (uint64_t i = 0; i < 5; ++i) {
        EXPECT_EQ(begins[i].a.colliderUserId, kGroundId);
        EXPECT_EQ(begins[i].b.colliderUserId, i + 1);
        EXPECT_EQ(ends[i].type, Type::CollisionEnd);
        EXPECT_EQ(ends[i].b.colliderUserId, i + 1);
    }
}

TEST(Contacts, SameSceneRunsTheSameEveryTime) {
    auto run = [] {
        PhysicsWorld2D world;
        addGround(world, 0.0f, world.createMaterial({0.3f, 0.5f}));
        auto bouncy = world.createMaterial({0.2f, 0.7f});
        std::vector<BodyId2D> bodies;
        for (int i = 0; i < 30; ++i) {
            // Six columns 0.7 apart, each body 0.6 higher than the last: i = 0 starts at (-2.0,
            // 1.0), i = 7 at (-1.3, 5.2). The bodies land at different times and pile up, giving
            // many contacts whose order matters.
            glm::vec2 at{static_cast<float>(i % 6) * 0.7f - 2.0f, 1.0f + static_cast<float>(i) * 0.6f};
            bodies.push_back(
                i % 2 ? addBall(world, at, 0.3f, bouncy, static_cast<uint64_t>(i))
                      : addBox(world, at, {0.5f, 0.4f}, BodyType2D::Dynamic, static_cast<uint64_t>(i)));
        }
        uint64_t hash = 1469598103934665603ull;
        // Folds raw bytes into the hash one at a time, so both values and their order count, and a
        // float differing in its last bit changes the result. The multiplication wraps, which is
        // well defined for unsigned integers.
        auto mix = [&hash](const void* data, size_t size) {
            const auto* bytes = static_cast<const unsigned char*>(data);
            for (size_t i = 0; i < size; ++i)
                hash = (hash ^ bytes[i]) * 1099511628211ull;
        };
        for (int s = 0; s < 300; ++s) {
            world.step(kStep);
            for (const auto& e : world.contactEvents()) {
                mix(&e.type, sizeof e.type);
                mix(&e.a.colliderUserId, sizeof(uint64_t));
                mix(&e.b.colliderUserId, sizeof(uint64_t));
            }
        }
        for (BodyId2D b : bodies) {
            glm::vec2 p = world.bodyPosition(b);
            float angle = world.bodyAngle(b);
            mix(&p, sizeof p);
            mix(&angle, sizeof angle);
        }
        return hash;
    };
    // Both runs happen in the same process and are compared with each other, not with a stored
    // number, so the hash is free to differ between platforms.
    EXPECT_EQ(run(), run());
}
