// The level manager's HUD work: the enemy counter, headshots and kill stickers, floating damage,
// the weapon pickup prompt and the settings; and the small interface components.

#include "mission_fixture.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/store/store_module.h"
#include "game/mission/auto_disable.h"
#include "game/mission/health_ui.h"
#include "game/mission/heath_bar_controler.h"
#include "game/mission/kill_gui_handler.h"
#include "game/mission/number_format.h"
#include "game/mission/pause_screen.h"
#include "game/player/camera_rotate.h"
#include "game/player/player_rotate.h"
#include "game/shell/mm_stats_holder.h"
#include "game/shell/sound_handler_script.h"
#include "kits/effects/floating_text_overlay.h"

#include <gtest/gtest.h>

#include <set>

using missiontest::MissionLevel;

namespace {

const eng::Name kIsAdd("isAdd");

} // namespace

TEST(MissionHud, EnemyCounterTurnsGreenExactlyAtTheTarget) {
    MissionLevel m;
    game::GameManagerScript& gm = m.gm();
    eng::SceneObject& count = m.hud("HUD/EnemyCounter/Count");
    auto& text = *count.getComponent<eng::Text>();
    auto& anim = *count.getComponent<eng::Animator>();
    gm.totalInLevelEnemy = 3;
    for (int kills = 1; kills <= 2; ++kills) {
        gm.totalKilledEnemies = kills;
        gm.SetEnemyCounter();
        EXPECT_EQ(text.text, std::to_string(kills) + "/3");
        EXPECT_TRUE(anim.GetTrigger(kIsAdd)) << "a kill bumps the counter";
        EXPECT_NE(text.color, eng::Color::green());
        // The steps give the animator time to use up the trigger. A trigger left over from one
        // kill could otherwise pass the next check, or fail the last one, where none may be set.
        m.s.step(30);
    }
    gm.totalKilledEnemies = 3;
    gm.SetEnemyCounter();
    EXPECT_EQ(text.text, "3/3");
    EXPECT_EQ(text.color, eng::Color::green());
    EXPECT_FALSE(anim.enabled());
    EXPECT_FALSE(anim.GetTrigger(kIsAdd)) << "the last kill does not bump it";
}

TEST(MissionHud, AHeadshotCountsOncePerPopUp) {
    MissionLevel m;
    game::GameManagerScript& gm = m.gm();
    gm.headShot = true; // the firer marks the hit
    // Counting hangs on the pop-up, not on headShot: a call while it is up adds nothing, and a
    // call after it has hidden counts again, even though the flag is false by then.
    gm.TriggerHeadshot();
    EXPECT_EQ(gm.totalHeadshot, 1);
    EXPECT_TRUE(m.shown("Popups/Headshot"));
    EXPECT_EQ(m.effectsPlayed(), 1) << "the headshot cue";
    gm.TriggerHeadshot();
    EXPECT_EQ(gm.totalHeadshot, 1) << "not counted while the pop-up is up";
    m.s.stepSeconds(1.3);
    EXPECT_FALSE(m.shown("Popups/Headshot")) << "the pop-up hides itself";
    EXPECT_FALSE(gm.headShot) << "and clears the flag that holds back the kill sticker";
    gm.TriggerHeadshot();
    EXPECT_EQ(gm.totalHeadshot, 2);
}

TEST(MissionHud, TdmCountsNoHeadshotsHere) {
    MissionLevel m({.mode = 1});
    m.gm().TriggerHeadshot();
    EXPECT_EQ(m.gm().totalHeadshot, 0);
    EXPECT_FALSE(m.shown("Popups/Headshot"));
}

