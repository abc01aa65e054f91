// Playback state of sources and the listener, on the silent backend: every case is a short
// script of calls and time steps with the state expected along the way.
#include "engine/audio/audio_engine.h"

#include "audio_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using eng::AudioEngine;
using eng::AudioOutput;
using eng::AudioSourceId;

// The vocabulary of the scripts. Advance is the only op that calls update(), so time stands still
// between the other steps. A new op needs a case in the switch of FollowsTheScript and, to be
// usable in the table, a builder like those below.
enum class Op {
    Play,
    Stop,
    Pause,
    Unpause,
    OneShot,  // value: length of the one-shot clip in seconds
    SetClip,  // value: length of the new main clip in seconds
    SetPitch, // value: pitch
    SetLoop,  // value: 0 or 1
    SetTime,  // value: seconds
    ListenerPause,
    ListenerUnpause,
    ListenerDisable,
    Advance, // value: seconds of real time
    Expect,
};

// What an Expect step compares. The playing flag is checked each time; an empty optional means the
// script makes no claim about that value.
struct Expectation {
    // True while the main clip or a one-shot is running. Pausing the source clears it, but pausing
    // the listener does not: the source still counts as playing while its time is frozen.
    bool playing;                     // isPlaying
    // Reads 0 once the main clip has ended or been stopped, even if one-shots are still sounding
    // on the source.
    std::optional<double> time;       // time of the main clip
    // Tells the main clip apart from one-shots, which keep isPlaying true on their own.
    std::optional<bool> clipPlaying;  // isClipPlaying
    // Includes one-shots held by a pause, so the count can be 1 while playing is false.
    std::optional<uint32_t> oneShots; // oneShotCount
};

// One line of a script. The op decides which other member is read: value for the ops that note a
// unit or range, expect for Expect alone. The defaults let builders name just what they need.
struct Step {
    Op op;
    double value = 0.0;
    Expectation expect{};
};

Step play() {
    return {Op::Play};
}
Step stop() {
    return {Op::Stop};
}
Step pause() {
    return {Op::Pause};
}
Step unpause() {
    return {Op::Unpause};
}
// Only the length is stored. The runner creates the clip when it reaches the step, so each
// one-shot gets a clip object of its own.
Step oneShot(double seconds) {
    return {Op::OneShot, seconds};
}
Step setClip(double seconds) {
    return {Op::SetClip, seconds};
}
Step setPitch(double pitch) {
    return {Op::SetPitch, pitch};
}
// The flag travels as 1.0 or 0.0 because Step has a single numeric payload; the runner turns any
// nonzero value back into true.
Step setLoop(bool loop) {
    return {Op::SetLoop, loop ? 1.0 : 0.0};
}
Step setTime(double seconds) {
    return {Op::SetTime, seconds};
}
// Meant for the three Listener ops, which carry no value. Nothing checks the argument, so another
// op passed here would run with value 0.
Step listener(Op op) {
    return {op};
}
Step advance(double seconds) {
    return {Op::Advance, seconds};
}
// Arguments are positional, so pass {} to skip one: expect(false, {}, {}, 0u) checks the playing
// flag and the one-shot count but neither the time nor the main clip.
Step expect(bool playing, std::optional<double> time = {}, std::optional<bool> clipPlaying = {},
            std::optional<uint32_t> oneShots = {}) {
    return {Op::Expect, 0.0, Expectation{playing, time, clipPlaying, oneShots}};
}

// A source's starting setup and the script run on it. The name also becomes the gtest name, so
// names must still differ after punctuation and spaces are replaced by underscores.
struct Case {
    const char* name;
    double clipSeconds; // main clip; 0 = none
    float pitch;
    bool loop;
    std::vector<Step> steps;
};

