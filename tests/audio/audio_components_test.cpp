// AudioSource and AudioListener in a plain World on the silent backend: what plays when, what the
// device would be handed (the engine's voice list and its gains), and clips named in scene files.
#include "engine/audio/audio_clip_asset.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/templates.h"
#include "engine/core/world.h"

#include "audio_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace eng;

namespace {

// A component with a list of clips, as game components hold them (footsteps, hit sounds).
class AudioClipList : public Component {
public:
    // Filled from scene and template data under the field name "clips", which is also the name
    // that load errors must quote.
    std::vector<AssetRef<AudioClip>> clips;
    ENG_COMPONENT(AudioClipList, Component, ENG_FIELDS(clips))
};

// Calls into a source from inside the frame's Update.
class SourceDriver : public Component {
public:
    // A handle rather than a pointer, since the source can be destroyed while the driver lives on;
    // get() then gives null and Update does nothing.
    Handle<AudioSource> target;
    std::function<void(AudioSource&)> onUpdate;
    void Update() override {
        // The callback is taken out before it runs, so it fires in one frame only and may set a
        // new one for the next. With no live target it stays pending.
        if (onUpdate && target.get()) std::exchange(onUpdate, nullptr)(*target);
    }
    ENG_COMPONENT(SourceDriver, Component)
};

// Core log lines of a test.
class LogCapture {
public:
    // Takes lines of every level. The sink points at this object, so a capture should live just as
    // long as the calls it watches, and the destructor removes it.
    LogCapture() {
        setLogSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { setLogSink({}); }
    // Searches for part of a line, so callers need not know the full wording of a message.
    bool contains(std::string_view text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

constexpr double kDt = 1.0 / 16; // exact in binary, so positions land on round numbers
// One frame of kDt moves a clip at pitch 1 by 1000 / 16 = 62.5 sample frames, and a one-second
// clip lasts 16 frames.
constexpr int kRate = 1000;

class AudioComponents : public ::testing::Test {
protected:
    // The listener is created first, so each test begins with an enabled one and voices have their
    // full gain. Derived fixtures pass a config to read another content folder.
    explicit AudioComponents(WorldConfig config = {}) : world(std::move(config)) {
        earObject = world.createObject("Camera");
        ear = earObject->addComponent<AudioListener>();
    }

    // A source configured before its object activates, as a scene file does it.
    AudioSource* makeSource(const char* name, AudioClipRef clip,
                            const std::function<void(AudioSource&)>& configure = {},
                            SceneObject* parent = nullptr) {
        SceneObject* o = world.createObject(name, parent);
        // Inactive while it is set up: on an active object the source would start before it had
        // its clip and settings. Switching it on at the end applies them all, and playback begins
        // there if playOnAwake is on.
        o->setActive(false);
        auto* s = o->addComponent<AudioSource>();
        s->clip = clipAsset(std::move(clip));
        // Runs after the clip is assigned, so a test can replace that as well.
        if (configure) configure(*s);
        o->setActive(true);
        return s;
    }
    // Advances the world in steps of kDt; 0 runs no frame, which the first activation cases use.
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            world.runFrame(kDt, kDt);
    }
    AudioEngine& engine() { return AudioSystem::of(world).engine(); }
    // Gains in the engine's voice order. Tests with one source expect its main clip first and its
    // one-shot after it, so a change of order in the engine shows up here.
    std::vector<float> gains() {
        std::vector<float> out;
        for (const MixVoice& v : engine().voices())
            out.push_back(v.gain);
        return out;
    }

    // Declared before the pointers and created before them, since the constructor takes the
    // listener out of it.
    World world;
    SceneObject* earObject = nullptr;
    AudioListener* ear = nullptr;
    // Lasts exactly 1 s, or 16 frames at pitch 1. Tests also compare the reference itself to see
    // which clip the engine holds.
    AudioClipRef second = audio_test::constantClip(1.0, 0.5f, kRate);
};

TEST_F(AudioComponents, PlayOnAwakeStartsAtEachActivation) {
    struct Case {
        const char* name;
        bool playOnAwake;
        int framesInactive; // before the object is first activated
    };
    const Case cases[] = {
        {"activated at once", true, 0},
        {"activated after some frames", true, 3},
        {"playOnAwake off", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = world.createObject(c.name);
        o->setActive(false);
        auto* s = o->addComponent<AudioSource>();
        s->clip = clipAsset(second);
        s->playOnAwake = c.playOnAwake;
        // Looping rules out a stop caused by the clip simply reaching its end.
        s->loop = true;
        // However long the object stays inactive, its source must not be playing or even be known
        // to the engine.
        frames(c.framesInactive);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(engine().sourceCount(), 0u);

        o->setActive(true);
        // Checked before any frame runs: activation itself starts the sound, not the next update.
        EXPECT_EQ(s->isPlaying(), c.playOnAwake);
        // Four frames move the position to 0.25 s, so the zero read after the second activation
        // proves a restart and not a resume.
        frames(4);
        EXPECT_EQ(s->isPlaying(), c.playOnAwake);
        // Each activation plays again from the start.
        o->setActive(false);
        o->setActive(true);
        EXPECT_EQ(s->isPlaying(), c.playOnAwake);
        EXPECT_EQ(s->time(), 0.f);
        // The cases share one world and each expects an engine without sources at first, so the
        // object is destroyed and given a frame to go.
        world.destroy(o);
        frames();
    }
}

// Runs each way a source can fall silent, with a main clip and a one-shot both sounding. Where the
// source can come back, its settings must return to the engine with it; where it cannot, its
// handle must go null.
TEST_F(AudioComponents, SourceStopsWhenDeactivatedAndKeepsItsSettings) {
    struct Case {
        const char* name;
        std::function<void(AudioSource&)> silence;
        std::function<void(AudioSource&)> restore; // empty: gone for good
    };
    const Case cases[] = {
        {"object deactivated", [](AudioSource& s) { s.object().setActive(false); },
         [](AudioSource& s) { s.object().setActive(true); }},
        {"parent deactivated", [](AudioSource& s) { s.object().parent()->setActive(false); },
         [](AudioSource& s) { s.object().parent()->setActive(true); }},
        {"component disabled", [](AudioSource& s) { s.setEnabled(false); },
         [](AudioSource& s) { s.setEnabled(true); }},
        {"object destroyed", [this](AudioSource& s) { world.destroy(&s.object()); }, {}},
        {"component destroyed", [this](AudioSource& s) { world.destroy(&s); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* parent = world.createObject("Parent");
        const AudioClipRef clip = audio_test::constantClip(2.0, 0.5f, kRate);
        AudioSource* s = makeSource(
            "Speaker", clip,
            [](AudioSource& src) {
                src.volume = 0.5f;
                src.pitch = 1.5f;
                src.loop = true;
            },
            parent);
        // After the destroying cases the raw pointer may dangle, so survival is asked through the
        // handle.
        Handle<AudioSource> handle(s);
        s->PlayOneShot(second);
        frames();
        ASSERT_TRUE(s->isPlaying());
        // One voice for the main clip and one for the one-shot; both have to vanish below.
        ASSERT_EQ(engine().voices().size(), 2u);

        c.silence(*s);
        frames();
        EXPECT_EQ(engine().sourceCount(), 0u);
        EXPECT_TRUE(engine().voices().empty()) << "the device still gets voices of a source that is gone";

        if (c.restore) {
            ASSERT_TRUE(handle.get());
            {
                // The capture is confined to these two calls. Playing while disabled must make no
                // sound, and it must log the object's path so the caller can be found.
                LogCapture log;
                s->Play();
                s->PlayOneShot(second);
                EXPECT_FALSE(s->isSounding());
                EXPECT_TRUE(log.contains("Parent/Speaker")) << "playing a disabled source is not reported";
            }
            c.restore(*s);
            // Read again after the restore, because the engine held no sources in between and an
            // id fetched earlier need not be valid.
            const AudioSourceId id = s->sourceId();
            ASSERT_TRUE(engine().isValid(id));
            EXPECT_EQ(engine().clip(id), clip);
            EXPECT_FLOAT_EQ(engine().volume(id), 0.5f);
            EXPECT_FLOAT_EQ(engine().pitch(id), 1.5f);
            EXPECT_TRUE(engine().loop(id));
            EXPECT_TRUE(s->isPlaying()); // playOnAwake again
            // Only the main clip starts again; a one-shot cut off by the deactivation is not
            // resumed.
            EXPECT_EQ(s->oneShotCount(), 0u);
        } else {
            EXPECT_FALSE(handle.get());
        }
        // Destroying the parent takes a surviving child with it, so the next case starts with an
        // empty engine.
        world.destroy(parent);
        frames();
    }
}

TEST_F(AudioComponents, MainClipEndsAfterItsLengthOverPitchOnRealTime) {
    struct Case {
        const char* name;
        float pitch;
        float timeScale;
        int framesToEnd; // frames of kDt real time
    };
    // The frame count is the clip's 1 s divided by pitch and by kDt: 16 / 2 = 8 and 16 / 0.5 = 32.
    // A time scale of 0 leaves it at 16.
    const Case cases[] = {
        {"pitch 1 lasts the clip's length", 1.f, 1.f, 16},
        {"pitch 2 lasts half of it", 2.f, 1.f, 8},
        {"pitch 0.5 lasts twice as long", 0.5f, 1.f, 32},
        {"frozen game time does not hold audio", 1.f, 0.f, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.clock().setTimeScale(c.timeScale);
        AudioSource* s = makeSource(c.name, audio_test::constantClip(1.0, 0.5f, kRate),
                                    [&](AudioSource& src) { src.pitch = c.pitch; });
        // Stops one frame short of the end, so a clip that ends early fails here and one that ends
        // late fails after the next frame.
        frames(c.framesToEnd - 1);
        EXPECT_TRUE(s->isPlaying());
        // The position is in clip seconds, so it moves with pitch: at pitch 2, after 7 frames, it
        // is 7 / 16 * 2 = 0.875.
        EXPECT_FLOAT_EQ(s->time(), static_cast<float>((c.framesToEnd - 1) * kDt * c.pitch));
        frames();
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(s->time(), 0.f);
        world.destroy(&s->object());
        frames();
    }
}

// Follows two overlapping one-second one-shots on the frame count. The first starts at frame 0 and
// the second at 8, so they end at 16 and 24, while the main clip is started, replaced and started
// again in between.
TEST_F(AudioComponents, OneShotsAreNotCutByOneShotsNorByPlay) {
    const AudioClipRef main = audio_test::constantClip(4.0, 0.5f, kRate);
    AudioSource* s = makeSource("Gun", main, [](AudioSource& src) { src.playOnAwake = false; });

    // One-shots alone: the main clip does not play, so isPlaying says no.
    s->PlayOneShot(audio_test::constantClip(1.0, 0.5f, kRate));
    frames(8);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isSounding());

    s->PlayOneShot(audio_test::constantClip(1.0, 0.5f, kRate), 0.5f);
    s->Play();
    EXPECT_EQ(s->oneShotCount(), 2u);
    EXPECT_TRUE(s->isPlaying());
    frames();
    // The main clip and both one-shots, 9 frames in.
    EXPECT_EQ(engine().voices().size(), 3u);

    // A new clip stops the main clip, not the one-shots.
    s->setClip(audio_test::constantClip(2.0, 0.5f, kRate));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->oneShotCount(), 2u);
    s->Play();

    // 8 + 1 + 7 = 16 frames since the first one-shot began, and only 8 since the second.
    frames(7); // the first one-shot has run its second
    EXPECT_EQ(s->oneShotCount(), 1u);
    // The second one-shot has now had its 16 frames. The new 2 s main clip is at 15 of its 32, so
    // it still plays.
    frames(8);
    EXPECT_EQ(s->oneShotCount(), 0u);
    EXPECT_TRUE(s->isPlaying());

    // Stop is what ends everything.
    s->PlayOneShot(second);
    s->Stop();
    EXPECT_FALSE(s->isSounding());
    EXPECT_EQ(s->oneShotCount(), 0u);
}

TEST_F(AudioComponents, SoundsReachTheDeviceFromTheirFirstSampleAndStopInTheSameFrame) {
    AudioSource* s = makeSource("Door", second, [](AudioSource& src) { src.playOnAwake = false; });
    // Play and Stop are called from inside Update, as game code does, to see how they fall within
    // the frame that mixes them.
    auto* driver = world.createObject("Driver")->addComponent<SourceDriver>();
    driver->target = s;
    frames();

    driver->onUpdate = [](AudioSource& src) { src.Play(); };
    frames();
    ASSERT_EQ(engine().voices().size(), 1u);
    // A sound started during Update must not be moved on by that same frame before the device gets
    // it, or its attack would be lost.
    EXPECT_EQ(engine().voices()[0].startFrame, 0.0) << "the first frame of the sound is skipped";
    frames();
    ASSERT_EQ(engine().voices().size(), 1u);
    // One frame later the voice starts at 1 / 16 s * 1000 Hz = 62.5; the position is fractional,
    // so it must not be rounded.
    EXPECT_DOUBLE_EQ(engine().voices()[0].startFrame, kDt * kRate);

    // The voice list is built after Update, so a stop takes effect in the frame that asks for it.
    driver->onUpdate = [](AudioSource& src) { src.Stop(); };
    frames();
    EXPECT_TRUE(engine().voices().empty());
}

TEST_F(AudioComponents, SettingsReachTheEngine) {
    AudioSource* s = makeSource("Radio", second, [](AudioSource& src) { src.loop = true; });
    const AudioSourceId id = s->sourceId();

    // Setters push at once.
    s->setVolume(0.25f);
    s->setPitch(2.f);
    s->setMute(true);
    s->setLoop(false);
    // Read back without running a frame, which is what separates the setters from the direct
    // writes below.
    EXPECT_FLOAT_EQ(engine().volume(id), 0.25f);
    EXPECT_FLOAT_EQ(engine().pitch(id), 2.f);
    EXPECT_TRUE(engine().mute(id));
    EXPECT_FALSE(engine().loop(id));

    // Fields written directly (animation curves, scene overrides) arrive by the end of the frame.
    s->volume = 0.75f;
    s->mute = false;
    s->pitch = 1.f;
    frames();
    EXPECT_FLOAT_EQ(engine().volume(id), 0.75f);
    // With the listener at full volume and mute cleared, the gain equals the source's own volume.
    // A leftover mute would give 0.
    ASSERT_EQ(gains().size(), 1u);
    EXPECT_FLOAT_EQ(gains()[0], 0.75f);

    // A clip written directly is the one the next Play starts.
    const AudioClipRef other = audio_test::constantClip(3.0, 0.5f, kRate);
    s->clip = clipAsset(other);
    // No frame runs between the write and Play, so Play itself has to pick up the changed field.
    s->Play();
    EXPECT_EQ(engine().clip(id), other);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioComponents, NoEnabledListenerMutesEverythingWhileTimeGoesOn) {
    struct Case {
        const char* name;
        std::function<void()> silence;
        std::function<void()> restore;
    };
    // The last case creates a new camera and listener and stores them in the fixture, which shows
    // that a later listener takes over from a destroyed one.
    const Case cases[] = {
        {"listener disabled", [this] { ear->setEnabled(false); }, [this] { ear->setEnabled(true); }},
        {"listener's object deactivated", [this] { earObject->setActive(false); },
         [this] { earObject->setActive(true); }},
        {"listener destroyed", [this] { world.destroy(earObject); },
         [this] {
             earObject = world.createObject("Camera");
             ear = earObject->addComponent<AudioListener>();
         }},
    };
    // Ten seconds outlast the 18 frames that the three cases run together, so no voice ends by
    // itself.
    AudioSource* s = makeSource("Music", audio_test::constantClip(10.0, 0.5f, kRate), [](AudioSource& src) {
        src.volume = 0.5f;
        src.loop = true;
    });
    s->PlayOneShot(audio_test::constantClip(10.0, 0.5f, kRate), 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frames();
        // The main clip has the source's 0.5; the one-shot has that times its own 0.5, which is
        // 0.25.
        EXPECT_EQ(gains(), (std::vector<float>{0.5f, 0.25f}));
        const float before = s->time();
        c.silence();
        frames(4);
        // Both voices stay in the list with gain 0, unlike a pause, which empties the list. That
        // is how their time can go on.
        EXPECT_EQ(gains(), (std::vector<float>{0.f, 0.f})) << "something is still heard";
        EXPECT_FLOAT_EQ(s->time(), before + static_cast<float>(4 * kDt)) << "time stopped with the listener";
        c.restore();
        frames();
        EXPECT_EQ(gains(), (std::vector<float>{0.5f, 0.25f}));
    }
}

TEST_F(AudioComponents, ListenerVolumeAndPauseActOnEverything) {
    AudioSource* s = makeSource("Music", audio_test::constantClip(10.0, 0.5f, kRate),
                                [](AudioSource& src) { src.volume = 0.5f; });
    AudioListener::setVolume(0.5f);
    frames();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);
    // Source volume 0.5 times listener volume 0.5.
    EXPECT_EQ(gains(), (std::vector<float>{0.25f}));
    // The setter is static and names no world, so the volume is put back before the rest of the
    // test.
    AudioListener::setVolume(1.f);

    // The game's pause freezes sources where they are.
    const float at = s->time();
    AudioListener::setPaused(true);
    frames(4);
    // Pausing removes the voices from the list yet leaves the source playing at an unchanged
    // position.
    EXPECT_TRUE(engine().voices().empty());
    EXPECT_EQ(s->time(), at);
    EXPECT_TRUE(s->isPlaying()) << "a paused listener keeps the sources' playing state";

    // The app's pause silences the device at once, without waiting for a frame; resuming the
    // app does not lift the game's own pause.
    AudioListener::setPaused(false);
    frames();
    ASSERT_FALSE(engine().voices().empty());
    world.applicationPause(true);
    // No frame runs in between: an app in the background may not get another one.
    EXPECT_TRUE(engine().voices().empty());
    // The game pauses while the app is paused, so the two states overlap. Resuming the app clears
    // only its own, and the sound returns once both are off.
    AudioListener::setPaused(true);
    world.applicationPause(false);
    frames(2);
    EXPECT_TRUE(engine().voices().empty());
    AudioListener::setPaused(false);
    frames();
    EXPECT_EQ(engine().voices().size(), 1u);
}

TEST(AudioSystemTest, SilentUnlessTheAppAsksForTheDevice) {
    EXPECT_EQ(AudioSystem::defaultOutput(), AudioOutput::Silent);
    World world;
    EXPECT_FALSE(AudioSystem::of(world).engine().backend().producesSound());
    // Repeated lookups for one world must give the same system, since the helpers fetch it anew on
    // each call.
    EXPECT_EQ(&AudioSystem::of(world), &AudioSystem::of(world));
}

// Worlds reading the small content folder beside these tests.
class AudioContent : public AudioComponents {
protected:
    // The base constructor still adds the camera and listener, so templates and scenes are loaded
    // into a world that can hear them.
    AudioContent() : AudioComponents(WorldConfig{AUDIO_TEST_DATA, 1}) {}
};

TEST_F(AudioContent, ClipFieldsAndListsLoadThroughTheAssets) {
    SceneObject* coin = world.instantiate(TemplateRef("coin_pickup"));
    ASSERT_NE(coin, nullptr);
    auto* s = coin->getComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->clip);
    EXPECT_EQ(s->clip.path(), "audio/sfx/coin.wav");
    EXPECT_EQ(s->clip->name(), "coin");
    EXPECT_EQ(s->clip->frequency(), 4000);
    EXPECT_DOUBLE_EQ(s->clip->length(), 0.1);
    EXPECT_FLOAT_EQ(s->volume, 0.5f);

    // Read from the file, pushed at activation: it plays, at pitch 2 for half its length.
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(engine().pitch(s->sourceId()), 2.f);
    // The clip lasts 0.1 s and plays at pitch 2, so it ends after 0.05 s: it still plays at 0.04
    // and has stopped at 0.06.
    world.runFrame(0.04, 0.04);
    EXPECT_TRUE(s->isPlaying());
    world.runFrame(0.02, 0.02);
    EXPECT_FALSE(s->isPlaying());

    auto* list = coin->getComponentInChildren<AudioClipList>();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->clips.size(), 2u);
    // One load per path: every field shares the clip.
    EXPECT_EQ(list->clips[0].get(), s->clip.get());
    EXPECT_EQ(list->clips[1].get(), s->clip.get());
    s->PlayOneShot(list->clips[1]);
    EXPECT_EQ(s->oneShotCount(), 1u);
}

TEST_F(AudioContent, BadClipPathsNameTheFileObjectAndField) {
    // Holds the log while the scene fails to load; the checks below read lastErrors() instead of
    // these lines.
    LogCapture log;
    EXPECT_FALSE(world.scenes().loadSceneNow("bad_clips"));
    const auto& errors = world.scenes().lastErrors();
    // One row per broken field. The object is given by its path, as in Room/Speaker, and the
    // problem is a part of the message.
    struct Expected {
        const char* object;
        const char* field;
        const char* problem;
    };
    const Expected expected[] = {
        {"Room/Speaker", "clip", "audio/sfx/missing.wav"},
        {"NotSound", "clip", "not a WAV or Ogg Vorbis file"},
        {"Outside", "clip", "must stay inside the content folder"},
        {"Number", "clip", "expected an asset path"},
        {"Jingles", "clips", "audio/sfx/gone.wav"},
    };
    // The count must match exactly, so one bad field neither hides the others nor is reported
    // twice.
    EXPECT_EQ(errors.size(), std::size(expected));
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.object);
        // Rebuilds the location text that the loader writes, taking the component from the field
        // name: only AudioClipList has a field called clips.
        const std::string where = std::string("object '") + e.object + "', component '" +
                                  (std::string(e.field) == "clips" ? "AudioClipList" : "AudioSource") +
                                  "', field '" + e.field + "'";
        bool found = false;
        // One single line must begin with the scene file and hold both the location and the
        // problem; the parts may not be spread over several errors.
        for (const std::string& line : errors)
            if (line.find("scenes/bad_clips.json") == 0 && line.find(where) != std::string::npos &&
                line.find(e.problem) != std::string::npos)
                found = true;
        EXPECT_TRUE(found) << "no error naming " << where << " and '" << e.problem << "'";
    }
    // Nothing of the broken scene exists.
    EXPECT_EQ(world.find("Speaker"), nullptr);
    // Sources with bad clips must not have reached the engine before the load was given up.
    EXPECT_EQ(engine().sourceCount(), 0u);
}

} // namespace
