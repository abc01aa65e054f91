// When Awake, OnEnable, Start and OnDisable run: on scene load, on instantiate, on activation
// and deactivation, and relative to the frame phase that caused the activation.

#include "probes.h"

#include "engine/testing/scenario.h"

#include <gtest/gtest.h>

namespace coretest {
namespace {

using eng::test::Scenario;
using Events = std::vector<std::string>;

TEST(Lifecycle, SceneLoadAwakesAndEnablesActiveObjectsThenStartsThemNextFrame) {
    Scenario s({.contentDir = dataDir()});
    takeJournal();
    ASSERT_TRUE(s.loadScene("lifecycle"));
    // D starts inactive: neither it nor its child wake. F's probe is disabled: it wakes only.
    EXPECT_EQ(takeJournal(),
              (Events{"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable", "C:Awake", "C:OnEnable", "F:Awake"}));
    s.step();
    EXPECT_EQ(takeJournal(), (Events{"A:Start", "B:Start", "C:Start"}));
    s.step(3);
    EXPECT_TRUE(takeJournal().empty());

    s.object("D").setActive(true);
    EXPECT_EQ(takeJournal(), (Events{"D:Awake", "D:OnEnable", "E:Awake", "E:OnEnable"}));
    s.step();
    EXPECT_EQ(takeJournal(), (Events{"D:Start", "E:Start"}));
}

// An Awake must be able to find whatever loads with it, even a later root of the same scene.
class AwakeFinder : public eng::Component {
public:
    void Awake() override { foundInAwake = eng::findObjectOfType<Receiver>() != nullptr; }
    bool foundInAwake = false;
    ENG_COMPONENT(AwakeFinder, eng::Component, ENG_FIELDS(foundInAwake))
};

TEST(Lifecycle, AwakeFindsObjectsOfLaterRootsOfTheSameScene) {
    Scenario s({.contentDir = dataDir()});
    ASSERT_TRUE(s.loadScene("awake_finds"));
    EXPECT_TRUE(s.field<bool>("Seeker", "AwakeFinder", "foundInAwake"));
}

TEST(Lifecycle, InstantiateAwakesTheWholeTreeAtOnceAndStartsItNextFrame) {
    Scenario s({.contentDir = dataDir()});
    takeJournal();
    eng::SceneObject& pair = s.instantiate("probe_pair");
    EXPECT_EQ(takeJournal(), (Events{"Pair:Awake", "Pair:OnEnable", "Inner:Awake", "Inner:OnEnable"}));
    s.step();
    EXPECT_EQ(takeJournal(), (Events{"Pair:Start", "Inner:Start"}));

    // Under an inactive parent the copy waits for its first activation.
    eng::SceneObject& shelf = s.create("Shelf");
    shelf.setActive(false);
    s.instantiate("probe_pair", &shelf);
    EXPECT_TRUE(takeJournal().empty());
    shelf.setActive(true);
    EXPECT_EQ(takeJournal(), (Events{"Pair:Awake", "Pair:OnEnable", "Inner:Awake", "Inner:OnEnable"}));
    (void)pair;
}

TEST(Lifecycle, AwakeOnceOnEnableAndOnDisableEachTimeStartOnce) {
    Scenario s;
    eng::SceneObject& parent = s.create("P");
    eng::SceneObject& child = s.create("K", &parent);
    s.add<Probe>(parent);
    s.add<Probe>(child);
    EXPECT_EQ(takeJournal(), (Events{"P:Awake", "P:OnEnable", "K:Awake", "K:OnEnable"}));

    parent.setActive(false);
    EXPECT_EQ(takeJournal(), (Events{"P:OnDisable", "K:OnDisable"}));
    parent.setActive(true);
    EXPECT_EQ(takeJournal(), (Events{"P:OnEnable", "K:OnEnable"}));
    s.step();
    EXPECT_EQ(takeJournal(), (Events{"P:Start", "K:Start"}));

    // A child switched off by itself stays off while its parent comes and goes.
    child.setActive(false);
    parent.setActive(false);
    parent.setActive(true);
    EXPECT_EQ(takeJournal(), (Events{"K:OnDisable", "P:OnDisable", "P:OnEnable"}));
    child.setActive(true);
    s.step(2);
    EXPECT_EQ(takeJournal(), (Events{"K:OnEnable"}));

    // Disabling the component alone behaves the same way.
    Probe& p = s.component<Probe>("P");
    p.setEnabled(false);
    p.setEnabled(true);
    EXPECT_EQ(takeJournal(), (Events{"P:OnDisable", "P:OnEnable"}));
    EXPECT_EQ(p.starts, 1);
}

TEST(Lifecycle, StartWaitsForAComponentDisabledBeforeItsStartUntilItIsEnabledAgain) {
    Scenario s;
    UpdateProbe& p = s.createWith<UpdateProbe>("Late");
    p.setEnabled(false);
    s.step(3);
    EXPECT_EQ(p.starts, 0);
    EXPECT_EQ(p.updates, 0);

    p.setEnabled(true);
    s.step();
    EXPECT_EQ(p.starts, 1);
    EXPECT_EQ(p.startFrame, 4u);
    EXPECT_EQ(p.firstUpdateFrame, 4u) << "Start comes before the first Update, in the same frame";

    // Deactivated before its Start: the same holds for the object's active flag.
    UpdateProbe& q = s.createWith<UpdateProbe>("Parked");
    q.object().setActive(false);
    s.step(2);
    EXPECT_EQ(q.starts, 0);
    q.object().setActive(true);
    s.step();
    EXPECT_EQ(q.starts, 1);
    EXPECT_EQ(q.firstUpdateFrame, q.startFrame);
}

// Activates its target from one chosen phase of its first frame of work.
enum class Phase { FixedUpdate, Start, Update, LateUpdate, DelayedCall, Sequence };

class Activator : public eng::Component {
public:
    void FixedUpdate() override { fire(Phase::FixedUpdate); }
    void Start() override {
        fire(Phase::Start);
        if (phase == Phase::DelayedCall) invoke("Activate", 0.f);
        if (phase == Phase::Sequence) startSequence(afterOneFrame());
    }
    void Update() override { fire(Phase::Update); }
    void LateUpdate() override { fire(Phase::LateUpdate); }
    void Activate() { act(); }