// Steps that land exactly on a clip's end use fractions a float holds exactly: 0.5 + 0.5 reaches
// 1.0 with no rounding. Other scripts overshoot on purpose: at pitch 2, 0.9 plus 0.06 * 2 gives
// 1.02, clearly past a 1 s clip. Keep to this when adding cases, or the end may fall one step
// late. The table is a function-local static, so it is built on first use, when the suite below is
// instantiated.
const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"plays for its length, then stops and rewinds",
         1.0,
         1.0f,
         false,
         {play(), expect(true, 0.0), advance(0.5), expect(true, 0.5), advance(0.5), expect(false, 0.0)}},
        {"pitch 2 ends after half the length",
         1.0,
         2.0f,
         false,
         {play(), advance(0.25), expect(true, 0.5), advance(0.25), expect(false, 0.0)}},
        {"pitch 0.5 lasts twice the length",
         1.0,
         0.5f,
         false,
         {play(), advance(1.5), expect(true, 0.75), advance(0.5), expect(false)}},
        {"pitch changed mid-way applies from then on",
         1.0,
         1.0f,
         false,
         {play(), advance(0.5), setPitch(2.0), advance(0.2), expect(true, 0.9), advance(0.06),
          expect(false)}},
        {"pitch 0 holds the clip where it is", 1.0, 0.0f, false, {play(), advance(10.0), expect(true, 0.0)}},
        {"looping wraps around and keeps playing",
         1.0,
         1.0f,
         true,
         {play(), advance(2.25), expect(true, 0.25), advance(10.0), expect(true, 0.25)}},
        {"looping at pitch 2 wraps twice as often",
         1.0,
         2.0f,
         true,
         {play(), advance(1.125), expect(true, 0.25)}},
        {"loop switched off finishes the current pass",
         1.0,
         1.0f,
         true,
         {play(), advance(1.5), setLoop(false), advance(0.4), expect(true, 0.9), advance(0.2),
          expect(false)}},
        {"pause holds the position, unpause continues",
         1.0,
         1.0f,
         false,
         {play(), advance(0.3), pause(), expect(false, 0.3), advance(5.0), expect(false, 0.3), unpause(),
          advance(0.3), expect(true, 0.6), advance(0.5), expect(false)}},
        {"play while paused starts again from the beginning",
         1.0,
         1.0f,
         false,
         {play(), advance(0.6), pause(), play(), expect(true, 0.0), advance(0.9), expect(true, 0.9)}},
        {"play while playing restarts",
         1.0,
         1.0f,
         false,
         {play(), advance(0.6), play(), expect(true, 0.0), advance(0.6), expect(true, 0.6)}},
        {"stop ends and rewinds; time stays 0",
         1.0,
         1.0f,
         false,
         {play(), advance(0.4), stop(), expect(false, 0.0), advance(1.0), expect(false, 0.0)}},
        {"pause of a stopped source changes nothing",
         1.0,
         1.0f,
         false,
         {pause(), expect(false), unpause(), expect(false), play(), advance(0.2), expect(true, 0.2)}},
        {"setTime seeks within the clip",
         1.0,
         1.0f,
         false,
         {play(), setTime(0.8), advance(0.1), expect(true, 0.9), advance(0.2), expect(false)}},
        {"setTime past the end is clamped and the clip ends at the next step",
         1.0,
         1.0f,
         false,
         {play(), setTime(5.0), expect(true, 1.0), advance(0.01), expect(false)}},
        {"setTime on a stopped source is ignored",
         1.0,
         1.0f,
         false,
         {setTime(0.5), expect(false, 0.0), play(), expect(true, 0.0)}},
        {"play without a clip does nothing", 0.0, 1.0f, false, {play(), advance(0.1), expect(false, 0.0)}},
        {"changing the clip stops the main clip",
         1.0,
         1.0f,
         false,
         {play(), advance(0.5), setClip(2.0), expect(false, 0.0), play(), advance(1.5), expect(true, 1.5)}},
        {"listener pause freezes sources, which continue afterwards",
         1.0,
         1.0f,
         false,
         {play(), advance(0.2), listener(Op::ListenerPause), advance(5.0), expect(true, 0.2),
          listener(Op::ListenerUnpause), advance(0.7), expect(true, 0.9), advance(0.2), expect(false)}},
        {"a disabled listener hears nothing but time goes on",
         1.0,
         1.0f,
         false,
         {play(), listener(Op::ListenerDisable), advance(0.5), expect(true, 0.5), advance(0.6),
          expect(false)}},

        // One-shots.
        {"a one-shot plays for its length",
         0.0,
         1.0f,
         false,
         {oneShot(1.0), expect(true, 0.0, false, 1u), advance(0.9), expect(true), advance(0.2),
          expect(false, {}, {}, 0u)}},
        {"a one-shot is not cut by another one-shot",
         0.0,
         1.0f,
         false,
         {oneShot(1.0), advance(0.3), oneShot(1.0), expect(true, {}, {}, 2u), advance(0.8),
          expect(true, {}, {}, 1u), advance(0.3), expect(false, {}, {}, 0u)}},
        {"a one-shot is not cut by play() nor by the main clip ending",
         0.5,
         1.0f,
         false,
         {oneShot(1.0), play(), expect(true, 0.0, true, 1u), advance(0.6), expect(true, 0.0, false, 1u),
          advance(0.5), expect(false, {}, {}, 0u)}},
        {"play() does not start one-shots over",
         1.0,
         1.0f,
         false,
         {oneShot(0.5), advance(0.3), play(), advance(0.25), expect(true, 0.25, true, 0u)}},
        {"one-shots follow the source's pitch",
         0.0,
         2.0f,
         false,
         {oneShot(1.0), advance(0.45), expect(true, {}, {}, 1u), advance(0.1), expect(false, {}, {}, 0u)}},
        {"one-shots never loop", 0.0, 1.0f, true, {oneShot(0.5), advance(0.6), expect(false, {}, {}, 0u)}},
        {"stop ends the one-shots too",
         1.0,
         1.0f,
         false,
         {play(), oneShot(1.0), oneShot(1.0), stop(), expect(false, 0.0, false, 0u)}},
        {"pause holds one-shots; a new one plays at once",
         0.0,
         1.0f,
         false,
         {oneShot(1.0), advance(0.5), pause(), advance(5.0), expect(false, {}, {}, 1u), oneShot(0.2),
          expect(true, {}, {}, 2u), advance(0.3), expect(false, {}, {}, 1u), unpause(), advance(0.4),
          expect(true, {}, {}, 1u), advance(0.2), expect(false, {}, {}, 0u)}},
        {"listener pause freezes one-shots",
         0.0,
         1.0f,
         false,
         {oneShot(1.0), listener(Op::ListenerPause), advance(3.0), expect(true, {}, {}, 1u),
          listener(Op::ListenerUnpause), advance(1.1), expect(false, {}, {}, 0u)}},
    };
    return table;
}

