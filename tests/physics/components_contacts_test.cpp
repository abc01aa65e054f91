// Trigger and collision callbacks through the component layer: who gets them, how often, with
// what, and what happens when objects go away.

#include "components_fixture.h"

using namespace eng;
using namespace eng::test;

namespace {

using Lines = std::vector<std::string>;

// Destroys the other object when touched.
class Destroyer : public Component {
public:
    // Destroys the owner of the collider it is handed, so the destruction is asked for in the
    // middle of a contact's delivery, while other receivers may still be waiting for their call.
    void OnTriggerEnter(Collider& other) override { World::require().destroy(&other.object()); }
    ENG_COMPONENT(Destroyer, Component)
};

// A static trigger box and a kinematic "Mover" that scripts walk through it along X.
class PhysicsTriggers : public PhysicsComponents {
protected:
    // The trigger spans x from -1 to 1 and the mover starts at -5, spanning -5.5 to -4.5, so the
    // two begin 3.5 m apart. The closing step runs one frame with them apart, and each test starts
    // without a contact.
    PhysicsTriggers() {
        trigger = box("Trigger", {0, 0, 0}, glm::vec3(2));
        trigger->setIsTrigger(true);
        logOn(trigger->object());
        mover = box("Mover", {-5, 0, 0}, glm::vec3(1));
        // Being kinematic, the mover stays where moveTo puts it instead of falling or being
        // pushed.
        mover->object().addComponent<Rigidbody>()->setIsKinematic(true);
        logOn(mover->object());
        step();
    }
    // Jumps straight to x and runs one frame, so the callbacks of the move are already in the log
    // on return. With half widths of 1 and 0.5, the boxes overlap while x lies between -1.5 and
    // 1.5.
    void moveTo(float x) {
        mover->transform().setPosition({x, 0, 0});
        step();
    }

    // The world owns both objects; these pointers must not be used once a test has destroyed the
    // object behind them.
    BoxCollider* trigger = nullptr;
    BoxCollider* mover = nullptr;
};

} // namespace

TEST_F(PhysicsTriggers, EnterOncePerEntryStayEachStepExitOnLeaving) {
    EXPECT_TRUE(takeLines().empty());
    moveTo(0);
    Lines entered = takeLines();
    // Sorted because the test does not rely on which side is told first.
    std::sort(entered.begin(), entered.end());
    EXPECT_EQ(entered, (Lines{"Mover trigger enter Trigger", "Trigger trigger enter Mover"}));
    // Three steps with a listener on each side give 3 x 2 = 6 stays. The enter lines were taken
    // before, so a repeated enter would show up here.
    step(3);
    Lines stays = takeLines();
    EXPECT_EQ(stays.size(), 6u);
    for (const std::string& l : stays)
        EXPECT_NE(l.find("trigger stay"), std::string::npos) << l;
    // At x = 5 the mover starts at 4.5, well past the trigger's face at 1.
    moveTo(5);
    Lines left = takeLines();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (Lines{"Mover trigger exit Trigger", "Trigger trigger exit Mover"}));
    // An exit is told once: further steps apart must stay silent.
    step(2);
    EXPECT_TRUE(takeLines().empty());
    // At x = 0.5 the mover spans 0 to 1, inside the trigger again.
    moveTo(0.5f);
    EXPECT_EQ(takeLines().size(), 2u); // entering again is a new entry
}

TEST_F(PhysicsTriggers, EveryEnabledComponentOfBothObjectsHearsIt) {
    // Both logs on the trigger write the same text, as a line names the object and not the
    // component. That is why the expected list holds that line twice.
    ContactLog* second = logOn(trigger->object());
    ContactLog* disabled = logOn(mover->object());
    // Four logs are attached but one is disabled, so three lines are expected and not four.
    disabled->setEnabled(false);
    (void)second;
    moveTo(0);
    Lines entered = takeLines();
    std::sort(entered.begin(), entered.end());
    EXPECT_EQ(entered, (Lines{"Mover trigger enter Trigger", "Trigger trigger enter Mover",
                              "Trigger trigger enter Mover"}));
}