TEST(MissionHud, KillStickersByKillCount) {
    struct Case {
        int kills;
        const char* place; // nullptr: the "enemy down" sticker, "": none
    };
    for (Case c :
         {Case{0, ""}, Case{1, "1st"}, Case{2, "2nd"}, Case{3, "3rd"}, Case{4, nullptr}, Case{9, nullptr}}) {
        SCOPED_TRACE(c.kills);
        MissionLevel m;
        m.gm().totalKilledEnemies = c.kills;
        m.gm().StickerAnims();
        // The null test must come first, as *c.place reads the string. Both nullptr and "" give
        // false here; the check of KilledSticker tells them apart, so 0 kills expects neither
        // sticker.
        const bool place = c.place && *c.place;
        EXPECT_EQ(m.shown("Popups/SoloSticker"), place);
        EXPECT_EQ(m.shown("Popups/KilledSticker"), c.place == nullptr);
        if (place) {
            EXPECT_EQ(m.hud("Popups/SoloSticker/Place").getComponent<eng::Text>()->text, c.place);
        }
    }
}

TEST(MissionHud, FloatingDamageNumbersByStyle) {
    MissionLevel m;
    eng::SceneObject& target = m.s.create("Target");
    auto& overlay = kit::FloatingTextOverlay::on(m.hud("Popups/DamageNumbers"));
    std::set<int> rolled;
    for (int i = 0; i < 40; ++i)
        rolled.insert(m.gm().RollDamage());
    // The set is sorted, so its first and last elements are the lowest and highest roll. Both ends
    // are inclusive and have to turn up within the 40 rolls.
    EXPECT_EQ(*rolled.begin(), 13);
    EXPECT_EQ(*rolled.rbegin(), 20);

    // The second argument picks the style: 0 gives Hit, 1 gives Critical, and 2 adds nothing, so
    // two entries are live after three calls.
    m.gm().TriggerFloatingDamage(&target, 0);
    m.gm().TriggerFloatingDamage(&target, 1);
    m.gm().TriggerFloatingDamage(&target, 2); // no such style: nothing
    std::vector<kit::FloatingTextOverlay::Shown> live;
    overlay.collectLive(live);
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0].style, kit::FloatingTextStyle::Hit);
    EXPECT_EQ(live[1].style, kit::FloatingTextStyle::Critical);
    for (const auto& shown : live) {
        const int n = std::stoi(shown.text);
        EXPECT_TRUE(n >= 13 && n <= 20) << shown.text;
        EXPECT_TRUE(shown.visible) << "the placeholder view sees the target";
    }
    m.s.stepSeconds(overlay.lifetime + 0.05);
    EXPECT_EQ(overlay.liveCount(), 0) << "numbers fade out and go";
}

TEST(MissionHud, ATargetHitShowsADamageNumberCriticalOnAHeadshot) {
    MissionLevel m;
    auto& overlay = kit::FloatingTextOverlay::on(m.hud("Popups/DamageNumbers"));
    eng::SceneObject& body = m.s.object("Targets/Dummy Target 1/Stand/Body");
    body.sendMessageUpwards(eng::Name("Damage"), 10.f);
    // Set before the second message, because the number is made while the message is handled: no
    // step runs before the overlay is read.
    m.gm().headShot = true;
    m.s.object("Targets/Dummy Target 1/Stand/Head").sendMessageUpwards(eng::Name("Damage"), 10.f);
    std::vector<kit::FloatingTextOverlay::Shown> live;
    overlay.collectLive(live);
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0].style, kit::FloatingTextStyle::Hit);
    EXPECT_EQ(live[1].style, kit::FloatingTextStyle::Critical);
}