// gtest finds this overload by argument-dependent lookup and prints the case name in its messages
// instead of a dump of the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class SourceScript : public ::testing::TestWithParam<Case> {};

// Each case gets its own engine and one source, so no state carries over between scripts. Steps
// run strictly in order, and a failed expectation does not stop the rest of the script.
TEST_P(SourceScript, FollowsTheScript) {
    const Case& c = GetParam();
    // No device is involved, so the time seen by the script comes from its Advance steps alone and
    // the results do not depend on the machine.
    AudioEngine engine(AudioOutput::Silent);
    const AudioSourceId source = engine.createSource(7);
    // With 0 the source is left without any clip, which is different from giving it a clip of zero
    // frames. The one-shot cases rely on this to have no main clip in the way.
    if (c.clipSeconds > 0) engine.setClip(source, audio_test::sineClip(c.clipSeconds));
    engine.setPitch(source, c.pitch);
    engine.setLoop(source, c.loop);

    // Table entries have no source line of their own in a failure message, so the step number
    // locates them. It counts from 1 and includes Expect steps: in the first case, step 4 is the
    // check for time 0.5.
    int stepNo = 0;
    for (const Step& step : c.steps) {
        ++stepNo;
        SCOPED_TRACE("step " + std::to_string(stepNo));
        // There is no default branch, which lets the compiler warn when an Op has no case here.
        switch (step.op) {
        case Op::Play:
            engine.play(source);
            break;
        case Op::Stop:
            engine.stop(source);
            break;
        case Op::Pause:
            engine.pause(source);
            break;
        case Op::Unpause:
            engine.unpause(source);
            break;
        case Op::OneShot:
            // Acceptance is checked as well, so a script fails at this step if the engine refuses
            // the one-shot. A paused source must accept one too.
            EXPECT_TRUE(engine.playOneShot(source, audio_test::sineClip(step.value)));
            break;
        case Op::SetClip:
            engine.setClip(source, audio_test::sineClip(step.value));
            break;
        case Op::SetPitch:
            engine.setPitch(source, static_cast<float>(step.value));
            break;
        case Op::SetLoop:
            engine.setLoop(source, step.value != 0.0);
            break;
        case Op::SetTime:
            // The value is passed on unchanged, because limiting it is the engine's job: the
            // script that seeks to 5.0 in a 1 s clip expects to read back 1.0.
            engine.setTime(source, step.value);
            break;
        case Op::ListenerPause:
            engine.setListenerPaused(true);
            break;
        case Op::ListenerUnpause:
            engine.setListenerPaused(false);
            break;
        case Op::ListenerDisable:
            engine.setListenerEnabled(false);
            break;
        case Op::Advance:
            // The step is narrowed to float here, so 0.3 arrives as about 0.300000012. That is why
            // times are compared with a tolerance and not for equality.
            engine.update(static_cast<float>(step.value));
            break;
        case Op::Expect: {
            const Expectation& e = step.expect;
            EXPECT_EQ(engine.isPlaying(source), e.playing);
            // Tests whether a time was given, not whether it is nonzero. An expected 0.0 is
            // therefore still compared.
            if (e.time) {
                EXPECT_NEAR(engine.time(source), *e.time, 1e-6);
            }
            // Again this asks for presence: an expected false is a real check, and the value
            // itself is read through the dereference below.
            if (e.clipPlaying) {
                EXPECT_EQ(engine.isClipPlaying(source), *e.clipPlaying);
            }
            if (e.oneShots) {
                EXPECT_EQ(engine.oneShotCount(source), *e.oneShots);
            }
            break;
        }
        }
    }
}

