// Hit points, fall damage, regeneration, the HUD readout and death per mode.

#include "player_fixture.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_asset.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/shell/saved_data.h"
#include "game/shell/sound_handler_script.h"

using playertest::PlayerWorld;

namespace {

constexpr double kDt = 1.0 / 64.0; // exact in binary, so airborne seconds add up exactly

eng::AssetRef<eng::AudioClip> silentClip(const char* name, float seconds = 0.5f) {
    // One sample per 1/8000 s: the default 0.5 s gives 4000 zeros. The length matters where a test
    // waits for a clip to end.
    std::vector<int16_t> samples(static_cast<size_t>(seconds * 8000), 0);
    return eng::clipAsset(eng::AudioClip::fromSamples(name, 1, 8000, samples));
}

// Keeps the body airborne for `seconds` (hovering: no gravity), then puts it just above the
// floor so the next frame's move lands it. Returns the hit points after landing.
float landAfter(double seconds, float falldamage) {
    PlayerWorld w;
    w.floor();
    w.spawn({0, 5, 0});
    w.pc->falldamage = falldamage;
    // Regeneration would otherwise win back part of the loss before it is read.
    w.pc->regen = 0.f;
    w.pc->gravity = 0.f;
    // Adding 0.5 rounds to the nearest frame: 3 s gives 192 frames, and 2 s plus one frame gives
    // 129.
    const int frames = static_cast<int>(seconds * 64.0 + 0.5);
    // One frame is held back for the landing. That frame still counts as airborne, so 191 + 1
    // frames make the full 3 s.
    w.s.step(frames - 1, kDt);
    EXPECT_FLOAT_EQ(w.pc->airTime, static_cast<float>((frames - 1) * kDt));
    w.rig->transform().setPosition({0, 0.02f, 0});
    // At 5 per second one frame moves the body down 0.078, more than the 0.02 left under it, so
    // this frame is sure to land.
    w.pc->moveDirection.y = -5.f;
    w.s.step(1, kDt);
    EXPECT_TRUE(w.body->isGrounded());
    return w.pc->hitpoints;
}

} // namespace

// The damage is airborne seconds x factor x 2, over the whole time and not just the part past 2 s.
// One frame more than 2 s therefore costs 2.015625 x 10 x 2 = 40.3125 at once.
TEST(PlayerHealth, FallDamageAboveTheThreshold) {
    struct Case {
        double airborne;
        float factor;
        float damage;
    } cases[] = {
        {3.0, 10.f, 60.f}, // 3 s x 10 x 2
        {2.0, 10.f, 0.f},  // exactly the threshold does no harm
        {2.0 + kDt, 10.f, 40.3125f},
        {3.0, 0.f, 0.f}, // a level without fall damage
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.airborne << " s at factor " << c.factor);
        EXPECT_FLOAT_EQ(landAfter(c.airborne, c.factor), 1000.f - c.damage);
    }
}

TEST(PlayerHealth, AFallFromARealHeightHurtsOnceOnLanding) {
    PlayerWorld w;
    w.floor();
    w.spawn({0, 60, 0});
    w.pc->regen = 0.f;
    float before = w.pc->hitpoints;
    int hurtFrames = 0;
    // 256 frames are 4 s, which leaves about 1.5 s on the floor after the fall to show that the
    // damage is not applied again.
    for (int i = 0; i < 64 * 4; ++i) {
        w.s.step(1, kDt);
        if (w.pc->hitpoints < before) ++hurtFrames;
        before = w.pc->hitpoints;
    }
    // The expected loss is about 49, taken in a single frame. The tolerance of 2 hit points below
    // allows for 0.1 s of error in the fall time.
    EXPECT_EQ(hurtFrames, 1);
    // 60 m under 20 m/s^2 takes about 2.45 s.
    EXPECT_NEAR(w.pc->hitpoints, 1000.f - 2.45f * 10.f * 2.f, 2.f);
}

