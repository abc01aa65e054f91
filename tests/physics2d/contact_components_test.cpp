// Contact callbacks through components: who hears of a contact, when, how often, and what they
// are told; objects and colliders going away mid-contact; layers.

#include <optional>

#include "engine/physics2d/physics2d_settings.h"
#include "tests/physics2d/component_fixture_2d.h"

using namespace eng;
using namespace physics2d_test;

namespace {

using Calls = std::vector<std::string>;

// Round brackets pick the count-and-value constructor. With n = 0 the list is empty, and n must
// not be negative, since the cast would make it huge.
Calls repeat(const std::string& what, int n) {
    return Calls(static_cast<size_t>(n), what);
}

// Works on its own copy, so the log is untouched. It drops both CollisionStay and TriggerStay, for
// checks where the number of stays may vary.
Calls withoutStays(Calls calls) {
    std::erase_if(calls, [](const std::string& c) { return c.find("Stay") != std::string::npos; });
    return calls;
}

} // namespace

TEST_F(Components2D, CollisionEnterStayAndExitReachEveryEnabledComponentOfBothObjectsOnce) {
    SceneObject* floor = ground("Ground");
    // Logs are attached after the objects are active but before the first frame, so no contact is
    // missed.
    auto* floorLog = floor->addComponent<ContactLog>();
    SceneObject* ballObject = ball("Ball", {0.0f, 1.0f});
    auto* ballLog = ballObject->addComponent<ContactLog>();
    auto* secondLog = ballObject->addComponent<ContactLog>();
    auto* disabledLog = ballObject->addComponent<ContactLog>();
    disabledLog->setEnabled(false);

    // The ball's underside starts at 0.75. Falling that far takes about 0.39 s, or 20 of the 60
    // frames, and ends near 3.8 m/s, well beyond the 1 m/s asked for below.
    frames(60); // falls, lands, settles
    for (ContactLog* log : {floorLog, ballLog, secondLog}) {
        // An assertion that stops the test, because front() on an empty log would be undefined.
        ASSERT_EQ(log->count("CollisionEnter"), 1);
        EXPECT_EQ(log->count("CollisionExit"), 0);
        EXPECT_EQ(log->sequence().front(), "CollisionEnter");
    }
    EXPECT_TRUE(disabledLog->entries.empty());

    // Each side is told about the other, with the normal pointing at itself.
    const ContactEntry& ballEnter = ballLog->entries.front();
    EXPECT_EQ(ballEnter.other, "Ground");
    EXPECT_EQ(ballEnter.own, "Ball");
    EXPECT_FALSE(ballEnter.otherHasBody) << "the ground is a static collider";
    EXPECT_EQ(ballEnter.contactCount, 1);
    EXPECT_NEAR(ballEnter.normal.y, 1.0f, 1e-4f);
    EXPECT_LT(ballEnter.relativeVelocity.y, -1.0f) << "the ball comes down onto the ground";
    const ContactEntry& floorEnter = floorLog->entries.front();
    EXPECT_EQ(floorEnter.other, "Ball");
    EXPECT_EQ(floorEnter.own, "Ground");
    EXPECT_TRUE(floorEnter.otherHasBody);
    EXPECT_NEAR(floorEnter.normal.y, -1.0f, 1e-4f);
    // The same impact seen from the other side: each receiver gets the velocity with the opposite
    // sign.
    EXPECT_NEAR(floorEnter.relativeVelocity.y, -ballEnter.relativeVelocity.y, 1e-4f);

    // Resting (asleep, even): one stay per step, with where it touches now.
    EXPECT_EQ(physics().touchingPairCount(), 1u);
    EXPECT_TRUE(ballObject->getComponent<Collider2D>()->isTouching(*floor->getComponent<Collider2D>()));
    // The argument is a bit mask of layers. The ground was given no layer and is expected on layer
    // 0, so bit 0 matches and bit 5 does not.
    EXPECT_TRUE(ballObject->getComponent<Collider2D>()->isTouchingLayers(1u << 0));
    EXPECT_FALSE(ballObject->getComponent<Collider2D>()->isTouchingLayers(1u << 5));
    for (ContactLog* log : {floorLog, ballLog})
        log->entries.clear();
    frames(10);
    // Comparing the whole list also rules out a second enter, a missed step or two stays in one
    // step.
    EXPECT_EQ(ballLog->sequence(), repeat("CollisionStay", 10));
    EXPECT_EQ(floorLog->sequence(), repeat("CollisionStay", 10));
    EXPECT_EQ(ballLog->entries.back().contactCount, 1);
    EXPECT_NEAR(ballLog->entries.back().normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(floorLog->entries.back().normal.y, -1.0f, 1e-4f);
    frames(1);
    EXPECT_EQ(ballLog->lastCollision.contactCount(), 1) << "a copy keeps what it read";
    EXPECT_NEAR(ballLog->lastCollision.getContact(0).point.y, 0.0f, 0.01f);

    // Lifted away: one exit each, then silence.
    for (ContactLog* log : {floorLog, ballLog})
        log->entries.clear();
    // Five frames are 0.1 s, in which the ball falls only about 0.05 m from its new height, so it
    // cannot land again and add an enter.
    ballObject->getComponent<Rigidbody2D>()->setPosition({0.0f, 5.0f});
    frames(5);
    EXPECT_EQ(ballLog->sequence(), Calls{"CollisionExit"});
    EXPECT_EQ(floorLog->sequence(), Calls{"CollisionExit"});
    EXPECT_EQ(ballLog->entries[0].other, "Ground");
    EXPECT_EQ(ballLog->entries[0].contactCount, 0);
    EXPECT_EQ(physics().touchingPairCount(), 0u);
    EXPECT_FALSE(ballObject->getComponent<Collider2D>()->isTouching(*floor->getComponent<Collider2D>()));
}

TEST_F(Components2D, TriggerEntersOncePerEntryStaysEachStepAndExits) {
    SceneObject* zone = make("Zone", {5.0f, 0.0f}, [](SceneObject& o) {
        auto* box = o.addComponent<BoxCollider2D>();
        box->size = {2.0f, 2.0f};
        box->isTrigger = true;
    });
    auto* zoneLog = zone->addComponent<ContactLog>();
    SceneObject* runner = ball("Runner", {0.0f, 0.0f}, 0.25f, [](SceneObject& o) {
        // Without gravity and drag the runner keeps exactly 5 m/s, or 0.1 m per frame. It touches
        // the zone from x = 3.75 to 6.25, which is the zone's 4 to 6 widened by the radius, and is
        // near x = 10 when it turns round at frame 100.
        o.getComponent<Rigidbody2D>()->gravityScale = 0.0f;
        o.getComponent<Rigidbody2D>()->linearDrag = 0.0f;
    });
    auto* runnerLog = runner->addComponent<ContactLog>();
    Rigidbody2D* rb = runner->getComponent<Rigidbody2D>();
    rb->setVelocity({5.0f, 0.0f});

    // Through the zone and out, back through it and out again. Every frame while inside brings
    // exactly one stay, from the step after the enter until the exit.
    int entries = 0;
    bool inside = false;
    for (int frame = 0; frame < 200; ++frame) {
        if (frame == 100) rb->setVelocity({-5.0f, 0.0f});
        // Marks where this frame's entries begin, so that each frame is judged alone.
        const size_t before = zoneLog->entries.size();
        frames(1);
        const Calls all = zoneLog->sequence();
        const Calls now(all.begin() + static_cast<long>(before), all.end());
        // Each branch expects a single call. An enter and a stay in the same frame match neither
        // of the first two branches and fail in the last one.
        if (!inside && now == Calls{"TriggerEnter"}) {
            inside = true;
            ++entries;
        } else if (inside && now == Calls{"TriggerExit"}) {
            inside = false;
        } else if (inside) {
            EXPECT_EQ(now, Calls{"TriggerStay"}) << "frame " << frame;
        } else {
            EXPECT_TRUE(now.empty()) << "frame " << frame;
        }
    }
    EXPECT_EQ(entries, 2);
    EXPECT_FALSE(inside);
    EXPECT_EQ(zoneLog->count("TriggerEnter"), 2);
    EXPECT_EQ(zoneLog->count("TriggerExit"), 2);
    // About 2.5 m inside at 5 m/s: 25 steps per pass, the first of them the enter.
    EXPECT_NEAR(zoneLog->count("TriggerStay"), 2 * 24, 2);
    EXPECT_EQ(runnerLog->sequence(), zoneLog->sequence()) << "the runner hears the same";
    EXPECT_EQ(runnerLog->entries.front().other, "Zone");
    EXPECT_EQ(zoneLog->entries.front().other, "Runner");
    EXPECT_NEAR(rb->velocity().x, -5.0f, 1e-4f) << "a trigger does not push";
}

TEST_F(Components2D, ContactWithSomethingThatGoesAwayEndsOnceForTheSurvivor) {
    struct Case {
        const char* name;
        bool trigger;
        std::function<void(World&, SceneObject& goer)> goAway;
        bool goerStillHears; // its object stays active: only the collider went
    };
    const auto destroyObject = [](World& w, SceneObject& o) { w.destroy(&o); };
    const auto deactivate = [](World&, SceneObject& o) { o.setActive(false); };
    const auto disableCollider = [](World&, SceneObject& o) {
        o.getComponent<Collider2D>()->setEnabled(false);
    };
    // Asking for the base type Collider2D finds the crate's BoxCollider2D. The destroyObject case
    // above passes the object instead and takes everything with it.
    const auto destroyCollider = [](World& w, SceneObject& o) { w.destroy(o.getComponent<Collider2D>()); };
    const Case cases[] = {
        {"collision, object destroyed", false, destroyObject, false},
        {"collision, object deactivated", false, deactivate, false},
        {"collision, collider disabled", false, disableCollider, true},
        {"collision, collider destroyed", false, destroyCollider, true},
        {"trigger, object destroyed", true, destroyObject, false},
        {"trigger, object deactivated", true, deactivate, false},
        {"trigger, collider disabled", true, disableCollider, true},
        {"trigger, collider destroyed", true, destroyCollider, true},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases sit 10 m apart and pads are 3 m wide, so one case cannot touch another.
        x += 10.0f;
        // A crate resting on a pad (or sitting in a trigger pad); the crate goes away.
        SceneObject* pad = make("Pad", {x, -0.5f}, [&](SceneObject& o) {
            auto* box = o.addComponent<BoxCollider2D>();
            box->size = {3.0f, 1.0f};
            box->isTrigger = c.trigger;
        });
        auto* padLog = pad->addComponent<ContactLog>();
        SceneObject* crate =
            box("Crate", {x, c.trigger ? -0.5f : 0.5f}, {1.0f, 1.0f}, RigidbodyType2D::Dynamic,
                [](SceneObject& o) { o.getComponent<Rigidbody2D>()->gravityScale = 0.0f; });
        auto* crateLog = crate->addComponent<ContactLog>();
        // Gravity is off, so this small downward push is what brings the crate into contact with
        // the pad.
        if (!c.trigger) crate->getComponent<Rigidbody2D>()->setVelocity({0.0f, -0.1f});
        frames(5);
        const std::string enter = c.trigger ? "TriggerEnter" : "CollisionEnter";
        const std::string exit = c.trigger ? "TriggerExit" : "CollisionExit";
        ASSERT_EQ(padLog->count(enter), 1);
        padLog->entries.clear();
        crateLog->entries.clear();

        // The handle reads empty once the crate is destroyed, whereas the raw pointer would
        // dangle. After goAway and the following frames, the crate and its log may be used only if
        // this handle is still set.
        ObjectHandle crateHandle = crate;
        c.goAway(world, *crate);
        frames(5);
        // Destroying waits for the end of the frame, so that frame may still bring a stay.
        EXPECT_EQ(withoutStays(padLog->sequence()), Calls{exit});
        EXPECT_EQ(padLog->sequence().back(), exit);
        EXPECT_EQ(padLog->entries.back().other, "Crate") << "told who left, while it still existed";
        if (crateHandle) {
            // A deactivated crate hears nothing of the end, while one that lost just its collider
            // is still active and gets its own exit.
            EXPECT_EQ(withoutStays(crateLog->sequence()), c.goerStillHears ? Calls{exit} : Calls{});
        }
        const size_t heard = padLog->entries.size();
        frames(5);
        EXPECT_EQ(padLog->entries.size(), heard) << "nothing more afterwards";
        world.destroy(pad);
        if (crateHandle) world.destroy(crateHandle.get());
        // Destruction waits for the end of a frame, so one is run to clear the pad and crate
        // before the next case.
        frames(1);
    }
}

TEST_F(Components2D, DeactivatedObjectEntersAgainWhenItComesBack) {
    SceneObject* floor = ground("Ground");
    auto* floorLog = floor->addComponent<ContactLog>();
    SceneObject* crate = box("Crate", {0.0f, 0.5f}, {1.0f, 1.0f});
    frames(5);
    crate->setActive(false);
    frames(5);
    crate->setActive(true);
    frames(5);
    const Calls seq = floorLog->sequence();
    // Enter, exit and a second enter make three calls, so a fourth means there was at least one
    // stay as well.
    ASSERT_GE(seq.size(), 4u);
    EXPECT_EQ(floorLog->count("CollisionEnter"), 2);
    EXPECT_EQ(floorLog->count("CollisionExit"), 1);
}

TEST_F(Components2D, ReceiversMayEndContactsWhileTheyAreDelivered) {
    // Whatever a receiver does in the middle of a delivery, each side hears enter before exit,
    // exactly once each, and nobody hears of a destroyed object afterwards.
    struct Case {
        const char* name;
        std::function<void(World&, ContactLog& ballLog, SceneObject& ball)> onBallEnter;
        // These lists hold no stay, because the contact ends while its enter is still being
        // delivered. The ground expects its exit in every case, whatever became of the ball.
        Calls ballHears;
        Calls groundHears;
    };
    const Case cases[] = {
        {"ball disables its collider",
         [](World&, ContactLog&, SceneObject& b) { b.getComponent<Collider2D>()->setEnabled(false); },
         {"CollisionEnter", "CollisionExit"},
         {"CollisionEnter", "CollisionExit"}},
        {"ball destroys itself",
         [](World& w, ContactLog&, SceneObject& b) { w.destroy(&b); },
         {"CollisionEnter"},
         {"CollisionEnter", "CollisionExit"}},
        {"ball deactivates itself",
         [](World&, ContactLog&, SceneObject& b) { b.setActive(false); },
         {"CollisionEnter"},
         {"CollisionEnter", "CollisionExit"}},
        {"ball disables its body",
         [](World&, ContactLog&, SceneObject& b) { b.getComponent<Rigidbody2D>()->setEnabled(false); },
         {"CollisionEnter", "CollisionExit"},
         {"CollisionEnter", "CollisionExit"}},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 10.0f;
        SceneObject* floor = make("Ground", {x, -0.5f}, [](SceneObject& o) {
            o.addComponent<BoxCollider2D>()->size = {3.0f, 1.0f};
        });
        auto* floorLog = floor->addComponent<ContactLog>();
        SceneObject* ballObject = ball("Ball", {x, 0.5f});
        auto* ballLog = ballObject->addComponent<ContactLog>();
        // Acts on the enter alone, so the exit that the action brings about does not trigger it
        // again.
        ballLog->react = [&, ballObject](ContactLog& log, const ContactEntry& e) {
            if (e.what == "CollisionEnter") c.onBallEnter(world, log, *ballObject);
        };
        ObjectHandle ballHandle = ballObject;
        // The ball has 0.25 m to fall, about 12 frames, so 30 cover the landing and whatever
        // follows it.
        frames(30);
        // A destroyed ball takes its log with it, so in that case only the ground's list can be
        // compared.
        if (ballHandle) {
            EXPECT_EQ(ballLog->sequence(), c.ballHears);
        }
        EXPECT_EQ(floorLog->sequence(), c.groundHears);
        world.destroy(floor);
        if (ballHandle) world.destroy(ballHandle.get());
        frames(1);
    }
}

TEST_F(Components2D, CollidersOnChildrenReportToTheirObjectAndToTheBodysObject) {
    SceneObject* floor = ground("Ground");
    auto* floorLog = floor->addComponent<ContactLog>();
    // This object has a body but no collider of its own, so whatever its log hears comes through
    // the child.
    SceneObject* body = make("Body", {0.0f, 2.0f}, [](SceneObject& o) { o.addComponent<Rigidbody2D>(); });
    auto* bodyLog = body->addComponent<ContactLog>();
    // Foot is created after Body is active, so its collider joins a body already in the world. It
    // starts at height 1 with its underside at 0.8.
    SceneObject* foot = make(
        "Foot", {0.0f, -1.0f}, [](SceneObject& o) { o.addComponent<CircleCollider2D>()->radius = 0.2f; },
        body);
    auto* footLog = foot->addComponent<ContactLog>();
    frames(60);
    ASSERT_EQ(bodyLog->count("CollisionEnter"), 1);
    ASSERT_EQ(footLog->count("CollisionEnter"), 1);
    // The log sits on Body, yet the collider named is the child's: own tells which collider
    // touched, not which object is listening.
    EXPECT_EQ(bodyLog->entries.front().own, "Foot");
    EXPECT_EQ(footLog->entries.front().other, "Ground");
    // The ground is likewise told of the collider's object, while the body it reports is the one
    // on the parent.
    EXPECT_EQ(floorLog->entries.front().other, "Foot");
    EXPECT_TRUE(floorLog->entries.front().otherHasBody);
}

// Uses its own worlds instead of the fixture, because the layer names and settings are written to
// the content folder before each world is constructed.
TEST(Layers2D, LayerMatrixDecidesWhatCollides) {
    struct Case {
        const char* name;
        const char* settingsFile; // content/project/physics2d.json, or none
        std::function<void(SceneObject& ghost)> atStart;
        bool fallsThrough;
    };
    // The floor is on layer 9 and the ghost on layer 8. The pair [9, 8] shows that order does not
    // matter, and ["Ghosts", "Ghosts"] leaves the floor solid because it only covers ghosts among
    // themselves. In the last case layer 8 would still collide, so falling through proves that the
    // move to layer 3 took effect.
    const Case cases[] = {
        {"everything collides by default", nullptr, {}, false},
        {"file, by layer names", R"({"ignoreLayerCollisions": [["Ghosts", "Walls"]]})", {}, true},
        {"file, by layer numbers", R"({"ignoreLayerCollisions": [[9, 8]]})", {}, true},
        {"file, other layers", R"({"ignoreLayerCollisions": [["Ghosts", "Ghosts"]]})", {}, false},
        {"at run time", nullptr, [](SceneObject&) { Physics2D::IgnoreLayerCollision(8, 9); }, true},
        {"object moved to an ignored layer", R"({"ignoreLayerCollisions": [[3, 9]]})",
         [](SceneObject& ghost) { ghost.setLayer(3); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchContent content;
        if (c.settingsFile) content.write("project/physics2d.json", c.settingsFile);
        content.write("project/tags_layers.json", R"({"layers": {"8": "Ghosts", "9": "Walls"}})");
        World world(WorldConfig{content.dir(), 1});
        SceneObject* floor = ground(world, "Ground");
        floor->setLayer(9);
        SceneObject* ghost = ball(world, "Ghost", {0.0f, 1.0f});
        ghost->setLayer(8);
        // Runs after the ghost got layer 8, so a case that sets another layer has the last word.
        if (c.atStart) c.atStart(*ghost);
        // Two seconds are ample for both outcomes: a stopped ball rests near y = 0.25, while a
        // free one falls almost 20 m if drag is left out. The limit of -1 is the underside of the
        // floor.
        frames(world, 100);
        EXPECT_EQ(xy(ghost).y < -1.0f, c.fallsThrough) << "at y " << xy(ghost).y;
    }
}

TEST_F(Components2D, BadSettingsFileIsReportedAndDefaultsApply) {
    // Has to exist before the settings are read, or their error lines would not be captured.
    LoggedErrors errors;
    // The fixture's world already exists, so the file has to be written before ground, the first
    // use of 2D physics here. It mixes an unknown layer with a valid gravity to show that one
    // error rejects the whole file.
    content.write("project/physics2d.json",
                  R"({"ignoreLayerCollisions": [["Nowhere", 9]], "gravity": [0, -1]})");
    SceneObject* floor = ground("Ground");
    floor->setLayer(9);
    EXPECT_TRUE(errors.contains("physics2d.json"));
    EXPECT_TRUE(errors.contains("unknown layer \"Nowhere\""));
    EXPECT_FLOAT_EQ(physics().gravity().y, -9.81f) << "nothing of the bad file is taken";

    struct Case {
        const char* text;
        const char* complaint;
    };
    // Each text breaks one rule: an unknown key, a wrong array length, a value below the allowed
    // range, a layer above 31, an entry that is not a pair, and a top level that is not an object.
    const Case cases[] = {
        {R"({"gravty": [0, -1]})", "unknown key 'gravty'"},
        {R"({"gravity": [0]})", "'gravity' must be [x, y]"},
        {R"({"velocityIterations": 0})", "'velocityIterations' must be a whole number"},
        {R"({"ignoreLayerCollisions": [[1, 40]]})", "layer 40 is outside 0..31"},
        {R"({"ignoreLayerCollisions": [3]})", "entries must be [layer, layer]"},
        {R"([1, 2])", "expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        content.write("bad.json", c.text);
        // Fresh settings and a fresh error string for each case, so an earlier message cannot
        // satisfy a later check.
        Physics2DSettings settings;
        std::string error;
        EXPECT_FALSE(settings.load(content.dir() / "bad.json", world.tags(), error));
        EXPECT_NE(error.find(c.complaint), std::string::npos) << error;
        // The message must also name the file, so that whoever reads it knows where to look.
        EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    }
}

TEST(Determinism2D, TheSameSceneDeliversTheSameCallsInTheSameOrder) {
    // A pile of crates and balls, each logging its contacts into one shared list.
    auto run = [] {
        std::vector<std::string> calls; // outlives the world: its teardown still ends contacts
        ScratchContent content;
        World world(WorldConfig{content.dir(), 1});
        ground(world, "Ground");
        for (int i = 0; i < 24; ++i) {
            const std::string name = "Body" + std::to_string(i);
            // Six columns by four rows. For i = 13 the column is 1 and the row 2, giving x = 0.7 -
            // 2 + 0.2 = -1.1 and y = 3. The 0.1 shift per row makes bodies land off centre, so the
            // pile topples and makes more contacts. Neighbours 0.7 apart do not overlap at the
            // start, as a crate and a ball reach 0.25 and 0.3.
            const glm::vec2 at{static_cast<float>(i % 6) * 0.7f - 2.0f + 0.1f * static_cast<float>(i / 6),
                               1.0f + static_cast<float>(i / 6)};
            SceneObject* o = i % 2 ? ball(world, name, at, 0.3f) : box(world, name, at, {0.5f, 0.5f});
            // The name is captured by copy because it ends with the loop pass, while calls is
            // shared by reference so that the order across objects is recorded too.
            o->addComponent<ContactLog>()->react = [&calls, name](ContactLog&, const ContactEntry& e) {
                calls.push_back(name + " " + e.what + " " + e.other);
            };
        }
        frames(world, 150);
        std::string digest;
        for (const auto& c : calls)
            digest += c + "\n";
        // Final positions are added with six decimals, so a drift in motion shows up even when the
        // calls agree.
        for (int i = 0; i < 24; ++i) {
            const glm::vec3 p = world.find("Body" + std::to_string(i))->transform().position();
            digest += std::to_string(p.x) + "," + std::to_string(p.y) + "\n";
        }
        // The count and digest are taken before the world is torn down, so contacts ended by the
        // teardown are not part of the comparison.
        return std::make_pair(calls.size(), digest);
    };
    // Each run has its own folder and world, so the two share no scene state.
    const auto first = run();
    const auto second = run();
    EXPECT_GT(first.first, 100u) << "the pile makes plenty of contacts";
    EXPECT_EQ(first.second, second.second);
}
