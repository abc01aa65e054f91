// Delayed and repeating calls of operations by name: when they fire, cancelling by name,
// frozen time, and their end with their component.

#include "probes.h"

#include "engine/testing/scenario.h"

#include <gtest/gtest.h>

namespace coretest {
namespace {

using eng::test::Scenario;

// Counts its own calls for the tests. The names listed in ENG_OPS are the ones that invoke can
// find by string.
class Alarm : public eng::Component {
public:
    void Ring() { ringTimes.push_back(eng::clock().time()); }
    void Buzz() {
        ++buzzes;
        ++allBuzzes;
    }
    void Chain() {
        ++chains;
        invoke("Chain", 0.1f); // a call that schedules the next one
    }
    std::vector<double> ringTimes;
    int buzzes = 0, chains = 0;
    // Static, so it can still be read once the component, and its own buzzes with it, is gone.
    static inline int allBuzzes = 0;
    ENG_COMPONENT(Alarm, eng::Component, ENG_OPS(Ring, Buzz, Chain))
};

TEST(Invoke, DelayedAndRepeatingCallsFireOnGameTime) {
    Scenario s;
    Alarm& a = s.createWith<Alarm>("Alarm");
    a.invoke("Ring", 0.25f);
    s.step(60, 0.02); // 1.2 s
    // Frames end at 0.24 and 0.26 s, so a call due at 0.25 s fires at 0.26.
    ASSERT_EQ(a.ringTimes.size(), 1u);
    EXPECT_NEAR(a.ringTimes[0], 0.26, 1e-4) << "fires in the first frame at or after its time";

    a.ringTimes.clear();
    a.invokeRepeating("Ring", 0.25f, 0.1f); // from 1.2 s: 1.45, 1.55, ... 2.15
    EXPECT_TRUE(a.isInvoking("Ring"));
    s.step(50, 0.02); // to 2.2 s
    EXPECT_EQ(a.ringTimes.size(), 8u);
    // Calls fire only on frames 0.02 s apart, so a gap may be off by one frame. The delay is not
    // added again to each interval.
    for (size_t i = 1; i < a.ringTimes.size(); ++i)
        EXPECT_NEAR(a.ringTimes[i] - a.ringTimes[i - 1], 0.1, 0.021);

    a.invoke("Chain", 0.f);
    s.step(10, 0.05);
    // Ten frames of 0.05 s with 0.1 s between calls allow five. Four is the floor if each wait
    // takes three frames: 1, 4, 7 and 10.
    EXPECT_GE(a.chains, 4) << "a call may schedule its own next call";
}

TEST(Invoke, CancelByNameOrAll) {
    Scenario s;
    Alarm& a = s.createWith<Alarm>("Alarm");
    a.invokeRepeating("Ring", 0.f, 0.1f);
    a.invokeRepeating("Buzz", 0.f, 0.1f);
    a.invoke("Buzz", 0.5f);
    // Only 0.15 s pass, so the single Buzz due at 0.5 s is still waiting when the name is
    // cancelled.
    s.step(3, 0.05);
    a.cancelInvoke("Buzz"); // both Buzz calls
    EXPECT_FALSE(a.isInvoking("Buzz"));
    EXPECT_TRUE(a.isInvoking("Ring"));
    const int buzzes = a.buzzes;
    const size_t rings = a.ringTimes.size();
    // A full second, well past 0.5 s, so a single call that escaped the cancel would show up.
    s.step(20, 0.05);
    EXPECT_EQ(a.buzzes, buzzes);
    EXPECT_GT(a.ringTimes.size(), rings);

    a.cancelInvoke();
    EXPECT_FALSE(a.isInvoking("Ring"));
    const size_t after = a.ringTimes.size();
    s.step(20, 0.05);
    EXPECT_EQ(a.ringTimes.size(), after);
}

TEST(Invoke, NothingFiresAtTimeScaleZeroEvenWhenDue) {
    Scenario s;
    Alarm& a = s.createWith<Alarm>("Alarm");
    a.invoke("Ring", 0.f);
    a.invokeRepeating("Buzz", 0.1f, 0.1f);
    s.setTimeScale(0.f);
    s.step(120);
    EXPECT_TRUE(a.ringTimes.empty());
    EXPECT_EQ(a.buzzes, 0);
    s.setTimeScale(1.f);
    // The overdue Ring fires once in the first running frame; the frozen frames did not pile up
    // calls.
    s.step();
    EXPECT_EQ(a.ringTimes.size(), 1u);
    s.step(6); // 0.117 s of game time in all
    EXPECT_EQ(a.buzzes, 1);
}

TEST(Invoke, CallsEndWithTheirComponentAndUnknownNamesAreReported) {
    Scenario s;
    Alarm& a = s.createWith<Alarm>("Alarm");
    a.invokeRepeating("Buzz", 0.f, 0.02f);
    s.step(2);
    eng::destroy(&a);
    // The destroy waits for the end of the next frame, where one more Buzz is due. The interval of
    // 0.02 s is longer than a frame, so it can only be one.
    const int before = Alarm::allBuzzes;
    s.step(10); // the component is gone; its calls must not run on freed memory
    EXPECT_EQ(Alarm::allBuzzes, before + 1) << "the call of the destroying frame still runs";
    EXPECT_TRUE(s.object("Alarm").components().empty());

    // The object has another name, so "Alarm" in the message must come from the component type.
    Alarm& b = s.createWith<Alarm>("Other");
    // The error comes at this call and not a second later, as no step follows before the log is
    // read.
    b.invoke("Explode", 1.f);
    EXPECT_EQ(s.log().countContaining({"Alarm", "Explode"}, eng::LogLevel::Error), 1u) << s.log().dump();
    EXPECT_FALSE(b.isInvoking("Explode"));
}

} // namespace
} // namespace coretest