TEST_F(PhysicsComponents, DestroyingTheOtherObjectEndsTheContactOnTheSurvivor) {
    struct Case {
        const char* name;
        bool destroyTrigger; // else the mover
        bool destroyParent;  // destroy a parent of the collider's object rather than the object
    };
    const Case cases[] = {
        {"mover destroyed", false, false},
        {"trigger destroyed", true, false},
        {"parent of the mover destroyed", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider* zone = box("Trigger", {0, 0, 0}, glm::vec3(2));
        zone->setIsTrigger(true);
        logOn(zone->object());
        SceneObject* holder = object("Holder", {3, 0, 0});
        // The walker is a child of the holder, so the last case can destroy it through its parent.
        // At x = 3 it spans 2.5 to 3.5, clear of the zone's face at 1.
        BoxCollider* walker = box("Mover", {3, 0, 0}, glm::vec3(1), 0, holder);
        walker->object().addComponent<Rigidbody>()->setIsKinematic(true);
        logOn(walker->object());
        step();
        // Only the holder is moved; the walker follows as its child and lands in the zone.
        holder->transform().setPosition({0, 0, 0});
        step();
        // Takes the two enter lines, so that what follows in the log comes from the destruction
        // alone. Without the contact the rest of the case would mean nothing, hence the assert.
        ASSERT_EQ(takeLines().size(), 2u);

        // destroyParent counts only when destroyTrigger is false.
        SceneObject* doomed =
            c.destroyTrigger ? &zone->object() : (c.destroyParent ? holder : &walker->object());
        const std::string survivor = c.destroyTrigger ? "Mover" : "Trigger";
        const std::string gone = c.destroyTrigger ? "Trigger" : "Mover";
        world.destroy(doomed);
        step(); // stays are heard during the step, the exit when the frame ends
        Lines log = takeLines();
        ASSERT_FALSE(log.empty());
        // Only the last line is compared, because stays may come before the exit.
        EXPECT_EQ(log.back(), survivor + " trigger exit " + gone);
        step(2);
        EXPECT_TRUE(takeLines().empty());

        // Objects are looked up by name, as some are gone already, depending on the case.
        // Destroying the holder takes a remaining walker with it. Leftovers would share their
        // names with the next case's objects and could touch them.
        for (const char* name : {"Trigger", "Holder"})
            if (SceneObject* o = world.find(name)) world.destroy(o);
        step();
        takeLines();
    }
}

TEST_F(PhysicsTriggers, DisablingEndsTheContactAtTheNextStep) {
    moveTo(0);
    takeLines();
    // Switches off the collider component only, so the mover's ContactLog goes on receiving.
    mover->setEnabled(false);
    step();
    Lines left = takeLines();
    std::sort(left.begin(), left.end());
    // The mover's other components still listen; the collider itself is just switched off.
    EXPECT_EQ(left, (Lines{"Mover trigger exit Trigger", "Trigger trigger exit Mover"}));
    // The boxes still overlap, so switching the collider back on counts as a new entry and both
    // sides are told.
    mover->setEnabled(true);
    step();
    EXPECT_EQ(takeLines().size(), 2u);
    // Deactivating the whole object silences its ContactLog too, which leaves the trigger's line
    // alone.
    mover->object().setActive(false);
    step();
    EXPECT_EQ(takeLines(), (Lines{"Trigger trigger exit Mover"}));
}

TEST_F(PhysicsTriggers, AReceiverDestroyingTheOtherStopsItsCalls) {
    // Each side destroys the other when told of the contact. The side told first wins: the
    // other is being destroyed from then on and hears nothing, so its destroyer never runs.
    trigger->object().addComponent<Destroyer>();
    mover->object().addComponent<Destroyer>();
    moveTo(0);
    // The further steps give the survivor time for its exit, and would show any call that came too
    // late or twice.
    step(2);
    // Which side is told first is left open, so the test asks the world who is left and builds the
    // expected lines from that.
    SceneObject* survivor = world.find("Trigger") ? world.find("Trigger") : world.find("Mover");
    ASSERT_NE(survivor, nullptr);
    const std::string gone = survivor->name() == "Trigger" ? "Mover" : "Trigger";
    EXPECT_EQ(world.find(gone), nullptr);
    EXPECT_EQ(takeLines(), (Lines{survivor->name() + " trigger enter " + gone,
                                  survivor->name() + " trigger exit " + gone}));
}

// --- collisions ---------------------------------------------------------------------------------

TEST_F(PhysicsComponents, FallingBoxEntersStaysAndExitsCollisionWithTheGround) {
    BoxCollider* floor = ground();
    ContactLog* groundLog = logOn(floor->object());
    Rigidbody* crate = dynamicBox("Crate", {0, 2, 0});
    ContactLog* crateLog = logOn(crate->object());

    // The crate's bottom starts 1.5 m up, and the fall takes about 0.55 s, or 28 frames of 0.02 s.
    // The limit of 100 ends the loop if no contact ever comes.
    int frames = 0;
    while (lines.empty() && frames < 100) {
        step();
        ++frames;
    }
    Lines entered = takeLines();
    std::sort(entered.begin(), entered.end());
    EXPECT_EQ(entered, (Lines{"Crate collision enter Ground", "Ground collision enter Crate"}));
    // Fell about 1.5 m: hits at about 5.4 m/s.
    const Collision& hit = crateLog->lastCollision;
    // Each receiver gets the contact from its own side: here the collider is the ground's, and the
    // rigid body is null because the ground has none.
    EXPECT_EQ(hit.collider.get(), floor);
    EXPECT_EQ(hit.rigidbody.get(), nullptr);
    // Asserted, not just expected, since the next lines read the first contact.
    ASSERT_EQ(hit.contactCount, 1);
    EXPECT_GT(hit.contacts()[0].normal.y, 0.99f); // from the ground towards the crate
    EXPECT_EQ(hit.contacts()[0].thisCollider.get(), crate->getComponent<BoxCollider>());
    EXPECT_GT(hit.relativeVelocity.y, 4.0f); // the ground's velocity minus the crate's
    EXPECT_GT(hit.impulse.y, 0.0f);
    // The same contact as told to the ground: it names the crate's body, and its normal points the
    // other way.
    EXPECT_EQ(groundLog->lastCollision.rigidbody.get(), crate);
    EXPECT_LT(groundLog->lastCollision.contacts()[0].normal.y, -0.99f);
    EXPECT_EQ(groundLog->lastCollision.transform(), &crate->transform());

    step(5);
    for (const std::string& l : takeLines())
        EXPECT_NE(l.find("collision stay"), std::string::npos) << l;
    // Lifting the crate straight to y = 5 parts the pair without a bounce, so the next step must
    // report the exit to both.
    crate->transform().setPosition({0, 5, 0});
    step();
    Lines left = takeLines();
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (Lines{"Crate collision exit Ground", "Ground collision exit Crate"}));
}