// Difficulties outside 0 to 2 fall back by mode: Solo at 3 gets the 1000 of difficulty 0, while
// Survival at 7 gets the 1000 of difficulty 2.
TEST(PlayerHealth, StartingHitPointsByModeAndDifficulty) {
    struct Case {
        int mode, difficulty;
        float expected;
    } cases[] = {
        {game::kModeTdm, 0, 600.f},
        {game::kModeTdm, 2, 600.f},
        {game::kModeCaptureTheFlag, 1, 650.f},
        {game::kModeSurvival, 0, 1500.f},
        {game::kModeSurvival, 1, 1200.f},
        {game::kModeSurvival, 2, 1000.f},
        {game::kModeSolo, 0, 1000.f},
        {game::kModeSolo, 1, 800.f},
        {game::kModeSolo, 2, 600.f},
        {game::kModeBombDiffusal, 1, 800.f},
        {game::kModeSolo, 3, 1000.f},
        {game::kModeSurvival, 7, 1000.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", difficulty " << c.difficulty);
        PlayerWorld w;
        // Selected before the rig is spawned, since the hit points are checked straight after
        // spawning.
        w.selections(c.mode, c.difficulty);
        w.floor();
        w.spawn();
        EXPECT_FLOAT_EQ(w.pc->hitpoints, c.expected);
        EXPECT_FLOAT_EQ(w.pc->maxhitpoints, c.expected);
    }
}

TEST(PlayerHealth, SurvivalOnHardStartsWithAThousandWhateverTheLevelSays) {
    PlayerWorld w;
    w.selections(game::kModeSurvival, 2);
    w.floor();
    eng::SceneObject& rig = w.spawn();
    (void)rig;
    // Replaced after spawning and then evaluated again, so hit points taken from this list would
    // show as 5.
    w.pc->health = {5, 5, 5};
    w.pc->HealthByDififculty();
    EXPECT_FLOAT_EQ(w.pc->hitpoints, 1000.f);
}

TEST(PlayerHealth, RegeneratesToTheCeilingAndTheHudShowsIt) {
    PlayerWorld w;
    w.floor();
    w.spawn({0, 0, 0}, 5);
    auto& number = w.s.createWith<eng::Text>("HealthNumber");
    auto& percent = w.s.createWith<eng::Text>("HealthPercent");
    auto& bar = w.s.createWith<eng::Image>("HealthBar");
    w.pc->healthtext = &number;
    w.pc->healthPercentage = &percent;
    w.pc->healthBar = &bar;

    // Leaves 500. One frame then adds 100 / 64 = 1.5625, and the number shows 501.5625 / 10
    // rounded, which is 50.
    w.pc->Damage(500.f);
    w.s.step(1, kDt);
    EXPECT_FLOAT_EQ(w.pc->hitpoints, 500.f + 100.f * kDt);
    EXPECT_EQ(number.text, "50");
    EXPECT_EQ(percent.text, "50%");
    EXPECT_NEAR(bar.fillAmount, 0.5f, 0.01f);

    w.s.step(64, kDt); // one second at 100 per second
    EXPECT_FLOAT_EQ(w.pc->hitpoints, 600.f + 100.f * kDt);
    EXPECT_EQ(number.text, "60");

    // Just below the ceiling one frame's gain passes it; that still reads as full.
    w.pc->hitpoints = 999.5f;
    w.s.step(1, kDt);
    EXPECT_GT(w.pc->hitpoints, 1000.f);
    EXPECT_EQ(percent.text, "100%");
    EXPECT_EQ(number.text, "100");
    const float over = w.pc->hitpoints;
    w.s.step(10, kDt);
    EXPECT_FLOAT_EQ(w.pc->hitpoints, over) << "no regeneration above the ceiling";
}

TEST(PlayerHealth, HudTensRoundHalfToEven) {
    PlayerWorld w;
    w.floor();
    w.spawn({0, 0, 0}, 2);
    auto& number = w.s.createWith<eng::Text>("HealthNumber");
    w.pc->healthtext = &number;
    // Any gain during the step would push 25 past the tie, and it would read 3 instead of 2.
    w.pc->regen = 0.f;
    // A tenth of the hit points is shown, with ties going to the even number: 2.5 gives 2 and 3.5
    // gives 4, while 3.49 is no tie and gives 3. The first entry spells out std::pair because the
    // bare braces after it give the compiler no type to deduce.
    for (auto [hp, shown] : {std::pair{25.f, "2"}, {35.f, "4"}, {34.9f, "3"}, {1000.f, "100"}}) {
        w.pc->hitpoints = hp;
        w.s.step();
        EXPECT_EQ(number.text, shown) << hp;
    }
}