TEST(MissionHud, FloatingTextReusesItsTextsOnceFull) {
    MissionLevel m;
    eng::SceneObject& target = m.s.create("Target");
    auto& overlay = kit::FloatingTextOverlay::on(m.hud("Popups/DamageNumbers"));
    overlay.capacity = 3;
    for (int i = 0; i < 3; ++i) {
        overlay.show(target, std::to_string(i), kit::FloatingTextStyle::Hit);
        // One step between the shows gives each text a different age, so that "0" is clearly the
        // oldest.
        m.s.step(1);
    }
    const size_t children = m.hud("Popups/DamageNumbers").transform().childCount();
    overlay.show(target, "newest", kit::FloatingTextStyle::Hit);
    EXPECT_EQ(m.hud("Popups/DamageNumbers").transform().childCount(), children)
        << "no text is made past the cap";
    std::vector<kit::FloatingTextOverlay::Shown> live;
    overlay.collectLive(live);
    std::set<std::string> texts;
    for (const auto& s : live)
        texts.insert(s.text);
    // "0", "1" and "2" fill the three places, then "newest" takes the place of "0". Since the
    // texts go into a set, their order is not checked.
    EXPECT_EQ(texts, (std::set<std::string>{"1", "2", "newest"})) << "the oldest gave way";
}

TEST(MissionHud, WeaponPickupPromptAppearsWhereTheEnemyFell) {
    MissionLevel m;
    m.gm().EnablingWeaponPickUp({3.f, 0.f, 7.f});
    // The prompt comes up with a delay: still hidden after 0.5 seconds, up by 0.65. A changed
    // delay has to stay between the two, or both waits must move with it.
    m.s.stepSeconds(0.5);
    EXPECT_FALSE(m.s.object("Weapon Pick Up").activeSelf());
    m.s.stepSeconds(0.15);
    ASSERT_TRUE(m.s.object("Weapon Pick Up").activeSelf());
    EXPECT_EQ(m.s.object("Weapon Pick Up/Holder").transform().position(), glm::vec3(3.f, 0.f, 7.f));
    m.gm().EnablingWeaponPickUp({-5.f, 0.f, 1.f});
    // Longer than the delay, so a second prompt, had it been accepted, would have moved the holder
    // by now.
    m.s.stepSeconds(0.7);
    EXPECT_EQ(m.s.object("Weapon Pick Up/Holder").transform().position(), glm::vec3(3.f, 0.f, 7.f))
        << "a prompt already showing stays where it is";
}

TEST(MissionHud, MusicAndEffectsSlidersStoreAndApplyTheirValue) {
    MissionLevel m;
    EXPECT_FLOAT_EQ(m.hud("Screens/Pause/Panel/Settings/Music/Slider").getComponent<eng::Slider>()->value,
                    eng::prefs().getFloat("music"));
    m.tap("HUD/Pause");
    // setValue runs the slider's handler at once: the preference and the volume are read back with
    // no step in between.
    m.hud("Screens/Pause/Panel/Settings/Music/Slider").getComponent<eng::Slider>()->setValue(0.25f);
    EXPECT_FLOAT_EQ(eng::prefs().getFloat("music"), 0.25f);
    EXPECT_FLOAT_EQ(game::SoundHandlerScript::Insatnce->bgSource->volume, 0.25f);
    m.hud("Screens/Pause/Panel/Settings/Effects/Slider").getComponent<eng::Slider>()->setValue(0.4f);
    EXPECT_FLOAT_EQ(eng::prefs().getFloat("sound"), 0.4f);
    EXPECT_FLOAT_EQ(game::SoundHandlerScript::Insatnce->otherSource->volume, 0.4f);
    m.hud("Screens/Pause/Panel/Settings/Touch/Slider").getComponent<eng::Slider>()->setValue(6.f);
    EXPECT_FLOAT_EQ(eng::prefs().getFloat("sensitivity"), 6.f);
}