// Test names may hold only letters, digits and underscores, so other characters are replaced:
// "pitch 0.5 lasts twice the length" becomes pitch_0_5_lasts_twice_the_length. The cast to
// unsigned char is needed because isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Audio, SourceScript, ::testing::ValuesIn(cases()), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// What the listener and the source settings do to the gain each voice is mixed with.
struct GainCase {
    // Used as the gtest name without any conversion, so it may contain only letters, digits and
    // underscores and must be unique in the list.
    const char* name;
    float volume;
    bool mute;
    float listenerVolume;
    bool listenerEnabled;
    float oneShotScale; // < 0: main clip instead of a one-shot
    // The product of the source volume (at most 1), the listener volume and, for a one-shot, its
    // scale; mute or a disabled listener makes it 0. For example, volume 0.5 with one-shot scale
    // 0.4 gives 0.2, and volume 0.5 with listener volume 0.5 gives 0.25.
    float expectedGain;
};

void PrintTo(const GainCase& c, std::ostream* os) {
    *os << c.name;
}

class VoiceGain : public ::testing::TestWithParam<GainCase> {};

// Each case starts exactly one voice, either the main clip or a one-shot, so the first entry of
// the voice list is the one under test.
TEST_P(VoiceGain, FoldsSettingsIntoTheVoice) {
    const GainCase& c = GetParam();
    AudioEngine engine(AudioOutput::Silent);
    const AudioSourceId source = engine.createSource();
    engine.setVolume(source, c.volume);
    engine.setMute(source, c.mute);
    engine.setListenerVolume(c.listenerVolume);
    engine.setListenerEnabled(c.listenerEnabled);
    // The sign is the switch between the two kinds of voice. A scale of 0 would still take the
    // one-shot branch.
    if (c.oneShotScale < 0) {
        engine.setClip(source, audio_test::sineClip(1.0));
        engine.play(source);
    } else {
        engine.playOneShot(source, audio_test::sineClip(1.0), c.oneShotScale);
    }
    engine.update(0.1f);

    // Silence never stops the state: the source plays on and keeps its volume setting.
    EXPECT_TRUE(engine.isPlaying(source));
    // Reads back the setting, not the effective gain: 0.8 stays 0.8 while muted, whereas 3.0 comes
    // back as 1.0 because the volume is limited when stored or read.
    EXPECT_FLOAT_EQ(engine.volume(source), std::min(c.volume, 1.0f));
    // A voice with gain 0 must still be listed, so the muted and disabled cases expect one entry
    // too. The assertion also guards the index below.
    ASSERT_EQ(engine.voices().size(), 1u);
    EXPECT_FLOAT_EQ(engine.voices()[0].gain, c.expectedGain);
}