TEST(PlayerHealth, HurtSoundsNeverRepeatBackToBack) {
    PlayerWorld w;
    w.floor();
    w.spawn({0, 0, 0}, 2);
    w.pc->hurtsounds = {silentClip("a"), silentClip("b"), silentClip("c")};
    auto* voice = w.s.object("playerController/VoiceAudio").getComponent<eng::AudioSource>();
    const uint32_t before = voice->oneShotCount(); // the landing of the first frames
    // The clip just played is moved to slot 0, and the next choice leaves that slot out. Slot 0
    // therefore tells which clip a hit played, and the first hit cannot play "a".
    const eng::AudioClip* last = w.pc->hurtsounds[0].get();
    std::set<const eng::AudioClip*> heard;
    for (int i = 0; i < 30; ++i) {
        w.pc->Damage(1.f);
        const eng::AudioClip* played = w.pc->hurtsounds[0].get();
        EXPECT_NE(played, last) << "hit " << i;
        heard.insert(played);
        last = played;
    }
    EXPECT_EQ(heard.size(), 3u) << "the clip played first sits in slot 0 and comes back later";
    EXPECT_EQ(voice->oneShotCount() - before, 30u);
    // One clip only: no sound, no fault.
    w.pc->hurtsounds = {silentClip("only")};
    // With slot 0 left out, a single clip leaves nothing to choose from. The hit still counts: 30
    // + 1 hits of 1 leave 969, and no frame has run in which to regenerate.
    w.pc->Damage(1.f);
    EXPECT_FLOAT_EQ(w.pc->hitpoints, 1000.f - 31.f);
}

TEST(PlayerHealth, DamageAsksTheLookCameraToRecoil) {
    PlayerWorld w;
    w.floor();
    w.spawn({0, 0, 0}, 2);
    w.pc->Damage(30.f); // "dorecoil" 10 is accepted by camerarotate without effect
    EXPECT_FLOAT_EQ(w.pc->hitpoints, 970.f);
    EXPECT_TRUE(w.s.log().errors().empty()) << w.s.log().dump();
}

TEST(PlayerDeath, EachSoloDeathCountsOnceAndLeavesADeadBody) {
    PlayerWorld w;
    w.floor();
    // Starts from 4, so that 5 shows the count being raised and not merely set to 1.
    eng::prefs().setInt(game::keys::kPlayerDeath, 4);
    w.spawn({1, 0, 2}, 5);
    w.pc->Damage(5000.f);
    w.s.step();
    EXPECT_EQ(eng::prefs().getInt(game::keys::kPlayerDeath), 5);
    EXPECT_EQ(w.s.find("playerController"), nullptr) << "destroyed at the end of the frame";
    eng::SceneObject* dead = w.world().find("PlayerDeadBody");
    ASSERT_NE(dead, nullptr);
    EXPECT_NEAR(glm::length(dead->transform().position() - glm::vec3(1, 0, 2)), 0.f, 0.05f);
    EXPECT_TRUE(w.s.log().contains("Solo Die!", eng::LogLevel::Info));
    // Many frames after the death, the count must still stand at 5.
    w.s.step(120);
    EXPECT_EQ(eng::prefs().getInt(game::keys::kPlayerDeath), 5);
    // The dead body's camera falls and hands over to the failed screen.
    EXPECT_LT(w.s.object("PlayerDeadBody/Camera").transform().localPosition().y, 0.5f);

    // The next life's death counts again.
    w.spawn({0, 0, 0}, 2);
    // Sets the hit points directly without calling Damage, so the death has to be noticed by the
    // frame update.
    w.pc->hitpoints = 0.f;
    w.s.step(3);
    EXPECT_EQ(eng::prefs().getInt(game::keys::kPlayerDeath), 6);
}