TEST(MissionHud, LookSpeedButtonsAndTheTouchSliderReachTheRig) {
    MissionLevel m;
    m.s.step(2);
    auto& pitch = m.s.component<game::camerarotate>("Player/Head/MainCamera");
    auto& yaw = m.s.component<game::playerrotate>("Player");
    // Read from the rig rather than written as a number, so the test holds whatever the starting
    // speed is. Two taps up and one down leave a net change of 1: from 5, for example, to 6.
    const float start = pitch.normalSens;
    m.tap("HUD/Pause");
    m.tap("Screens/Pause/Panel/Settings/Look/More");
    m.tap("Screens/Pause/Panel/Settings/Look/More");
    m.tap("Screens/Pause/Panel/Settings/Look/Less");
    EXPECT_FLOAT_EQ(pitch.normalSens, start + 1.f);
    EXPECT_EQ(m.hud("Screens/Pause/Panel/Settings/Look/Value").getComponent<eng::Text>()->text,
              game::formatNumber(start + 1.f));
    m.hud("Screens/Pause/Panel/Settings/Touch/Slider").getComponent<eng::Slider>()->setValue(4.5f);
    EXPECT_FLOAT_EQ(yaw.normalSens, 4.5f);
    EXPECT_FLOAT_EQ(eng::prefs().getFloat("sensitivity"), 4.5f);
}

TEST(MissionHud, PlayerDeathRaisesTheFailedScreenAtTheEndOfTheFallInSoloOnly) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        MissionLevel m({.mode = mode});
        m.gm().startTime = true;
        // Creating the dead body is what announces the death; the test does nothing to the player
        // itself. The checks right after run before any step, so the HUD change and the timer stop
        // have to happen while the body is being created.
        m.s.instantiate("mission/PlayerDeadBody");
        EXPECT_FALSE(m.shown("HUD/EnemyCounter")) << "the Solo parts of the HUD go at once";
        EXPECT_FALSE(m.gm().startTime) << "the bomb timer stops";
        m.s.stepSeconds(1.0);
        EXPECT_FALSE(m.screenShown(game::kScreenFailed));
        // The fall of the dead body decides the moment; it ends within a few seconds.
        m.s.stepUntil([&] { return m.screenShown(game::kScreenFailed); }, 300);
        EXPECT_EQ(m.screenShown(game::kScreenFailed), mode == 0);
        EXPECT_FALSE(m.shown("HUD")) << "the fall hides the play interface";
    }
}

// ---------------------------------------------------------------- small components

TEST(MissionComponents, PauseScreenShowsOneOfItsTwoPopUpsAtRandom) {
    eng::test::Scenario s;
    eng::SceneObject& screen = s.create("Screen");
    // Inactive while it is built, so the first choice is made by the loop's setActive(true), with
    // both pop-ups already listed.
    screen.setActive(false);
    eng::SceneObject& a = s.create("A", &screen);
    eng::SceneObject& b = s.create("B", &screen);
    s.add<game::PauseScreen>(screen).popups = {a.handle(), b.handle()};
    int firsts = 0;
    for (int i = 0; i < 200; ++i) {
        screen.setActive(true);
        EXPECT_NE(a.activeSelf(), b.activeSelf());
        firsts += a.activeSelf();
        screen.setActive(false);
    }
    // A fair choice gives about 100 of 200 with a standard deviation near 7, so the accepted 71 to
    // 129 leaves more than four deviations on either side.
    EXPECT_GT(firsts, 70);
    EXPECT_LT(firsts, 130);
}

TEST(MissionComponents, KillFeedTakesTheFirstFreeSlotOrOverwritesTheFirst) {
    eng::test::Scenario s;
    auto& feed = s.createWith<game::KillGuiHandler>("Feed");
    for (int i = 0; i < 3; ++i) {
        eng::SceneObject& slot = s.create("Slot " + std::to_string(i));
        // An inactive slot counts as free. The three lists are parallel: one index stands for a
        // slot and its two texts.
        slot.setActive(false);
        feed.killHolder.push_back(slot.handle());
        feed.killBy.push_back(eng::Handle<eng::Text>(&s.add<eng::Text>(s.create("By", &slot))));
        feed.killPerson.push_back(eng::Handle<eng::Text>(&s.add<eng::Text>(s.create("Victim", &slot))));
    }
    feed.ShowKIllSlide("A", "B", 0);
    feed.ShowKIllSlide("C", "D", 0);
    feed.killHolder[0]->setActive(false);
    feed.ShowKIllSlide("E", "F", 0);
    EXPECT_EQ(feed.killBy[0]->text, "E") << "slot 0 was free again";
    feed.ShowKIllSlide("G", "H", 0);
    EXPECT_EQ(feed.killBy[2]->text, "G");
    feed.ShowKIllSlide("I", "J", 0);
    EXPECT_EQ(feed.killBy[0]->text, "I") << "all three showing: slot 0 is overwritten";
    EXPECT_EQ(feed.killPerson[0]->text, "J");
}

