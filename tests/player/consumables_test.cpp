// The HUD grenade and health-kit buttons, their cooldown rings and the stored stock.

#include "player_fixture.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_asset.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/player/grenade_amount.h"
#include "game/player/grenade_handler_script.h"
#include "game/player/health_kit_handler_script.h"
#include "game/shell/saved_data.h"
#include "game/shell/sound_handler_script.h"

using playertest::PlayerWorld;

namespace {

constexpr float kPaused = 0.00001f; // the time scale of a raised screen

// Keeps a reference to the world, so the PlayerWorld has to outlive it. Both button methods hang
// their prefab under the one canvas, which lets a test hide them together.
struct Hud {
    PlayerWorld& w;
    eng::SceneObject* canvas = nullptr;

    explicit Hud(PlayerWorld& world) : w(world) {
        canvas = &w.s.create("HUD");
        w.s.add<eng::Canvas>(*canvas);
        w.s.add<eng::RectTransform>(*canvas);
    }
    eng::SceneObject& grenadeButton(int stored) {
        // Stored before the button exists, so the new button cannot start from an older count.
        eng::prefs().setInt(game::keys::kHaveGrenades, stored);
        return w.s.instantiate("player/GrenadeButton", canvas);
    }
    eng::SceneObject& healthKitButton(int stored) {
        eng::prefs().setInt(game::keys::kHaveHealthKit, stored);
        return w.s.instantiate("player/HealthKitButton", canvas);
    }
    bool tap(eng::SceneObject& button) {
        // The result is that of the tap alone, taken before the frame is stepped. Tests that tap a
        // switched-off button ignore it and check the counter instead.
        const bool ok = eng::UiSystem::of(w.world()).tap(button);
        w.s.step();
        return ok;
    }
};

// Needs a child named "Ring" with an Image on it; the helpers below depend on the names "Count"
// and "Blocker" in the same way.
float ring(eng::SceneObject& button) {
    return button.transform().find("Ring")->object().getComponent<eng::Image>()->fillAmount;
}
bool interactable(eng::SceneObject& button) {
    return button.getComponent<eng::Button>()->interactable;
}
std::string counter(eng::SceneObject& button) {
    return button.transform().find("Count")->object().getComponent<eng::Text>()->text;
}
bool blocked(eng::SceneObject& button) {
    return button.transform().find("Blocker")->object().activeSelf();
}
int stored(const char* key) {
    return eng::prefs().getInt(key);
}
eng::AssetRef<eng::AudioClip> silentClip(const char* name) {
    // 800 zero samples at 8000 per second make a clip of 0.1 s that plays without being heard.
    return eng::clipAsset(eng::AudioClip::fromSamples(name, 1, 8000, std::vector<int16_t>(800, 0)));
}

} // namespace

// The counter and the store part ways at the last grenade: the use takes the counter from 1 to 0,
// while the store stays at 1.
TEST(GrenadeButton, OneStoredGrenadeWorksOnceAndStaysInTheStore) {
    PlayerWorld w;
    Hud hud(w);
    eng::SceneObject& button = hud.grenadeButton(1);
    w.s.step();
    EXPECT_TRUE(interactable(button));
    EXPECT_EQ(counter(button), "1");
    ASSERT_TRUE(hud.tap(button));
    EXPECT_EQ(counter(button), "0");
    EXPECT_FALSE(interactable(button));
    EXPECT_TRUE(blocked(button));
    EXPECT_FLOAT_EQ(ring(button), 0.f);
    w.s.stepReal(60 * 5);
    EXPECT_FALSE(interactable(button)) << "no refill after the level's last grenade";
    EXPECT_FLOAT_EQ(ring(button), 0.f);
    // A tap on the spent button must not take the counter below zero.
    hud.tap(button);
    EXPECT_EQ(counter(button), "0");
    EXPECT_EQ(stored(game::keys::kHaveGrenades), 1) << "the next level starts with it again";

    // The next level reads the same single grenade.
    eng::SceneObject& next = hud.grenadeButton(stored(game::keys::kHaveGrenades));
    w.s.step();
    EXPECT_EQ(counter(next), "1");
    EXPECT_TRUE(interactable(next));
}

// The counter runs 3, 2, 1, 0 while the store runs 3, 2, 1 and stops there, because the last use
// is not written back.
TEST(GrenadeButton, ThreeStoredLeaveOneAfterAllThree) {
    PlayerWorld w;
    Hud hud(w);
    eng::SceneObject& button = hud.grenadeButton(3);
    w.s.step();
    for (int use = 0; use < 3; ++use) {
        ASSERT_TRUE(interactable(button)) << "use " << use;
        hud.tap(button);
        // Lets the ring refill; until then the button is off and the next round's ASSERT would
        // fail.
        w.s.stepReal(60 * 3);
    }
    EXPECT_EQ(counter(button), "0");
    EXPECT_EQ(stored(game::keys::kHaveGrenades), 1);
    EXPECT_FALSE(interactable(button));
}