TEST_F(PhysicsComponents, CollisionsReachTheRigidBodysObjectForAChildCollider) {
    ground();
    SceneObject* body = object("Body", {0, 1, 0});
    // The collider sits on the child while the log and the rigid body sit on the parent, which has
    // no collider of its own.
    box("Foot", {0, 1, 0}, glm::vec3(1), 0, body);
    body->addComponent<Rigidbody>();
    logOn(*body);
    step(50);
    const Lines log = takeLines();
    ASSERT_FALSE(log.empty());
    // The line starts with the receiver's name, so "Body" shows that the parent was told of its
    // child's contact. Later lines may be stays, so only the first is compared.
    EXPECT_EQ(log.front(), "Body collision enter Ground");
}

TEST_F(PhysicsComponents, DestroyedBodyEndsCollisionOnTheGroundAtOnce) {
    ContactLog* groundLog = logOn(ground()->object());
    // With its centre at 0.5 the unit crate starts out resting on the ground.
    Rigidbody* crate = dynamicBox("Crate", {0, 0.5f, 0});
    step(5);
    takeLines();
    world.destroy(&crate->object());
    step();
    ASSERT_FALSE(lines.empty());
    // ContactLog writes the receiver's own name when the other object is null, so "Crate" here
    // shows that the exit still reaches the destroyed object.
    EXPECT_EQ(lines.back(), "Ground collision exit Crate");
    // An exit carries no contact points.
    EXPECT_EQ(groundLog->lastCollision.contactCount, 0);
    takeLines();
    step(2);
    EXPECT_TRUE(lines.empty());
}

