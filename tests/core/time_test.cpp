// The clock and the fixed step: how many FixedUpdates a frame gets, what time reads where,
// and how the time scale and real time differ.

#include "probes.h"

#include "engine/testing/scenario.h"

#include <gtest/gtest.h>

namespace coretest {
namespace {

using eng::test::Scenario;

TEST(FixedStep, NumberOfFixedUpdatesForFrameTimesAndTimeScales) {
    struct Case {
        const char* what;
        double dt;
        float timeScale;
        int frames;
        int expectedFixedUpdates; // over all frames after the first (the probe starts in frame 1)
    };
    const Case cases[] = {
        {"one step per frame", 0.02, 1.f, 11, 10},
        {"two and a half steps per frame", 0.05, 1.f, 11, 25},
        {"a step every other frame", 0.01, 1.f, 11, 5},
        {"60 fps for one second", 1.0 / 60.0, 1.f, 61, 50},
        {"a hitch is capped at a third of a second", 0.5, 1.f, 4, 50},
        {"half speed", 0.02, 0.5f, 11, 5},
        {"frozen", 1.0 / 60.0, 0.f, 61, 0},
        {"nearly frozen", 1.0 / 60.0, 1e-5f, 61, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s;
        s.setTimeScale(c.timeScale);
        UpdateProbe& p = s.createWith<UpdateProbe>("P");
        s.step(1, c.dt);
        const int before = p.fixedUpdates;
        s.step(c.frames - 1, c.dt);
        EXPECT_EQ(p.fixedUpdates - before, c.expectedFixedUpdates);
        EXPECT_EQ(p.updates, c.frames) << "Update runs once per frame whatever the time scale";
    }
}

// Reads the clock from inside the callbacks.
class ClockReader : public eng::Component {
public:
    void FixedUpdate() override {
        fixedDeltas.push_back(eng::clock().deltaTime());
        fixedTimes.push_back(eng::clock().time());
        order.push_back('F');
    }
    void Update() override {
        updateDelta = eng::clock().deltaTime();
        order.push_back('U');
    }
    std::vector<float> fixedDeltas;
    std::vector<double> fixedTimes;
    float updateDelta = 0.f;
    std::string order;
    ENG_COMPONENT(ClockReader, eng::Component)
};

TEST(FixedStep, FixedUpdateRunsBeforeUpdateAndReadsTheFixedStep) {
    Scenario s;
    ClockReader& r = s.createWith<ClockReader>("R");
    s.step(1, 0.05); // Start only: not yet started for this frame's fixed steps
    r.order.clear();
    r.fixedTimes.clear();
    r.fixedDeltas.clear();
    s.step(1, 0.05);
    EXPECT_EQ(r.order, "FFFU") << "0.05 s + 0.01 s carried over = three steps of 0.02 s, then Update";
    for (float d : r.fixedDeltas)
        EXPECT_FLOAT_EQ(d, 0.02f);
    EXPECT_FLOAT_EQ(r.updateDelta, 0.05f);
    ASSERT_EQ(r.fixedTimes.size(), 3u);
    EXPECT_NEAR(r.fixedTimes[1] - r.fixedTimes[0], 0.02, 1e-6);
    EXPECT_NEAR(r.fixedTimes.back(), 0.10, 1e-6) << "fixed time counts whole steps";
}

TEST(Clock, GameTimeScalesRealTimeDoesNot) {
    Scenario s;
    s.step(60);
    EXPECT_NEAR(s.clock().time(), 1.0, 1e-4);
    EXPECT_NEAR(s.clock().realtimeSinceStartup(), 1.0, 1e-9);

    s.setTimeScale(0.f);
    s.step(60);
    EXPECT_NEAR(s.clock().time(), 1.0, 1e-4) << "frozen game time";
    EXPECT_NEAR(s.clock().unscaledTime(), 2.0, 1e-4);
    EXPECT_NEAR(s.clock().realtimeSinceStartup(), 2.0, 1e-9);
    EXPECT_EQ(s.clock().deltaTime(), 0.f);

    s.setTimeScale(2.f);
    s.step(30);
    EXPECT_NEAR(s.clock().time(), 2.0, 1e-4);

    // Real time alone: frames of frame time 0, or time added between frames.
    s.stepReal(10, 0.1);
    s.advanceRealTime(5.0);
    EXPECT_NEAR(s.clock().time(), 2.0, 1e-4);
    EXPECT_NEAR(s.clock().realtimeSinceStartup(), 2.5 + 1.0 + 5.0, 1e-9);

    s.setTimeScale(-1.f);
    EXPECT_EQ(s.clock().timeScale(), 0.f) << "a negative scale is clamped to frozen";
}

} // namespace
} // namespace coretest
