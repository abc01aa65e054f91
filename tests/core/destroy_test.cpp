// Destroying at the end of the frame, delayed destroys, weak handles, scene loads and what
// survives them, and the manager pattern built on them.

#include "probes.h"

#include "engine/core/scene_manager.h"
#include "engine/testing/scenario.h"

#include <gtest/gtest.h>

namespace coretest {
namespace {

using eng::test::Scenario;
using Events = std::vector<std::string>;

// Destroys its target in Update and reports what it still sees for the rest of the frame.
class Destroyer : public eng::Component {
public:
    // Acts in the one frame where target is set. In later frames the handle reads empty and the
    // method returns early, so stillThereInUpdate keeps what the destroying frame saw.
    void Update() override {
        if (!target) return;
        eng::destroy(target.get());
        eng::destroy(target.get()); // twice: still one OnDestroy
        // Both ways to reach the object are asked after the destroy calls: the handle, and a
        // search by name. Each must still succeed, because the object goes only at the end of the
        // frame.
        stillThereInUpdate = target.get() != nullptr && eng::World::require().find("Victim") != nullptr;
    }
    // Overwritten in every frame, unlike the flag set in Update, so the test has to read it
    // straight after the destroying frame.
    void LateUpdate() override { stillThereInLateUpdate = target.get() != nullptr; }
    eng::ObjectHandle target;
    bool stillThereInUpdate = false, stillThereInLateUpdate = false;
    ENG_COMPONENT(Destroyer, eng::Component)
};

TEST(Destroy, HappensAtTheEndOfTheFrameWithOneOnDisableAndOnDestroy) {
    Scenario s;
    eng::SceneObject& victim = s.create("Victim");
    s.add<Probe>(victim);
    s.add<Probe>(s.create("Child", &victim));
    Destroyer& d = s.createWith<Destroyer>("D");
    // Lets the pending Start calls run first. Together with emptying the journal, this leaves only
    // the events of the destroying frame to compare.
    s.step();
    takeJournal();

    d.target = victim.handle();
    // A handle to the component is kept beside the one to its object, to show that destroying the
    // object empties both.
    const eng::ComponentHandle probe = victim.getComponent<Probe>()->handle();
    s.step();
    EXPECT_TRUE(d.stillThereInUpdate);
    EXPECT_TRUE(d.stillThereInLateUpdate);
    // The whole tree is disabled first, parent before child, and only then does OnDestroy run in
    // the same order. The child gets both calls although only its parent was named.
    EXPECT_EQ(takeJournal(),
              (Events{"Victim:OnDisable", "Child:OnDisable", "Victim:OnDestroy", "Child:OnDestroy"}));
    EXPECT_FALSE(d.target);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(d.target.isNull()) << "set once, then emptied: not the same as never set";
    EXPECT_EQ(s.find("Victim"), nullptr);
    EXPECT_EQ(s.find("Child"), nullptr);
    // Further frames show that the second destroy call left nothing queued that would fire late.
    s.step(3);
    EXPECT_TRUE(takeJournal().empty());
}

TEST(Destroy, AnObjectThatNeverWokeGetsNoOnDestroy) {
    Scenario s;
    eng::SceneObject& o = s.create("Sleeper");
    // Must come before the Probe is added: on an active object Awake would run at once, and the
    // object would then be owed an OnDisable and an OnDestroy.
    o.setActive(false);
    s.add<Probe>(o);
    eng::destroy(&o);
    s.step();
    EXPECT_TRUE(takeJournal().empty());
    EXPECT_EQ(s.find("Sleeper"), nullptr);
}

TEST(Destroy, WithADelayOnGameTime) {
    Scenario s;
    eng::SceneObject& o = s.create("Timed");
    s.add<Probe>(o);
    const eng::ObjectHandle h = o.handle();
    // The delay counts scaled game time, not frames. 29 frames of 1/60 s stop just short of 0.5 s.
    eng::destroy(&o, 0.5f);
    s.step(29); // 0.483 s
    EXPECT_TRUE(h);
    s.setTimeScale(0.f);
    s.step(100);
    EXPECT_TRUE(h) << "frozen time holds a delayed destroy";
    s.setTimeScale(1.f);
    // 29 + 2 running frames make 31/60 = 0.517 s, past the delay. The 100 frozen frames add
    // nothing to the sum.
    s.step(2);
    EXPECT_FALSE(h);
    // The journal was not emptied in this test and still holds the events from the Probe's
    // creation, so only its last entry is compared.
    EXPECT_EQ(journal().back(), "Timed:OnDestroy");
}

TEST(Destroy, AComponentAloneLeavesItsObject) {
    Scenario s;
    eng::SceneObject& o = s.create("Host");
    Probe& p = s.add<Probe>(o);
    // A second component that must come through untouched, to prove that only the named one is
    // destroyed.
    s.add<Receiver>(o);
    const eng::Handle<Probe> h(&p);
    takeJournal();
    eng::destroy(&p);
    EXPECT_EQ(o.getComponent<Probe>(), nullptr)
        << "a component being destroyed is no longer found on its object";
    EXPECT_EQ(s.world().findFirst<Probe>(), &p) << "but the index keeps it until the end of the frame";
    s.step();
    EXPECT_FALSE(h);
    EXPECT_EQ(takeJournal(), (Events{"Host:OnDisable", "Host:OnDestroy"}));
    EXPECT_EQ(s.world().findFirst<Probe>(), nullptr);
    EXPECT_NE(o.getComponent<Receiver>(), nullptr);
    // One entry is left, the Receiver. The object's transform is not counted in this list.
    EXPECT_EQ(o.components().size(), 1u);
}

// A manager of one scene published through a static handle, as game managers do.
class LevelDirector : public eng::Component {
public:
    // A static outlives every scene and world in the process. As a handle it reads empty once its
    // component is gone, where a plain pointer would dangle.
    static eng::Handle<LevelDirector> Instance;
    // Adding the component to an active object runs this at once, so Instance can be used right
    // after add, with no step between.
    void Awake() override { Instance = this; }
    ENG_COMPONENT(LevelDirector, eng::Component)
};
eng::Handle<LevelDirector> LevelDirector::Instance;

TEST(Destroy, HandlesReadEmptyAfterASceneLoadAndAfterTheWorldIsGone) {
    // Declared outside the inner block so that they are still there to be read after the Scenario,
    // and the world with it, has been destroyed.
    eng::ObjectHandle enemy;
    eng::Handle<Probe> enemyProbe;
    {
        Scenario s({.contentDir = dataDir()});
        ASSERT_TRUE(s.loadScene("level_a"));
        // Made after the load, so it belongs to level_a and goes when level_b replaces it.
        eng::SceneObject& director = s.create("Director");
        s.add<LevelDirector>(director);
        ASSERT_TRUE(LevelDirector::Instance);
        enemy = s.object("Enemy").handle();
        enemyProbe = &s.component<Probe>("Enemy");
        ASSERT_TRUE(enemy && enemyProbe);

        ASSERT_TRUE(s.loadScene("level_b"));
        EXPECT_FALSE(enemy);
        EXPECT_FALSE(enemyProbe);
        EXPECT_FALSE(LevelDirector::Instance) << "a static handle of an unloaded scene reads empty";
        EXPECT_TRUE(Manager::Instance) << "the survivor is still there";
        // New objects reuse the freed slots; the old handles must not see them.
        for (int i = 0; i < 50; ++i)
            s.add<Probe>(s.create("Filler"));
        EXPECT_FALSE(enemy);
        EXPECT_FALSE(enemyProbe);
    }
    EXPECT_FALSE(Manager::Instance) << "nothing outlives the world";
    EXPECT_FALSE(enemy);
}

TEST(SceneLoad, SurvivorsKeepTheirStateAndTheManagerDuplicateDestroysItself) {
    // The counters are static and keep what earlier tests in the same process added, so each count
    // below is only right from zero.
    Manager::awakes = Manager::starts = Manager::destroys = 0;
    Scenario s({.contentDir = dataDir()});
    ASSERT_TRUE(s.loadScene("level_a"));
    s.step();
    ASSERT_TRUE(Manager::Instance);
    Manager* first = Manager::Instance.get();
    // 5 set by hand plus one Visit gives the 6 expected after the load. A manager built anew from
    // the file would not carry that value.
    first->visits = 5;
    s.call("GameManager", "Visit");
    takeJournal();

    ASSERT_TRUE(s.loadScene("level_b"));
    // level_a's own objects went (with OnDestroy); the kept manager and its child stayed.
    EXPECT_EQ(takeJournal(), (Events{"Enemy:OnDisable", "Enemy:OnDestroy", "Crate:Awake", "Crate:OnEnable"}));
    EXPECT_EQ(s.world().scenes().activeSceneName(), "level_b");
    // A destroy takes effect at the end of a frame, so the duplicate needs a step to go. The
    // second step would reveal a Start that came late.
    s.step(2);
    std::vector<Manager*> managers;
    s.world().findAll(managers);
    ASSERT_EQ(managers.size(), 1u) << "the duplicate from level_b destroyed itself";
    EXPECT_EQ(managers[0], first);
    EXPECT_EQ(Manager::Instance.get(), first);
    EXPECT_EQ(first->visits, 6);
    // Two wakes: the kept manager and the duplicate from level_b. The single destroy is the
    // duplicate's.
    EXPECT_EQ(Manager::awakes, 2);
    EXPECT_EQ(Manager::destroys, 1);
    EXPECT_EQ(Manager::starts, 1) << "a duplicate destroyed in its Awake never starts";
    EXPECT_NE(s.find("GameManager/Panel"), nullptr);
    // Survival means living in the persistent scene, which a load does not tear down.
    EXPECT_EQ(first->object().scene(), &s.world().persistentScene());

    // The same from a load made inside a frame (the usual way: a button, a timer).
    first->invoke("Visit", 0.f);
    s.world().scenes().loadScene("level_a");
    s.step(2);
    managers.clear();
    s.world().findAll(managers);
    ASSERT_EQ(managers.size(), 1u);
    // 6 from before plus the one Visit invoked above, so the manager's delayed calls keep working
    // across a load. The second duplicate adds the second destroy and again no Start.
    EXPECT_EQ(first->visits, 7);
    EXPECT_EQ(Manager::starts, 1);
    EXPECT_EQ(Manager::destroys, 2);
    EXPECT_EQ(s.world().scenes().activeSceneName(), "level_a");
    EXPECT_NE(s.find("Enemy"), nullptr);
}

TEST(SceneLoad, AnAsynchronousLoadReportsProgressAndSwitchesAtTheEndOfAFrame) {
    Scenario s({.contentDir = dataDir()});
    ASSERT_TRUE(s.loadScene("good"));
    EXPECT_EQ(s.world().scenes().activeSceneBuildIndex(), 0);
    takeJournal();
    auto op = s.world().scenes().loadSceneAsync("level_a");
    // Has to be set before the first step, or the operation would be free to switch scenes once
    // loading is complete.
    op->allowSceneActivation = false;
    EXPECT_EQ(op->progress(), 0.f);
    std::vector<float> progress;
    for (int i = 0; i < 4; ++i) {
        s.step();
        progress.push_back(op->progress());
    }
    EXPECT_EQ(progress, (std::vector<float>{0.3f, 0.9f, 0.9f, 0.9f}))
        << "held at 0.9 until activation is allowed";
    EXPECT_FALSE(op->isDone());
    // The one event is the old scene's own Start, due in its first frame. Any Awake from level_a
    // in this list would mean the new scene ran too early.
    EXPECT_EQ(takeJournal(), (Events{"Ticker:Start"})) << "the new scene is built but nothing of it runs yet";
    EXPECT_NE(s.find("Ticker"), nullptr);

    op->allowSceneActivation = true;
    s.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(op->progress(), 1.f);
    EXPECT_EQ(s.world().scenes().activeSceneName(), "level_a");
    EXPECT_EQ(s.world().scenes().activeSceneBuildIndex(), 1);
    EXPECT_EQ(s.find("Ticker"), nullptr);
    // The old scene is torn down completely before the new one wakes. No Start of level_a appears
    // yet, since that waits for the next frame.
    EXPECT_EQ(takeJournal(), (Events{"Ticker:OnDisable", "Ticker:OnDestroy", "Panel:Awake", "Panel:OnEnable",
                                     "Enemy:Awake", "Enemy:OnEnable"}));

    // By build index, and a plain load replacing one still under way.
    auto byIndex = s.world().scenes().loadSceneAsync(2);
    // One frame leaves the load unfinished, as the 0.3 after the first step above shows, so the
    // plain load really does interrupt it.
    s.step();
    ASSERT_TRUE(s.world().scenes().loadScene("good"));
    s.step();
    // A replaced operation ends as done and failed, so code waiting for isDone does not wait
    // forever.
    EXPECT_TRUE(byIndex->isDone());
    EXPECT_TRUE(byIndex->failed());
    EXPECT_EQ(s.world().scenes().activeSceneName(), "good");
    // An index with no scene still yields an operation to ask, one that has failed already without
    // a step.
    EXPECT_TRUE(s.world().scenes().loadSceneAsync(7)->failed());
}

// Leaves something behind when it goes, as an enemy dropping loot does.
class Dropper : public eng::Component {
public:
    // Runs during the teardown of the scene, so the object it creates appears when the others are
    // already going.
    void OnDestroy() override {
        eng::SceneObject* loot = eng::World::require().createObject("Loot");
        loot->addComponent<UpdateProbe>();
    }
    ENG_COMPONENT(Dropper, eng::Component)
};

TEST(SceneLoad, ObjectsMadeWhileTheOldSceneIsTornDownGoWithIt) {
    Scenario s({.contentDir = dataDir()});
    ASSERT_TRUE(s.loadScene("good"));
    s.add<Dropper>(s.create("Grunt"));
    ASSERT_TRUE(s.loadScene("level_a"));
    EXPECT_EQ(s.find("Loot"), nullptr);
    EXPECT_EQ(s.world().findFirst<UpdateProbe>(), nullptr) << "no object of the old scene may live on";
    // Checked again after two frames, in case the loot had only been hidden and began to update
    // later.
    s.step(2);
    EXPECT_EQ(s.world().findFirst<UpdateProbe>(), nullptr);

    // The same when the world itself goes (the leak checker of the sanitizer build sees it).
    s.add<Dropper>(s.create("Boss"));
}

} // namespace
} // namespace coretest
