// The end of a won level: from the level layout manager's ReposPlayer() through the dance and
// the victory tag to the mission complete screen, which pays once.

#include "results_fixture.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/store/store_module.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/mission/results/dance_player_handler.h"
#include "game/mission/results/player_dance_manager_script.h"
#include "game/mission/results/player_end_dance_handler_script.h"
#include "game/mission/results/victory_solo_tag_handler_script.h"
#include "game/shell/sound_handler_script.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::kScreenComplete;
using resultstest::ResultLevel;

namespace {

const char* const kDancer = "Victory Dance/Spot/Dancer";
const char* const kHandWeapon = "Victory Dance/Spot/Dancer/Model/Hips/Torso/ArmR/Elbow/Hand/Weapon";

} // namespace

TEST(VictorySequence, FromReposPlayerToTheCompleteScreenExactlyOnce) {
    // Level index 2 is the Level 3 of the event text at the end. The checks on random picks below
    // test ranges and consistency, not the values that seed 7 happens to give.
    ResultLevel m({0, 0, 2, 7});
    eng::test::Scenario& s = m.s;
    const int before = eng::prefs().getInt("haveCoins");
    // The score is set directly because this test reaches the complete screen through the victory
    // sequence and not through finish(). It is worth 5 * 400 + 600 = 2600 coins.
    m.gm().totalKilledEnemies = 5;
    m.gm().totalHeadshot = 1;

    s.component<game::PLayerEndDanceHandlerScript>("End Of Level").ReposPlayer();
    s.step(1);
    EXPECT_FALSE(s.object("Player").activeSelf()) << "the player rig gives way";
    EXPECT_FLOAT_EQ(m.hud("HUD").getComponent<eng::CanvasGroup>()->alpha, 0.f) << "the HUD fades out";
    EXPECT_FALSE(m.hud("HUD").getComponent<eng::CanvasGroup>()->interactable);
    EXPECT_TRUE(s.object("Victory Dance").activeInHierarchy()) << "the last camera and the dancer";
    // The dance camera stands at one of the views, picked at random.
    const int view = s.component<game::PlayerDanceManagerScript>("Victory Dance").chosenView();
    // These bounds are assertions because the index is used on the vector just below, and a bad
    // one must stop the test first.
    ASSERT_GE(view, 0);
    const auto& views = s.component<game::PlayerDanceManagerScript>("Victory Dance").viewHolder;
    ASSERT_LT(view, static_cast<int>(views.size()));
    const glm::vec3 camera = s.object("Victory Dance/Camera").transform().position();
    EXPECT_LT(glm::distance(camera, views[static_cast<size_t>(view)]->transform().position()), 1e-3f);
    EXPECT_FALSE(s.object("Victory UI/Banner").activeSelf());

    // The wait passes the 1.5 s delay by a small margin, after the single frame in which the
    // banner was still off.
    s.stepSeconds(1.6);
    EXPECT_TRUE(s.object("Victory UI/Banner").activeSelf()) << "the banner 1.5 s later";

    // The dance: rifle on the back, one of the five tunes on the music source, fading in.
    auto& dancer = s.component<game::DancePlayerHandler>(kDancer);
    EXPECT_TRUE(s.object(std::string(kDancer) + "/Sling/Torso/Rifle On Back").activeSelf());
    EXPECT_FALSE(s.object(kHandWeapon).activeSelf());
    // One random number picks both the animation and the tune, so the animator's DanceID and the
    // clip's index in danceSFX must both agree with it.
    EXPECT_GE(dancer.rnd, 0);
    EXPECT_LT(dancer.rnd, 5);
    EXPECT_EQ(s.component<eng::Animator>(kDancer).GetInteger("DanceID"), dancer.rnd);
    eng::AudioSource& music = s.component<eng::AudioSource>(kDancer);
    EXPECT_FALSE(game::SoundHandlerScript::Insatnce->bgSource->isPlaying()) << "the level music stops";
    EXPECT_EQ(music.clip.path(), dancer.danceSFX.at(static_cast<size_t>(dancer.rnd)).path());
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.volume, 0.1f, 1e-4f);
    // The two volume samples are 1.6 s apart, so just one step of the fade falls between them and
    // the volume goes from 0.1 to 0.2.
    s.stepSeconds(1.6);
    EXPECT_NEAR(music.volume, 0.2f, 1e-4f) << "+0.1 every 1.5 s";
    EXPECT_FALSE(m.shown("Screens/Complete")) << "not while the dance runs";
    EXPECT_EQ(eng::prefs().getInt("haveCoins"), before);

    // The rifle back in hand, the tag, then the screen.
    ASSERT_TRUE(s.stepUntil([&] { return s.object("Victory UI/Tag").activeSelf(); }, 60 * 10));
    EXPECT_TRUE(s.object(kHandWeapon).activeSelf());
    EXPECT_FALSE(m.shown("Screens/Complete"));
    ASSERT_TRUE(s.stepUntil([&] { return m.shown("Screens/Complete"); }, 60 * 4));
    EXPECT_FALSE(s.object("Victory UI").activeSelf()) << "the victory objects give way to the screen";
    // Payment is read on the very frame the screen appears, before its coin count has had time to
    // run.
    EXPECT_EQ(eng::prefs().getInt("haveCoins"), before + 5 * 400 + 600);

    // Long after: still one payment and one event.
    s.stepReal(60 * 20);
    s.step(60 * 5);
    EXPECT_TRUE(m.shown("Screens/Complete"));
    EXPECT_EQ(eng::prefs().getInt("haveCoins"), before + 2600);
    EXPECT_EQ(m.text("Screens/Complete/Panel/Coins/Value"), "2600");
    EXPECT_EQ(m.count("Solo Mode0 Level 3 Completed"), 1);
}