    Phase phase = Phase::Update;
    eng::ObjectHandle target;
    uint64_t activatedFrame = 0;
    ENG_COMPONENT(Activator, eng::Component, ENG_OPS(Activate))

private:
    eng::Sequence afterOneFrame() {
        co_await eng::NextFrame();
        act();
    }
    void fire(Phase p) {
        if (p == phase) act();
    }
    void act() {
        if (activatedFrame || !target) return;
        activatedFrame = eng::clock().frameCount();
        target->setActive(true);
    }
};

TEST(Lifecycle, StartRunsAtTheNextUpdatePhaseAfterActivation) {
    struct Case {
        Phase phase;
        uint64_t framesFromActivationToStart;
    };
    // Frames of exactly one fixed step, so FixedUpdate runs in every frame.
    const Case cases[] = {
        {Phase::FixedUpdate, 0}, // fixed steps come before this frame's Start phase
        {Phase::Start, 0},       // activated inside the Start phase: started in that same phase
        {Phase::Update, 1},      {Phase::LateUpdate, 1}, {Phase::DelayedCall, 1}, {Phase::Sequence, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.phase));
        Scenario s;
        UpdateProbe& target = s.createWith<UpdateProbe>("Target");
        target.object().setActive(false);
        Activator& a = s.createWith<Activator>("Activator");
        a.phase = c.phase;
        a.target = target.object().handle();
        s.step(4, 0.02);
        ASSERT_NE(a.activatedFrame, 0u);
        EXPECT_EQ(target.startFrame - a.activatedFrame, c.framesFromActivationToStart);
        EXPECT_EQ(target.firstUpdateFrame, target.startFrame) << "no Update before Start, none skipped after";
        EXPECT_EQ(target.starts, 1);
    }
}

TEST(Lifecycle, ComponentAddedAtRunTimeWakesAtOnceOnActiveObjectsOnlyAndStartsNextFrame) {
    Scenario s;
    eng::SceneObject& live = s.create("Live");
    eng::SceneObject& off = s.create("Off");
    off.setActive(false);
    takeJournal();
    s.add<Probe>(live);
    s.add<Probe>(off);
    EXPECT_EQ(takeJournal(), (Events{"Live:Awake", "Live:OnEnable"}));
    s.step();
    EXPECT_EQ(takeJournal(), (Events{"Live:Start"}));
    off.setActive(true);
    s.step();
    EXPECT_EQ(takeJournal(), (Events{"Off:Awake", "Off:OnEnable", "Off:Start"}));
}

} // namespace
} // namespace coretest
