// What a scripted level asks of the bot besides killing: shooting a practice target (tag
// "DemoEnemy"), walking into a goal volume once the enemies are down, and tapping the button a
// tutorial highlights. The level's own components are stood in for by small ones here, named
// to the bot the way the real ones are (AutoPlayer::goalVolumeTypes, AutoPlayer::highlights).

#include "arena_fixture.h"

#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

using autoplaytest::Arena;

namespace {

// A trigger volume used once by the player, like a tutorial trigger or an end detector.
class ArenaGoalVolume : public eng::Component {
public:
    bool isOnce = false;
    double enteredAt = -1;
    void OnTriggerEnter(eng::Collider& other) override {
        if (isOnce || other.object().tag() != eng::Name("Player")) return;
        isOnce = true;
        enteredAt = eng::World::require().clock().time();
    }
    ENG_COMPONENT(ArenaGoalVolume, eng::Component, ENG_FIELDS(isOnce))
};

// Counts the "Damage" messages a practice target receives.
class ArenaHitCounter : public eng::Component {
public:
    int hits = 0;
    void Damage(float) { ++hits; }
    ENG_COMPONENT(ArenaHitCounter, eng::Component, ENG_OPS(Damage))
};

// A tutorial step that shows a highlight around the button the player should press, and may
// hide the fire buttons until its fire step.
class ArenaTutorial : public eng::Component {
public:
    eng::ObjectHandle highlight;
    std::vector<eng::ObjectHandle> fireButtons;
    int taps = 0;
    void Tapped() { ++taps; }
    ENG_COMPONENT(ArenaTutorial, eng::Component, ENG_FIELDS(highlight, fireButtons), ENG_OPS(Tapped))
};

} // namespace

namespace {

ArenaHitCounter& practiceTarget(Arena& a, glm::vec3 at) {
    auto& practice = a.s.create("Practice Target");
    practice.setTag(eng::Name("DemoEnemy"));
    practice.transform().setPosition(at);
    a.s.add<eng::BoxCollider>(practice).setSize({0.8f, 2.f, 0.8f});
    return a.s.add<ArenaHitCounter>(practice);
}

} // namespace

TEST(AutoPlayLevelGoals, ShootsThePracticeTargetKillsTheEnemyThenWalksIntoTheGoal) {
    Arena a;
    ArenaHitCounter& hits = practiceTarget(a, {-6, 1, -8});

    // Set up inactive, as a scene file would, so the collider is a trigger from the start.
    auto& volumeObject = a.s.create("Goal");
    volumeObject.setActive(false);
    volumeObject.transform().setPosition({12, 1, 12});
    auto& trigger = a.s.add<eng::BoxCollider>(volumeObject);
    trigger.setSize({3, 2, 3});
    trigger.isTrigger = true;
    auto& goal = a.s.add<ArenaGoalVolume>(volumeObject);
    volumeObject.setActive(true);

    kit::AIHealth& enemy = a.enemy("ai/PistolEnemy", {8, 0, 2}, 180.f);
    eng::Handle<kit::AIHealth> enemyHandle(&enemy);
    a.start({0, 0, -15}, 0.f);
    a.bot->goalVolumeTypes = {"ArenaGoalVolume"};

    double diedAt = -1;
    ASSERT_TRUE(a.s.stepUntil(
        [&] {
            if (diedAt < 0 && (!enemyHandle.get() || enemyHandle->isDead())) diedAt = a.s.clock().time();
            return goal.isOnce;
        },
        60 * 90))
        << a.s.log().dump();
    EXPECT_GT(hits.hits, 0) << "the practice target was shot";
    ASSERT_GE(diedAt, 0);
    EXPECT_GT(goal.enteredAt, diedAt) << "the goal waits until no enemy is left";
    EXPECT_EQ(a.bot->goalsGivenUp, 0);
}

// The button is inside the highlight, or elsewhere on screen with the highlight pointing at it
// ("Type.field>path"). Either way one tap per showing, none while nothing is highlighted.
TEST(AutoPlayLevelGoals, TapsTheButtonATutorialHighlights) {
    for (const bool pointedAt : {false, true}) {
        SCOPED_TRACE(pointedAt ? "a hint pointing at a HUD button" : "a button inside the highlight");
        Arena a;
        a.start();
        auto& canvas = a.s.create("HUD");
        a.s.add<eng::Canvas>(canvas);
        a.s.add<eng::RectTransform>(canvas);
        auto& highlight = a.s.create("Switch Weapon Hint", &canvas);
        a.s.add<eng::RectTransform>(highlight);
        auto& buttonObject = a.s.create("Switch Weapon", pointedAt ? &canvas : &highlight);
        a.s.add<eng::RectTransform>(buttonObject).sizeDelta = {160, 80};
        a.s.add<eng::Image>(buttonObject);
        auto& button = a.s.add<eng::Button>(buttonObject);
        auto& tutorial = a.s.createWith<ArenaTutorial>("Tutorial");
        tutorial.highlight = highlight.handle();
        button.onClick.addStoredCall(tutorial, eng::Name("Tapped"));
        highlight.setActive(false);
        a.bot->highlights = {pointedAt ? "ArenaTutorial.highlight>HUD/Switch Weapon"
                                       : "ArenaTutorial.highlight"};

        a.s.stepSeconds(2);
        EXPECT_EQ(tutorial.taps, 0) << "nothing is highlighted yet";
        highlight.setActive(true);
        a.s.stepSeconds(1.5);
        EXPECT_EQ(tutorial.taps, 1) << a.s.log().dump();
        // The level takes the highlight away once the step is done; the bot stops tapping.
        highlight.setActive(false);
        a.s.stepSeconds(4);
        EXPECT_EQ(tutorial.taps, 1);
    }
}

TEST(AutoPlayLevelGoals, HoldsFireWhileTheLevelHidesTheFireButtons) {
    Arena a;
    ArenaHitCounter& hits = practiceTarget(a, {3, 1, -8});
    auto& fireButton = a.s.create("Fire Button");
    fireButton.setActive(false);
    auto& tutorial = a.s.createWith<ArenaTutorial>("Tutorial");
    tutorial.fireButtons = {fireButton.handle()};
    a.start();
    a.bot->fireControls = {"ArenaTutorial.fireButtons"};

    a.s.stepSeconds(5);
    EXPECT_EQ(hits.hits, 0);
    EXPECT_EQ(a.bot->shotsHeld, 0);
    fireButton.setActive(true);
    EXPECT_TRUE(a.s.stepUntil([&] { return hits.hits > 0; }, 60 * 10)) << a.s.log().dump();
}