// Checks that the two volume fades do not run against each other. The same method is called for
// both steps: the first call starts the fade-in and the second starts the fade-out, which has to
// win from then on.
TEST(VictorySequence, TheDanceFadeOutTakesTheMusicOverFromTheFadeIn) {
    ResultLevel m;
    eng::test::Scenario& s = m.s;
    s.object("Victory Dance").setActive(true);
    s.step(1);
    auto& dancer = s.component<game::DancePlayerHandler>(kDancer);
    eng::AudioSource& music = s.component<eng::AudioSource>(kDancer);
    // The weapon is in hand when the dance begins; call the two steps by hand, 2 s apart.
    s.object(kHandWeapon).setActive(true);
    s.object(std::string(kDancer) + "/Sling/Torso/Rifle On Back").setActive(false);
    dancer.ToSetWeapon();
    s.stepReal(120);
    dancer.ToSetWeapon();
    // Sampled right after the second call as the level to fall from. The strict comparison below
    // also needs it to be above zero, so the test fails if the first call never raised the volume.
    const float atFadeOut = music.volume;
    // With a rise every 1.5 s, a fade-in left running would get about 13 more steps in these 20 s,
    // enough to show up against the expected silence.
    s.stepReal(60 * 20);
    EXPECT_LT(music.volume, atFadeOut) << "the fade-in does not push the volume back up";
    EXPECT_NEAR(music.volume, 0.f, 1e-4f);
}

// Builds the score screen by hand and wires it into the tag, then follows the count, the winner
// marks and the payment. In the tag and the game manager, team A is the enemy and team B the
// player's side.
TEST(VictorySequence, CaptureTheFlagCountsBothScoresMarksTheWinnerThenOkOpensTheCompleteScreen) {
    struct Case {
        int enemySide, playerSide;
        bool winnerA, winnerB;
    };
    // Scores move in hundreds; an odd one must still finish counting.
    const Case cases[] = {
        {300, 1300, false, true}, {1200, 400, true, false}, {0, 0, false, false}, {5, 7, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enemySide << "-" << c.playerSide);
        ResultLevel m({3, 0, 2});
        eng::test::Scenario& s = m.s;
        auto& tag = s.component<game::VictorySoloTagHandlerScript>("Victory UI/Tag");
        eng::SceneObject& screen = s.create("CTF Scores");
        auto text = [&](const char* name) {
            eng::Text& t = s.add<eng::Text>(s.create(name, &screen));
            t.text = "0";
            return eng::Handle<eng::Text>(&t);
        };
        tag.missionCompletedCTF = screen.handle();
        tag.teamAScore = text("Enemy Score");
        tag.teamBScore = text("Our Score");
        tag.winnerA = s.create("Winner A", &screen).handle();
        tag.winnerB = s.create("Winner B", &screen).handle();
        tag.OkButton = s.create("Ok", &screen).handle();
        // Everything starts hidden, so that an object found active later was switched on by the
        // tag itself. The waits below rely on this for the screen and the OK button.
        for (auto* h : {&tag.winnerA, &tag.winnerB, &tag.OkButton})
            (*h)->setActive(false);
        screen.setActive(false);
        m.gm().teamAScore = c.enemySide;
        m.gm().teamBScore = c.playerSide;

        // The tag's animation opens the score screen.
        s.object("Victory UI/Tag").setActive(true);
        ASSERT_TRUE(s.stepUntil([&] { return screen.activeSelf(); }, 60 * 3));
        EXPECT_FALSE(m.shown("Screens/Complete")) << "the scores come first";
        // Collects each different enemy text in order, beginning with the initial 0. A score of
        // 300 gives 0, 30, 60 and so on to 300, which is 11 entries for ten rounds.
        std::vector<std::string> enemy{"0"};
        ASSERT_TRUE(s.stepUntil(
            [&] {
                // Sampling comes before the button check, so the text of the last frame is
                // recorded too.
                if (enemy.back() != tag.teamAScore->text) enemy.push_back(tag.teamAScore->text);
                return tag.OkButton->activeSelf();
            },
            60 * 10));
        EXPECT_EQ(tag.teamAScore->text, std::to_string(c.enemySide));
        EXPECT_EQ(tag.teamBScore->text, std::to_string(c.playerSide));
        // Below 10 a tenth rounds down to 0 and rounds can repeat the same text, so the number of
        // different texts says nothing about the number of rounds.
        if (c.enemySide >= 10) {
            EXPECT_EQ(enemy.size(), 11u) << "ten rounds";
            EXPECT_EQ(enemy[1], std::to_string(c.enemySide / 10));
        }
        EXPECT_EQ(tag.winnerA->activeSelf(), c.winnerA);
        EXPECT_EQ(tag.winnerB->activeSelf(), c.winnerB);

        // The balance is read after the count and just before OK, so the difference belongs to the
        // OK step alone: 1300 coins in the first case, the player side's score, even though the
        // enemy's 1200 wins the second.
        const int before = eng::prefs().getInt("haveCoins");
        tag.OnOK();
        s.stepReal(2);
        EXPECT_TRUE(m.shown("Screens/Complete"));
        EXPECT_EQ(eng::prefs().getInt("haveCoins"), before + c.playerSide) << "the player side's score pays";
    }
}
