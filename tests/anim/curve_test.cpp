// Curves sampled at and between keys, clip time wrapping, and which events a step of play
// time passes.

#include "engine/anim/animation_clip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng::test {
namespace {

struct CurveCase {
    const char* what;
    Interpolation interpolation;
    std::vector<Keyframe> keys;
    bool autoTangents;
    float time, expected;
};

class CurveSampling : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveSampling, ReadsTheExpectedValue) {
    const CurveCase& c = GetParam();
    const AnimationCurve curve(c.keys, c.interpolation, c.autoTangents);
    EXPECT_NEAR(curve.sample(c.time), c.expected, 1e-4f) << c.what << " at t=" << c.time;
}

const std::vector<Keyframe> kPlateau = {{0, 0}, {1, 10}, {2, 10}, {3, 0}};
const std::vector<Keyframe> kJump = {{0, 0}, {1, 0}, {1, 5}, {2, 5}};
const std::vector<Keyframe> kRamp = {{0, 0}, {1, 10}};
const std::vector<Keyframe> kRampWithSlopes = {{0, 0, 0, 10}, {1, 10, 10, 0}};

INSTANTIATE_TEST_SUITE_P(
    Keys, CurveSampling,
    ::testing::Values(
        // linear: on keys, between them, and held outside them
        CurveCase{"linear before", Interpolation::Linear, kPlateau, false, -1.f, 0.f},
        CurveCase{"linear first key", Interpolation::Linear, kPlateau, false, 0.f, 0.f},
        CurveCase{"linear between rising", Interpolation::Linear, kPlateau, false, 0.25f, 2.5f},
        CurveCase{"linear key", Interpolation::Linear, kPlateau, false, 1.f, 10.f},
        CurveCase{"linear flat part", Interpolation::Linear, kPlateau, false, 1.5f, 10.f},
        CurveCase{"linear between falling", Interpolation::Linear, kPlateau, false, 2.75f, 2.5f},
        CurveCase{"linear last key", Interpolation::Linear, kPlateau, false, 3.f, 0.f},
        CurveCase{"linear after", Interpolation::Linear, kPlateau, false, 9.f, 0.f},
        // step: a key's value holds until the next key, which takes over exactly at its time
        CurveCase{"step between", Interpolation::Step, kPlateau, false, 0.99f, 0.f},
        CurveCase{"step on key", Interpolation::Step, kPlateau, false, 1.f, 10.f},
        CurveCase{"step before last", Interpolation::Step, kPlateau, false, 2.99f, 10.f},
        CurveCase{"step last key", Interpolation::Step, kPlateau, false, 3.f, 0.f},
        // two keys at one time: a jump, the later key wins at that time
        CurveCase{"jump before", Interpolation::Linear, kJump, false, 0.999f, 0.f},
        CurveCase{"jump at", Interpolation::Linear, kJump, false, 1.f, 5.f},
        // smooth with automatic tangents: flat ends ease in and out, symmetric around the middle
        CurveCase{"smooth auto middle", Interpolation::Smooth, kRamp, true, 0.5f, 5.f},
        CurveCase{"smooth auto quarter", Interpolation::Smooth, kRamp, true, 0.25f, 1.5625f},
        CurveCase{"smooth auto three quarters", Interpolation::Smooth, kRamp, true, 0.75f, 8.4375f},
        CurveCase{"smooth auto key", Interpolation::Smooth, kRamp, true, 1.f, 10.f},
        // smooth with tangents equal to the slope: the straight line
        CurveCase{"smooth tangents quarter", Interpolation::Smooth, kRampWithSlopes, false, 0.25f, 2.5f},
        CurveCase{"smooth tangents middle", Interpolation::Smooth, kRampWithSlopes, false, 0.5f, 5.f}));

TEST(ClipTime, LoopingWrapsAndOnceHoldsAtTheEnds) {
    const AnimationClip clip(Name("c"), 2.f, true, {}, {});
    struct Case {
        double play;
        bool looping;
        double expected;
    } cases[] = {{0.0, true, 0.0},  {0.5, true, 0.5},  {2.0, true, 0.0},  {2.5, true, 0.5},  {7.0, true, 1.0},
                 {-1.0, true, 0.0}, {0.5, false, 0.5}, {2.5, false, 2.0}, {-1.0, false, 0.0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(clip.clipTime(c.play, c.looping), c.expected)
            << c.play << (c.looping ? " loop" : " once");
}

// Events named after their times: at 0, 0.5 and the end (1).
AnimationClip eventClip(bool loop) {
    return AnimationClip(Name("e"), 1.f, loop, {},
                         {{1.f, Name("end"), {}}, {0.f, Name("start"), {}}, {0.5f, Name("half"), {}}});
}

struct EventCase {
    bool loop;
    double from, to;
    bool includeFrom;
    std::vector<std::string> expected;
};

class EventsPassed : public ::testing::TestWithParam<EventCase> {};

TEST_P(EventsPassed, FireOncePerPassInTimeOrder) {
    const EventCase& c = GetParam();
    const AnimationClip clip = eventClip(c.loop);
    std::vector<std::string> fired;
    forEachEventPassed(clip, c.loop, c.from, c.to, c.includeFrom, [&](const AnimationEvent& e) {
        fired.emplace_back(e.function.str());
        return true;
    });
    EXPECT_EQ(fired, c.expected) << (c.loop ? "loop " : "once ") << c.from << " -> " << c.to;
}

using S = std::vector<std::string>;
INSTANTIATE_TEST_SUITE_P(
    Steps, EventsPassed,
    ::testing::Values(
        // The first step includes its start, so an event at 0 fires; later steps do not.
        EventCase{false, 0.0, 0.25, true, S{"start"}}, EventCase{false, 0.0, 0.25, false, S{}},
        // Exactly on an event's time fires it once: in the step that reaches it, not the next.
        EventCase{false, 0.25, 0.5, false, S{"half"}}, EventCase{false, 0.5, 0.75, false, S{}},
        EventCase{false, 0.75, 1.0, false, S{"end"}},
        // One step over everything fires everything, in order.
        EventCase{false, 0.0, 1.0, true, S{"start", "half", "end"}},
        // A step that does not move fires nothing (speed 0), unless it is the first.
        EventCase{false, 0.5, 0.5, false, S{}}, EventCase{false, 0.0, 0.0, true, S{"start"}},
        // Looping: each pass fires again; the end and the next start coincide.
        EventCase{true, 0.75, 1.25, false, S{"end", "start"}},
        EventCase{true, 0.25, 2.25, false, S{"half", "end", "start", "half", "end", "start"}},
        EventCase{true, 1.25, 1.75, false, S{"half"}}, EventCase{true, 3.6, 3.9, false, S{}}));

TEST(EventsPassed, StopWhenTheCallbackSaysSo) {
    const AnimationClip clip = eventClip(true);
    int fired = 0;
    forEachEventPassed(clip, true, 0.0, 5.0, true, [&](const AnimationEvent&) { return ++fired < 2; });
    EXPECT_EQ(fired, 2);
}

} // namespace
} // namespace eng::test