TEST_F(PhysicsComponents, IgnoredPairsPassThroughEachOther) {
    struct Case {
        const char* name;
        bool ignore;
        bool rests;
    };
    const Case cases[] = {{"ignored", true, false}, {"ignored then restored", false, true}};
    BoxCollider* floor = ground();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody* crate = dynamicBox("Crate", {0, 1, 0});
        Collider& collider = *crate->getComponent<BoxCollider>();
        // Set before the first step, so the pair never gets a contact under the old setting.
        Physics::IgnoreCollision(collider, *floor, true);
        EXPECT_TRUE(Physics::GetIgnoreCollision(collider, *floor));
        if (!c.ignore) Physics::IgnoreCollision(collider, *floor, false);
        // One second of free fall is about 4.9 m, which takes an ignored crate from 1 to about
        // -3.9. A crate that collides rests with its centre at 0.5.
        step(50);
        if (c.rests)
            EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
        else
            EXPECT_LT(crate->transform().position().y, -1.0f);
        world.destroy(&crate->object());
        step();
    }
}

TEST_F(PhysicsComponents, LayerMatrixDecidesWhatCollides) {
    constexpr int kPlayer = 8, kDebris = 9;
    struct Case {
        const char* name;
        int crateLayer;
        int groundLayer;
        bool rests;
    };
    const Case cases[] = {
        {"default layers collide", 0, 0, true},
        {"debris passes the ground layer", kDebris, 0, false},
        {"players collide with the ground", kPlayer, 0, true},
        {"matrix is symmetric", 0, kDebris, false},
    };
    Physics::IgnoreLayerCollision(kDebris, 0);
    // Asked with the layers swapped, because the order of a pair must not matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, kDebris));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kPlayer, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ground is built anew for each case, since its layer differs; both objects are
        // destroyed before the next case.
        BoxCollider* floor = ground(c.groundLayer);
        Rigidbody* crate = dynamicBox("Crate", {0, 1, 0}, glm::vec3(1), c.crateLayer);
        step(50);
        if (c.rests)
            EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
        else
            EXPECT_LT(crate->transform().position().y, -1.0f);
        world.destroy(&crate->object());
        world.destroy(&floor->object());
        step();
    }
}

TEST_F(PhysicsComponents, ChangingAnObjectsLayerAppliesAtTheNextStep) {
    constexpr int kDebris = 9;
    Physics::IgnoreLayerCollision(kDebris, 0);
    ground();
    Rigidbody* crate = dynamicBox("Crate", {0, 0.5f, 0});
    step(20);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    // The crate is already at rest when its layer changes. Falling from 0.5 to below -1 takes
    // about 28 of the 30 steps, so a change applied a few steps late would fail.
    crate->object().setLayer(kDebris);
    step(30);
    EXPECT_LT(crate->transform().position().y, -1.0f);
}

// Both runs need their own World, so this test has no fixture.
TEST(PhysicsDeterminism, ContactsAndPosesRepeatFromRunToRun) {
    // Builds a world of its own and fills the caller's log and poses. Both must outlive the world,
    // because contacts that end while it is torn down are still logged. The poses are copied out
    // before the crates go.
    auto run = [](std::vector<std::string>& log, std::vector<glm::vec3>& poses) {
        World w;
        SceneObject* floor = w.createObject("Ground");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<BoxCollider>()->setSize({20, 1, 20});
        floor->addComponent<ContactLog>()->lines = &log;
        std::vector<SceneObject*> crates;
        for (int i = 0; i < 12; ++i) {
            SceneObject* o = w.createObject("Crate" + std::to_string(i));
            // The 1.1 m spacing keeps the unit crates apart at the start, and the offsets make an
            // uneven pile. Crate 4, for example, starts at x = 0.3, y = 5.4, z = 0, turned by 1.2
            // radians.
            o->transform().setPosition({0.3f * float(i % 3), 1.0f + 1.1f * float(i), 0.2f * float(i % 2)});
            o->transform().setRotation(glm::angleAxis(0.3f * float(i), glm::vec3(0, 1, 0)));
            o->addComponent<BoxCollider>();
            o->addComponent<Rigidbody>();
            o->addComponent<ContactLog>()->lines = &log;
            crates.push_back(o);
        }
        for (int f = 0; f < 150; ++f)
            w.runFrame(0.02, 0.02);
        for (SceneObject* o : crates)
            poses.push_back(o->transform().position());
    };
    std::vector<std::string> logA, logB;
    std::vector<glm::vec3> posesA, posesB;
    run(logA, posesA);
    run(logB, posesB);
    // Keeps the comparison from passing on two empty or nearly empty logs.
    EXPECT_GT(logA.size(), 100u);
    EXPECT_EQ(logA, logB);
    // Compared without a tolerance: the runs must agree exactly, not just closely.
    EXPECT_EQ(posesA, posesB);
}
