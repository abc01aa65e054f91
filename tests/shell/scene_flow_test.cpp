/*
 * Covers what leads the player between scenes: the animated coin count, the holder of the menu
 * selections, and the consent, splash and level loading steps. A sequence is started on a
 * component and advances as the world runs frames, each given a frame step and a real-time step.
 * The coin tests expect the stored balance to be exact from the start while the text catches up in
 * rounds. The scene tests load scenes by name and watch which one becomes active.
 */
#include "shell_fixture.h"

#include "engine/core/scene_manager.h"
#include "engine/ui/ui_system.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/scene_flow.h"

#include <gtest/gtest.h>

using namespace game;
using shelltest::ShellWorld;

namespace {

// Holds the coin sequences like a result screen would.
class CoinScreen : public eng::Component {
public:
    // The class needs no members of its own, since startSequence is inherited. The loading test
    // below borrows it as the owner of its sequence too.
    ENG_COMPONENT(CoinScreen, eng::Component)
};

MMStatsHolder* makeHolder(eng::World& world) {
    return world.createObject("MMStatsHolder")->addComponent<MMStatsHolder>();
}

}  // namespace

TEST(CoinCounting, CountsUpInTenStepsOfRealTimeWhileTheGameIsFrozen) {
    ShellWorld w;
    eng::prefs().setInt("haveCoins", 1000);
    MMStatsHolder* msh = makeHolder(w.world);
    eng::Text* text = w.text("1000");
    auto* screen = w.world.createObject("Screen")->addComponent<CoinScreen>();
    // Game time now stands still, so any progress of the count has to come from real time.
    w.world.clock().setTimeScale(0.f);
    screen->startSequence(msh->AddTotalCoins(100, eng::Handle<eng::Text>(text)));
    EXPECT_EQ(eng::prefs().getInt("haveCoins"), 1100) << "paid at once, before any animation";
    // This frame brings no real time, so the text must not move yet.
    w.frames(1, 0.01, 0.0);
    EXPECT_EQ(text->text, "1000");
    w.frames(47);  // 0.47 s of real time: nine rounds at most
    EXPECT_NE(text->text, "1100");
    // This makes 0.57 s in all, enough for the tenth round: 10 rounds of 10 coins take the text
    // from 1000 to 1100.
    w.frames(10);
    EXPECT_EQ(text->text, "1100");
    // The fixture's coin clip lasts 10 s, so none of the ten sounds has ended and the count equals
    // the number of rounds.
    EXPECT_EQ(w.sfx->oneShotCount(), 10) << "one coin sound per round";
}

TEST(CoinCounting, RoundsByAmount) {
    struct Case {
        int amount;
        // How far the text moves, which is the number of rounds times the whole-number step of
        // amount / 10. For 130 the step is 13 and ten rounds land exactly.
        int textRise;
        int rounds;
    };
    // 25 counts in steps of 2: 13 rounds, the text overshoots by one while the coins are exact.
    // Amounts under 10 count in steps of 1 so the loop ends.
    for (Case c : {Case{0, 0, 0}, Case{10, 10, 10}, Case{25, 26, 13}, Case{5, 5, 5}, Case{1, 1, 1}, Case{130, 130, 10}}) {
        ShellWorld w;
        eng::prefs().setInt("haveCoins", 0);
        MMStatsHolder* msh = makeHolder(w.world);
        eng::Text* text = w.text("0");
        w.manager->getComponent<SoundHandlerScript>()->startSequence(
            msh->AddTotalCoins(c.amount, eng::Handle<eng::Text>(text)));
        // 200 frames are 2 s, enough for the 13 rounds of the longest case and still short of the
        // 10 s coin clip, so no sound drops out of the count.
        w.frames(200);
        EXPECT_EQ(eng::prefs().getInt("haveCoins"), c.amount);
        EXPECT_EQ(text->text, std::to_string(c.textRise)) << "amount " << c.amount;
        EXPECT_EQ(w.sfx->oneShotCount(), c.rounds) << "amount " << c.amount;
    }
}

TEST(CoinCounting, CountingDownLeavesTheStoreAloneAndAMissingTextOnlySkipsTheText) {
    ShellWorld w;
    eng::prefs().setInt("haveCoins", 400);
    MMStatsHolder* msh = makeHolder(w.world);
    eng::Text* text = w.text("500");
    // AddTotalCoins hands back a sequence for the caller to start, whereas ReductAmountM starts
    // its count itself.
    msh->ReductAmountM(100, eng::Handle<eng::Text>(text));
    w.frames(100);
    EXPECT_EQ(text->text, "400");
    // The count down is display only, so the 400 stored at the top must stand.
    EXPECT_EQ(eng::prefs().getInt("haveCoins"), 400);
    msh->ReductAmountM(50, {});
    w.frames(100);
    // Two counts of ten rounds each, 100 in steps of 10 and 50 in steps of 5, with all sounds
    // still ringing.
    EXPECT_EQ(w.sfx->oneShotCount(), 20) << "the sound plays without a text";
}