INSTANTIATE_TEST_SUITE_P(
    Audio, VoiceGain,
    ::testing::Values(GainCase{"full", 1.0f, false, 1.0f, true, -1.0f, 1.0f},
                      GainCase{"volume0", 0.0f, false, 1.0f, true, -1.0f, 0.0f},
                      GainCase{"muted_keeps_volume", 0.8f, true, 1.0f, true, -1.0f, 0.0f},
                      GainCase{"listener_volume_scales", 0.5f, false, 0.5f, true, -1.0f, 0.25f},
                      GainCase{"listener_disabled", 1.0f, false, 1.0f, false, -1.0f, 0.0f},
                      GainCase{"one_shot_scale", 0.5f, false, 1.0f, true, 0.4f, 0.2f},
                      GainCase{"muted_one_shot", 0.5f, true, 1.0f, true, 0.4f, 0.0f},
                      GainCase{"volume_clamped_above_1", 3.0f, false, 1.0f, true, -1.0f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioEngine, MuteAndVolumeZeroDifferOnlyInWhatIsRemembered) {
    AudioEngine engine(AudioOutput::Silent);
    const AudioSourceId muted = engine.createSource();
    const AudioSourceId zero = engine.createSource();
    // Both sources start out identical, same clip length and same volume, so any later difference
    // comes from how they were silenced.
    for (AudioSourceId s : {muted, zero}) {
        engine.setClip(s, audio_test::sineClip(1.0));
        engine.setVolume(s, 0.7f);
        engine.play(s);
    }
    engine.setMute(muted, true);
    engine.setVolume(zero, 0.0f);
    engine.update(0.25f);
    // Exact comparison is intended: silence has to be a gain of precisely 0, not merely a small
    // one.
    for (const auto& v : engine.voices())
        EXPECT_EQ(v.gain, 0.0f);

    engine.setMute(muted, false);
    engine.update(0.25f);
    // The indices below rely on the voices coming in the order the sources were created: muted
    // first, zero second.
    ASSERT_EQ(engine.voices().size(), 2u);
    EXPECT_FLOAT_EQ(engine.voices()[0].gain, 0.7f); // unmuting brings the old volume back
    EXPECT_EQ(engine.voices()[1].gain, 0.0f);       // volume 0 stays 0
    EXPECT_NEAR(engine.time(muted), 0.5, 1e-6);     // both kept time while silent
    EXPECT_NEAR(engine.time(zero), 0.5, 1e-6);
}

// A paused listener empties the voice list, unlike mute or a disabled listener, which keep voices
// at gain 0 and let their time run.
TEST(AudioEngine, ListenerPauseHandsNoVoicesToTheBackend) {
    AudioEngine engine(AudioOutput::Silent);
    const AudioSourceId s = engine.createSource();
    engine.setClip(s, audio_test::sineClip(1.0));
    engine.play(s);
    engine.playOneShot(s, audio_test::sineClip(1.0));
    engine.update(0.1f);
    // One source contributes two voices here, its main clip and its one-shot.
    EXPECT_EQ(engine.voices().size(), 2u);
    engine.setListenerPaused(true);
    engine.update(0.1f);
    EXPECT_TRUE(engine.voices().empty());
    engine.setListenerPaused(false);
    // A step of zero length brings the voices back without moving them, so the position read below
    // is the frozen one.
    engine.update(0.0f);
    ASSERT_EQ(engine.voices().size(), 2u);
    // Positions are in clip frames. The test clip has 1000 frames per second, so 0.1 s is frame
    // 100; had the paused step counted, it would be 200.
    EXPECT_NEAR(engine.voices()[0].startFrame, 0.1 * 1000, 1e-3); // resumes where it was frozen
}

// Small limits let a test fill the pools with a few calls. The one-shot limit is for the whole
// engine, not per source. Other settings keep their defaults.
eng::AudioEngineConfig limits(uint32_t sources, uint32_t oneShots) {
    eng::AudioEngineConfig config;
    config.maxSources = sources;
    config.maxOneShots = oneShots;
    return config;
}

// With two source slots and four one-shot voices, the test destroys a source that holds two
// voices, then checks that its slot and voices can be used again while the old handle reaches
// nothing.
TEST(AudioEngine, StaleHandlesAreHarmlessAndSlotsAreRecycledWithNewGenerations) {
    AudioEngine engine(AudioOutput::Silent, limits(2, 4));
    const AudioSourceId first = engine.createSource(11);
    EXPECT_EQ(engine.userId(first), 11u);
    engine.playOneShot(first, audio_test::sineClip(1.0));
    engine.playOneShot(first, audio_test::sineClip(1.0));
    engine.destroySource(first);
    EXPECT_FALSE(engine.isValid(first));

    const AudioSourceId second = engine.createSource(22);
    EXPECT_EQ(second.index, first.index); // same slot...
    EXPECT_NE(second, first);             // ...new generation
    engine.setVolume(first, 0.1f);        // through the stale handle: ignored
    engine.play(first);
    // A second destroy through the old handle must not free the slot, which now belongs to the new
    // source.
    engine.destroySource(first);
    EXPECT_TRUE(engine.isValid(second));
    // A volume of 1 shows two things: the 0.1 sent through the stale handle did not land, and the
    // reused slot started from the default.
    EXPECT_FLOAT_EQ(engine.volume(second), 1.0f);
    EXPECT_EQ(engine.userId(second), 22u);
    EXPECT_FALSE(engine.isPlaying(first));
    EXPECT_EQ(engine.oneShotCount(second), 0u); // the destroyed source's one-shots went with it

    // All four one-shot voices are free again.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(engine.playOneShot(second, audio_test::sineClip(1.0)));

    // The returned handle converts to bool, true for a created source. This call takes the last
    // free slot, so the next one must fail.
    EXPECT_TRUE(engine.createSource());
    EXPECT_FALSE(engine.createSource()); // both slots taken
    EXPECT_FALSE(engine.isValid(AudioSourceId{}));
}

// With two voices, the one-shots start at 0 and 0.5 s and a third is refused. After another 0.6 s
// the first has passed its 1 s length while the second is at 0.6 s, so exactly one voice is free.
TEST(AudioEngine, FullOneShotPoolDropsTheNewOneAndCutsNone) {
    AudioEngine engine(AudioOutput::Silent, limits(4, 2));
    const AudioSourceId s = engine.createSource();
    EXPECT_TRUE(engine.playOneShot(s, audio_test::sineClip(1.0)));
    engine.update(0.5f);
    EXPECT_TRUE(engine.playOneShot(s, audio_test::sineClip(1.0)));
    EXPECT_FALSE(engine.playOneShot(s, audio_test::sineClip(1.0)));
    // A refused one-shot is counted as well as reported by the return value, and the two already
    // running are left alone.
    EXPECT_EQ(engine.droppedOneShots(), 1u);
    EXPECT_EQ(engine.oneShotCount(s), 2u);
    engine.update(0.6f); // the first ends, freeing a voice
    EXPECT_TRUE(engine.playOneShot(s, audio_test::sineClip(1.0)));
    EXPECT_FALSE(engine.playOneShot(s, nullptr)); // a missing clip plays nothing
}

// The three steps cover a negative, an undefined and an endless time. Applying the infinite one
// would end the clip and a NaN would spoil its position, so both the playing flag and an exact
// time of 0 are checked.
TEST(AudioEngine, BadTimeStepsDoNotMoveTime) {
    AudioEngine engine(AudioOutput::Silent);
    const AudioSourceId s = engine.createSource();
    engine.setClip(s, audio_test::sineClip(1.0));
    engine.play(s);
    engine.update(-1.0f);
    engine.update(std::numeric_limits<float>::quiet_NaN());
    engine.update(std::numeric_limits<float>::infinity());
    EXPECT_TRUE(engine.isPlaying(s));
    EXPECT_EQ(engine.time(s), 0.0);
}

} // namespace