// An empty stock shows the same state from the start as a button whose last grenade has been
// thrown.
TEST(GrenadeButton, NoneStoredBlocksTheButtonForTheLevel) {
    PlayerWorld w;
    Hud hud(w);
    eng::SceneObject& button = hud.grenadeButton(0);
    w.s.step();
    EXPECT_FALSE(interactable(button));
    EXPECT_TRUE(blocked(button));
    EXPECT_FLOAT_EQ(ring(button), 0.f);
    EXPECT_EQ(counter(button), "0");
}

TEST(GrenadeButton, TheRingRefillsInAboutTwoAndAHalfSecondsOfRealTimeEvenWhilePaused) {
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "playing");
        PlayerWorld w;
        Hud hud(w);
        eng::SceneObject& button = hud.grenadeButton(5);
        w.s.step();
        hud.tap(button);
        // At this scale the 1.25 s below are only 0.0000125 s of game time, so a ring driven by
        // game time would hardly move.
        if (paused) w.s.setTimeScale(kPaused);
        // 50 steps of 0.05 s; real time only, on frames of 1/100 s.
        w.s.stepReal(125, 0.01);
        // 125 frames of 0.01 s are 1.25 s, or 25 of the 50 steps. The tolerance is just over one
        // step of 0.02, as the reading may fall on either side of a step.
        EXPECT_NEAR(ring(button), 0.5f, 0.021f);
        EXPECT_FALSE(interactable(button));
        EXPECT_TRUE(blocked(button));
        // Brings the total to 248 frames or 2.48 s, just short of 50 x 0.05 = 2.5 s. The five
        // frames after that pass the mark.
        w.s.stepReal(123, 0.01);
        EXPECT_FALSE(interactable(button)) << "not yet at 2.48 s";
        w.s.stepReal(5, 0.01);
        EXPECT_TRUE(interactable(button));
        EXPECT_FALSE(blocked(button));
        EXPECT_FLOAT_EQ(ring(button), 1.f);
        EXPECT_EQ(stored(game::keys::kHaveGrenades), 4);
    }
}

TEST(GrenadeButton, ARefillGoesOnAfterTheHudWasHidden) {
    PlayerWorld w;
    Hud hud(w);
    eng::SceneObject& button = hud.grenadeButton(5);
    w.s.step();
    hud.tap(button);
    w.s.stepReal(100, 0.01); // 1 s in
    const float before = ring(button);
    hud.canvas->setActive(false); // a screen hides the play interface
    // 3 s is longer than a whole refill, so a ring that went on while hidden would be full by now.
    w.s.stepReal(300, 0.01);
    hud.canvas->setActive(true);
    EXPECT_FLOAT_EQ(ring(button), before);
    // About 1.5 s of the refill were left, and 160 frames give 1.6 s. A refill started afresh
    // would need 2.5 s and still be running.
    w.s.stepReal(160, 0.01);
    EXPECT_TRUE(interactable(button)) << "refilled the rest of the way";
    EXPECT_FLOAT_EQ(ring(button), 1.f);
}

TEST(GrenadeButton, EachUseRaisesTheSoloThrowCueAndPressesThrowGrenade) {
    for (int mode : {game::kModeSolo, game::kModeTdm}) {
        SCOPED_TRACE(mode);
        PlayerWorld w;
        w.selections(mode);
        auto& manager = w.s.create("AudioManager");
        // Kept inactive while its sources and clips are filled in, so the script does not become
        // active with empty fields.
        manager.setActive(false);
        auto& sfx = w.s.createWith<eng::AudioSource>("SFX", &manager);
        auto& shs = w.s.add<game::SoundHandlerScript>(manager);
        shs.otherSource = &sfx;
        shs.bgSource = &w.s.createWith<eng::AudioSource>("BG", &manager);
        shs.atSoloGrenadeThrow = {silentClip("fire in the hole")};
        manager.setActive(true);
        Hud hud(w);
        eng::SceneObject& button = hud.grenadeButton(2);
        w.s.step();
        // Taps without Hud::tap, which would step a frame and hide the order checked here: the cue
        // comes within the tap, the press one frame later, the release after two, and nothing is
        // held after three.
        eng::UiSystem::of(w.world()).tap(button);
        EXPECT_EQ(sfx.oneShotCount(), mode == game::kModeSolo ? 1u : 0u);
        w.s.step();
        EXPECT_TRUE(w.input().buttonPressed("ThrowGrenade"));
        w.s.step();
        EXPECT_TRUE(w.input().buttonReleased("ThrowGrenade")) << "the weapon in hand throws on release";
        w.s.step();
        EXPECT_FALSE(w.input().buttonHeld("ThrowGrenade"));
    }
}