TEST(MMStatsHolderTest, OneInstanceSurvivesLoadsAndKeepsTheSelections) {
    eng::World world;
    world.scenes().setBuildOrder({"MM"});
    MMStatsHolder* first = makeHolder(world);
    first->selectedMode = 2;
    first->selectedEnvID = 1;
    first->selectedLevelID = 7;
    world.runFrame(0.01, 0.01);
    ASSERT_EQ(MMStatsHolder::Instance.get(), first);
    // A reloaded menu brings its own copy, which removes itself.
    ASSERT_TRUE(world.scenes().loadSceneNow("MM"));
    // The copy gets a frame to go. Comparing pointers below then shows that the first holder is
    // the one that stayed, not merely that one is left.
    world.runFrame(0.01, 0.01);
    std::vector<MMStatsHolder*> all;
    world.findAll(all);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(first->selectedMode, 2);
    EXPECT_EQ(first->selectedLevelID, 7);
}

TEST(SceneFlow, ConsentYesThenSplashThenMenu) {
    eng::World world;
    world.scenes().loadBuildOrder();
    ASSERT_TRUE(world.scenes().loadSceneNow("Consent"));
    world.runFrame(0.01, 0.01);
    eng::SceneObject* dialog = world.find("Canvas/Consent/Dialog");
    ASSERT_NE(dialog, nullptr) << "a fresh install asks";
    EXPECT_EQ(eng::prefs().getInt("v1.0"), 1) << "first-run values exist before the menu";
    ASSERT_TRUE(eng::UiSystem::of(world).tap(*world.find("Canvas/Consent/Dialog/Yes")));
    world.runFrame(0.01, 0.01);
    EXPECT_EQ(eng::prefs().getInt("IsFirstTime"), 1);
    EXPECT_EQ(world.scenes().activeSceneName(), "Splash");
    world.clock().setTimeScale(0.f);  // the splash waits in real time
    // The two loops bracket the wait: 590 frames are 5.9 s and must still show the splash, and 20
    // more make 6.1 s, by which the menu must be active.
    for (int i = 0; i < 590; ++i) world.runFrame(0.01, 0.01);
    EXPECT_EQ(world.scenes().activeSceneName(), "Splash");
    for (int i = 0; i < 20; ++i) world.runFrame(0.01, 0.01);
    EXPECT_EQ(world.scenes().activeSceneName(), "MM");
    EXPECT_NE(MMStatsHolder::Instance.get(), nullptr);
    ASSERT_NE(SoundHandlerScript::Insatnce.get(), nullptr);
    EXPECT_TRUE(SoundHandlerScript::Insatnce->bgSource->isPlaying()) << "menu music";
}

TEST(SceneFlow, AnAnsweredConsentIsNotAskedAgain) {
    eng::World world;
    world.scenes().loadBuildOrder();
    // A 1 here means the question has been answered, the same value that tapping Yes stores in the
    // test above.
    eng::prefs().setInt("IsFirstTime", 1);
    ASSERT_TRUE(world.scenes().loadSceneNow("Consent"));
    world.runFrame(0.01, 0.01);
    world.runFrame(0.01, 0.01);
    EXPECT_EQ(world.scenes().activeSceneName(), "Splash");
}

TEST(SceneFlow, LoadLevelShowsTheScreenAndFillsTheBarUntilDone) {
    eng::World world;
    world.scenes().setBuildOrder({"Splash"});
    eng::SceneObject* screen = world.createObject("Loading");
    screen->setActive(false);
    auto* barObject = world.createObject("Bar");
    auto* bar = barObject->addComponent<eng::Image>();
    bar->setFillAmount(0.f);
    auto* owner = world.createObject("Owner")->addComponent<CoinScreen>();
    // The sequence runs on this owner and has to continue past the scene change, so the owner must
    // not go away with the old scene.
    world.keepAcrossLoads(&owner->object());
    owner->startSequence(loadLevelSequence("Splash", eng::ObjectHandle(screen), eng::Handle<eng::Image>(bar)));
    // No frame has run yet, so startSequence itself must carry out the opening part of the
    // sequence, which shows the screen.
    EXPECT_TRUE(screen->activeSelf());
    std::vector<float> fills;
    // The limit of ten frames turns a load that never finishes into a failed check below instead
    // of an endless loop.
    for (int i = 0; i < 10 && world.scenes().activeSceneName() != "Splash"; ++i) {
        world.runFrame(0.01, 0.01);
        if (eng::Image* b = eng::Handle<eng::Image>(bar).get()) fills.push_back(b->fillAmount);
    }
    EXPECT_EQ(world.scenes().activeSceneName(), "Splash");
    ASSERT_FALSE(fills.empty());
    // Equal neighbours pass, so the bar may pause between frames but must not go back.
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
}