TEST(PlayerDeath, DeathHandlingPerMode) {
    struct Case {
        int mode;
        const char* line;
        bool objectRemains;
    } cases[] = {
        {game::kModeBombDiffusal, "Bomb Diffusal Die!", false},
        {game::kModeCaptureTheFlag, "Capture the flag Die!", false},
        {game::kModeSurvival, "Survival Mode Died!", false},
        {game::kModeTdm, "TDM Die!", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        PlayerWorld w;
        w.selections(c.mode);
        w.floor();
        w.spawn({0, 0, 0}, 2);
        // More than the highest starting value, 1500 in Survival, so a single hit kills in every
        // mode.
        w.pc->Damage(10000.f);
        w.s.step();
        EXPECT_TRUE(w.s.log().contains(c.line, eng::LogLevel::Info)) << w.s.log().dump();
        // Expecting 1 in every round relies on each new PlayerWorld beginning with no deaths
        // stored.
        EXPECT_EQ(eng::prefs().getInt(game::keys::kPlayerDeath), 1);
        eng::SceneObject* rig = w.s.find("playerController");
        // The rig is gone after the frame in every listed mode but TDM, where the same object is
        // needed again for the respawn.
        EXPECT_EQ(rig != nullptr, c.objectRemains);
        if (rig) {
            EXPECT_FALSE(rig->activeSelf()) << "TDM only deactivates the body for the respawn";
        }
        EXPECT_NE(w.world().find("PlayerDeadBody"), nullptr);
        w.s.step(30);
        EXPECT_EQ(eng::prefs().getInt(game::keys::kPlayerDeath), 1);
    }
}

TEST(PlayerDeath, ATdmRespawnIsANewLife) {
    PlayerWorld w;
    w.selections(game::kModeTdm);
    w.floor();
    w.spawn({0, 0, 0}, 2);
    // A TDM player starts with 600, so 700 is enough to kill.
    w.pc->Damage(700.f);
    w.s.step();
    ASSERT_FALSE(w.rig->activeSelf());
    // What the match manager does when it brings the player back.
    w.pc->hitpoints = w.pc->maxhitpoints;
    w.rig->setActive(true);
    w.s.step(10);
    EXPECT_EQ(eng::prefs().getInt(game::keys::kPlayerDeath), 1);
    w.pc->Damage(700.f);
    w.s.step();
    EXPECT_EQ(eng::prefs().getInt(game::keys::kPlayerDeath), 2);
}

TEST(PlayerDeath, TheTdmLowHealthLineOncePerLife) {
    PlayerWorld w;
    w.selections(game::kModeTdm);
    auto& manager = w.s.create("AudioManager");
    // Stays inactive until its sources and clips are set, so the script does not become active
    // without them.
    manager.setActive(false);
    auto& sfx = w.s.createWith<eng::AudioSource>("SFX", &manager);
    auto& shs = w.s.add<game::SoundHandlerScript>(manager);
    shs.otherSource = &sfx;
    shs.bgSource = &w.s.createWith<eng::AudioSource>("BG", &manager);
    // A clip of 1 s, which the 100 frames further down have to outlast.
    shs.lowHealth = {silentClip("low", 1.f)};
    manager.setActive(true);
    w.floor();
    w.spawn({0, 0, 0}, 2);
    // Keeps the hit points exactly at the values worked out below.
    w.pc->regen = 0.f;

    // 600 - 520 leaves 80 and the flag stays up; the next 10 bring it to 70, which is low. The
    // flag is true while the line may still be spoken and drops once it has been.
    w.pc->Damage(520.f); // 80 left: not yet low
    EXPECT_TRUE(w.pc->dummy);
    w.pc->Damage(10.f); // 70
    EXPECT_FALSE(w.pc->dummy);
    EXPECT_EQ(sfx.oneShotCount(), 1u);
    w.pc->Damage(10.f);
    EXPECT_EQ(sfx.oneShotCount(), 1u) << "once per life";

    // Takes the remaining 60 below zero, which ends this life.
    w.pc->Damage(100.f);
    w.s.step(); // dies; deactivated for the respawn
    w.pc->hitpoints = w.pc->maxhitpoints;
    w.rig->setActive(true);
    EXPECT_TRUE(w.pc->dummy) << "re-armed on activation";
    w.s.step(100); // the first line has finished
    // 600 - 560 leaves 40, well under the level that counted as low before, so the flag raised by
    // the activation drops again.
    w.pc->Damage(560.f);
    EXPECT_EQ(sfx.oneShotCount(), 1u);
    EXPECT_FALSE(w.pc->dummy);
}