TEST(GrenadeAmount, ShowsTheStoredCount) {
    PlayerWorld w;
    auto& text = w.s.createWith<eng::Text>("Grenades");
    w.s.add<game::GrenadeAmount>(text.object());
    eng::prefs().setInt(game::keys::kHaveGrenades, 3);
    w.s.step(3);
    EXPECT_EQ(text.text, "3");
    // Only the store changes and the component is not told, so it has to read the value again by
    // itself.
    eng::prefs().setInt(game::keys::kHaveGrenades, 5); // a reward while the text is up
    w.s.step(3);
    EXPECT_EQ(text.text, "5");
}

TEST(HealthKitButton, AtFullHealthOnlyTheNoticeShows) {
    PlayerWorld w;
    w.floor();
    w.spawn({0, 0, 0}, 2);
    Hud hud(w);
    eng::SceneObject& button = hud.healthKitButton(2);
    // Names the player directly; the next test leaves this out and relies on the rig being found.
    button.getComponent<game::HealthKitHandlerScript>()->playerHandler = w.pc;
    w.s.step();
    for (float hp : {1000.f, 1000.7f}) { // full, or a frame of regeneration past it
        w.pc->hitpoints = hp;
        // Hidden again for each value, so the second round cannot pass on the notice left by the
        // first.
        button.transform().find("HealthFull")->object().setActive(false);
        button.getComponent<game::HealthKitHandlerScript>()->OnHealthKitClick();
        EXPECT_TRUE(button.transform().find("HealthFull")->object().activeSelf()) << hp;
        EXPECT_EQ(counter(button), "2");
        EXPECT_TRUE(interactable(button));
        EXPECT_EQ(stored(game::keys::kHaveHealthKit), 2);
    }
}

TEST(HealthKitButton, AKitHealsToFullAndUndoesDamageOfTheNextFrames) {
    PlayerWorld w;
    w.floor();
    w.spawn({0, 0, 0}, 2);
    // With regeneration off, only the kit can bring the hit points back.
    w.pc->regen = 0.f;
    Hud hud(w);
    eng::SceneObject& button = hud.healthKitButton(2); // no reference: the scene's rig is healed
    w.s.step();
    // Leaves 400 of 1000. The kit then fills them up, and the hit of 100 that follows must leave
    // no trace after five more frames.
    w.pc->Damage(600.f);
    ASSERT_TRUE(hud.tap(button));
    w.pc->Damage(100.f); // hit during the healing frames
    w.s.step(5);
    EXPECT_FLOAT_EQ(w.pc->hitpoints, 1000.f);
    EXPECT_EQ(counter(button), "1");
    EXPECT_EQ(stored(game::keys::kHaveHealthKit), 1);
    EXPECT_FALSE(interactable(button));
    // The second kit can only be used once the ring has refilled.
    w.s.stepReal(60 * 3);
    EXPECT_TRUE(interactable(button));
    EXPECT_FLOAT_EQ(ring(button), 1.f);

    // The level's last kit heals but is not taken from the store, and the button stays off.
    w.pc->Damage(300.f);
    hud.tap(button);
    w.s.step(5);
    EXPECT_FLOAT_EQ(w.pc->hitpoints, 1000.f);
    EXPECT_EQ(counter(button), "0");
    EXPECT_EQ(stored(game::keys::kHaveHealthKit), 1);
    // The same wait refilled the ring after the first kit. Now it has to stay empty, as the
    // counter is at 0 even though the store still says 1.
    w.s.stepReal(60 * 3);
    EXPECT_FALSE(interactable(button));
    EXPECT_FLOAT_EQ(ring(button), 0.f);
}

// No rig is spawned, so there is nobody to heal. The tap must cost no kit, start no cooldown that
// changes the count, and log no error.
TEST(HealthKitButton, WithoutABodyNothingIsUsed) {
    PlayerWorld w;
    Hud hud(w);
    eng::SceneObject& button = hud.healthKitButton(3);
    w.s.step();
    hud.tap(button);
    EXPECT_EQ(counter(button), "3");
    EXPECT_EQ(stored(game::keys::kHaveHealthKit), 3);
    EXPECT_TRUE(w.s.log().errors().empty()) << w.s.log().dump();
}