TEST(MissionComponents, HealthPercentRoundsHalvesToEven) {
    struct Case {
        float hp, max;
        const char* text;
    };
    // 62.5 and 63.5 both sit halfway and go to their even neighbours, 62 and 64; rounding halves
    // up would turn the first into 63.
    for (Case c : {Case{100, 100, "100%"}, Case{62.5f, 100, "62%"}, Case{63.5f, 100, "64%"},
                   Case{1, 3, "33%"}, Case{0, 100, "0%"}})
        EXPECT_EQ(game::HealthUI::percentText(c.hp, c.max), c.text) << c.hp << "/" << c.max;
}

TEST(MissionComponents, AutoDisableGivesEveryShowingItsFullTime) {
    eng::test::Scenario s;
    eng::SceneObject& popup = s.create("Popup");
    popup.setActive(false);
    s.add<game::AutoDisable>(popup).duration = 1.f;
    popup.setActive(true);
    s.stepSeconds(0.8);
    // The first hide would fall due at 1.0 seconds, but the popup is shown again at 0.8. It is
    // therefore still up at 1.3, and its new full second ends at 1.8, before the check at 1.9.
    popup.setActive(false);
    popup.setActive(true); // shown again before the first hide was due
    s.stepSeconds(0.5);
    EXPECT_TRUE(popup.activeSelf());
    s.stepSeconds(0.6);
    EXPECT_FALSE(popup.activeSelf());
}

namespace {

// A body with a health field, as the AI kit's health and the dummy targets have.
class BodyHealth : public eng::Component {
public:
    float health = 80.f;
    // The class is local to this file, so the health bar cannot name it and has to reach health
    // through the fields registered here.
    ENG_COMPONENT(BodyHealth, eng::Component, ENG_FIELDS(health))
};

} // namespace

TEST(MissionComponents, EnemyHealthBarFollowsTheHealthOfItsBody) {
    eng::test::Scenario s;
    eng::SceneObject& enemy = s.create("Enemy");
    auto& health = s.add<BodyHealth>(enemy);
    eng::SceneObject& canvas = s.create("Health Canvas", &enemy);
    eng::SceneObject& bar = s.create("Bar", &canvas);
    bar.transform().setLocalPosition({0.f, 2.f, 0.f});
    auto& fillImage = s.add<eng::Image>(bar);
    eng::SceneObject& player = s.create("Player");
    player.setTag(eng::Name("Player"));
    // At the same height as the bar, so the direction between them is level and points along +x.
    // The control is not handed the player and has to find it in the scene.
    player.transform().setPosition({10.f, 2.f, 0.f});
    auto& control = s.add<game::HeathBarControler>(enemy);
    control.healthCanvas = canvas.handle();
    control.healthBar = eng::Handle<eng::Image>(&fillImage);
    s.step(1);
    EXPECT_FLOAT_EQ(control.maxHealth, 80.f) << "the health at the start is the maximum";
    health.health = 20.f;
    s.step(1);
    EXPECT_FLOAT_EQ(fillImage.fillAmount, 0.25f);
    const glm::vec3 facing = bar.transform().forward();
    EXPECT_NEAR(facing.x, 1.f, 1e-4) << "the bar turns to the player";
    canvas.setActive(false);
    // Would give 40 / 80 = 0.5 if the bar were still updated; it keeps the 0.25 from the step
    // before the canvas was hidden.
    health.health = 40.f;
    s.step(1);
    EXPECT_FLOAT_EQ(fillImage.fillAmount, 0.25f) << "a hidden bar is left alone";
}
