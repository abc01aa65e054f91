// Timed sequences: which waits move on under which clock, nesting, and what stops them.

#include "probes.h"

#include "engine/testing/scenario.h"

#include <gtest/gtest.h>

#include <memory>

namespace coretest {
namespace {

using eng::test::Scenario;

// Counts the coroutine frames freed, finished or not.
struct FrameGuard {
    // Shared with the test, so the count outlives the coroutine frame. The guard is a local of the
    // coroutine: it is destroyed when the body ends or when a suspended frame is destroyed, and
    // both add one. A null pointer counts nothing.
    std::shared_ptr<int> freed;
    ~FrameGuard() {
        if (freed) ++*freed;
    }
};

enum class WaitKind { Game, Real };

// Leaves the number of the frame in which the wait ended in *doneFrame. The target keeps its old
// value while the wait lasts, so a caller starting from 0 can read 0 as "not finished". The
// pointer must stay valid as long as the sequence may run.
eng::Sequence waitOnce(WaitKind kind, float seconds, uint64_t* doneFrame) {
    if (kind == WaitKind::Game)
        co_await eng::WaitForSeconds(seconds);
    else
        co_await eng::WaitForRealSeconds(seconds);
    *doneFrame = eng::clock().frameCount();
}

TEST(Sequence, GameTimeWaitsFreezeWithTheTimeScaleRealTimeWaitsDoNot) {
    struct Case {
        WaitKind kind;
        float timeScale;
        uint64_t expectedDoneFrame; // 0: still waiting after 120 frames
    };
    // 0.51 s at 60 frames a second ends in frame 31.
    const Case cases[] = {
        {WaitKind::Game, 1.f, 31}, {WaitKind::Real, 1.f, 31},  {WaitKind::Game, 0.f, 0},
        {WaitKind::Real, 0.f, 31}, {WaitKind::Game, 1e-5f, 0}, {WaitKind::Real, 1e-5f, 31},
        {WaitKind::Game, 2.f, 16}, {WaitKind::Real, 2.f, 31},
    };
    // At scale 2 a frame adds 1/30 s of game time, and 0.51 s takes 15.3 of those, hence frame 16.
    // At scale 1e-5 the 120 frames add up to about 0.00002 s, so the game wait is still pending
    // while the real one ends in frame 31 as usual.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.kind == WaitKind::Game ? "game" : "real") << " wait, scale " << c.timeScale);
        Scenario s;
        s.setTimeScale(c.timeScale);
        Probe& host = s.createWith<Probe>("Host");
        uint64_t doneFrame = 0;
        host.startSequence(waitOnce(c.kind, 0.51f, &doneFrame));
        s.step(120);
        EXPECT_EQ(doneFrame, c.expectedDoneFrame);
    }
}

TEST(Sequence, RealTimeWaitsMoveOnFramesWithoutGameTime) {
    Scenario s;
    Probe& host = s.createWith<Probe>("Host");
    uint64_t gameDone = 0, realDone = 0;
    host.startSequence(waitOnce(WaitKind::Game, 1.f, &gameDone));
    host.startSequence(waitOnce(WaitKind::Real, 1.f, &realDone));
    s.advanceRealTime(2.0);
    EXPECT_EQ(realDone, 0u) << "time passing between frames is seen by the next frame";
    // This frame is the first to see the 2 s added above, which is more than the 1 s the real wait
    // needs, so it ends in frame 1.
    s.stepReal(1);
    EXPECT_EQ(realDone, 1u);
    // Ten more real seconds in frames without game time: the game wait of 1 s has not moved at
    // all.
    s.stepReal(100, 0.1);
    EXPECT_EQ(gameDone, 0u);
}

// The lambda keeps the pointer and reads through it at each check, so a later change of the flag
// is seen. The flag must outlive the sequence.
eng::Sequence untilFlag(const bool* flag, uint64_t* doneFrame) {
    co_await eng::WaitUntil([flag] { return *flag; });
    *doneFrame = eng::clock().frameCount();
}

// Records n + 1 frame numbers: one at the start, before any wait, and one after each resumption.
eng::Sequence nextFrames(int n, std::vector<uint64_t>* frames) {
    frames->push_back(eng::clock().frameCount());
    for (int i = 0; i < n; ++i) {
        co_await eng::NextFrame();
        frames->push_back(eng::clock().frameCount());
    }
}

TEST(Sequence, WaitUntilChecksOncePerFrameAndNextFrameResumesInTheFollowingFrame) {
    Scenario s;
    s.setTimeScale(0.f); // neither wait depends on game time
    Probe& host = s.createWith<Probe>("Host");
    bool flag = true;
    uint64_t doneFrame = 0;
    host.startSequence(untilFlag(&flag, &doneFrame));
    EXPECT_EQ(doneFrame, 0u) << "a wait never ends in the frame it began, even when it already holds";
    s.step();
    EXPECT_EQ(doneFrame, 1u);

    flag = false;
    host.startSequence(untilFlag(&flag, &doneFrame));
    // Frames 2 to 6 pass with the flag down, so doneFrame keeps the 1 from the first sequence.
    // Raising the flag lets the wait end in the next frame, 7.
    s.step(5);
    EXPECT_EQ(doneFrame, 1u);
    flag = true;
    s.step();
    EXPECT_EQ(doneFrame, 7u);

    std::vector<uint64_t> frames;
    host.startSequence(nextFrames(3, &frames));
    // The sequence was started after frame 7 had run, so its first entry is 7 and the three waits
    // add 8, 9 and 10. The last two steps find it finished and add nothing.
    s.step(5);
    EXPECT_EQ(frames, (std::vector<uint64_t>{7, 8, 9, 10})) << "runs at once up to the first wait";
}

// The shared pointer is taken by value because a coroutine copies its parameters into its own
// frame; a reference could dangle once the sequence has been suspended. The log is a plain
// pointer, so the test's vector must outlive the sequence.
eng::Sequence inner(std::vector<std::string>* log, std::shared_ptr<int> freed, float wait) {
    FrameGuard guard{std::move(freed)};
    log->push_back("inner begins");
    co_await eng::WaitForSeconds(wait);
    log->push_back("inner ends");
}

// A nested sequence without any wait runs to its end inside the awaiting one, at once.
eng::Sequence instant(std::vector<std::string>* log) {
    log->push_back("instant");
    co_return;
}

// Has no guard of its own, so the count of freed frames covers outer() and the inner() calls but
// not this one.
eng::Sequence middle(std::vector<std::string>* log, std::shared_ptr<int> freed) {
    log->push_back("middle begins");
    co_await inner(log, freed, 0.11f);
    co_await inner(log, freed, 0.f);
    co_await instant(log);
    log->push_back("middle ends");
}

eng::Sequence outer(std::vector<std::string>* log, std::shared_ptr<int> freed) {
    FrameGuard guard{freed};
    log->push_back("outer begins");
    co_await middle(log, freed);
    co_await eng::NextFrame();
    log->push_back("outer ends");
}

TEST(Sequence, NestedSequencesRunInsideTheAwaitingOneAndStopWithIt) {
    Scenario s;
    Probe& host = s.createWith<Probe>("Host");
    std::vector<std::string> log;
    auto freed = std::make_shared<int>(0);
    host.startSequence(outer(&log, freed));
    EXPECT_EQ(log, (std::vector<std::string>{"outer begins", "middle begins", "inner begins"}));
    s.step(6); // 0.1 s
    EXPECT_EQ(log.size(), 3u);
    // The seventh frame brings the time to about 0.117 s, past the 0.11 s wait. In that same step
    // the first inner sequence ends, middle() resumes and the second inner one begins, up to its
    // zero wait.
    s.step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer begins", "middle begins", "inner begins", "inner ends",
                                             "inner begins"}));
    // The zero wait ends here, and the rest of middle() follows without another pause: "inner
    // ends", "instant", "middle ends". outer() then stops at its NextFrame, so its last line needs
    // one more step.
    s.step(1);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "instant");
    EXPECT_EQ(log.back(), "middle ends") << "a zero wait still lasts until the next frame";
    s.step(1);
    EXPECT_EQ(log.back(), "outer ends");
    EXPECT_EQ(*freed, 3) << "the outer frame and both inner ones";
    EXPECT_EQ(s.world().scheduler().runningSequences(), 0u);

    // Stopped by hand while the innermost one waits: every frame of the chain is freed.
    log.clear();
    *freed = 0;
    const eng::SequenceId id = host.startSequence(outer(&log, freed));
    // Two frames are about 0.033 s, so the first inner sequence is still waiting and the second
    // has not been created. That leaves two guards to destroy, and three "begins" lines in the
    // log.
    s.step(2);
    host.stopSequence(id);
    EXPECT_EQ(*freed, 2) << "the outer frame and the waiting inner one";
    s.step(20);
    EXPECT_EQ(log.size(), 3u);
}

class SelfStopper : public eng::Component {
public:
    eng::Sequence stopsItself(bool beforeFirstWait, std::shared_ptr<int> freed) {
        FrameGuard guard{std::move(freed)};
        ++steps;
        // Without this wait the stop below runs while startSequence() is still executing the first
        // part of the body, before the caller has received an id.
        if (!beforeFirstWait) co_await eng::NextFrame();
        stopAllSequences();
        co_await eng::NextFrame();
        ++steps; // never reached
    }
    // The id is known only once startSequence() has returned and the test has stored it in myId.
    // The first wait is therefore needed: before it, myId would still be 0.
    eng::Sequence stopsById(std::shared_ptr<int> freed) {
        FrameGuard guard{std::move(freed)};
        co_await eng::NextFrame();
        stopSequence(myId);
        co_await eng::NextFrame();
        ++steps;
    }
    int steps = 0;
    eng::SequenceId myId = 0;
    ENG_COMPONENT(SelfStopper, eng::Component)
};

TEST(Sequence, StoppingASequenceFromInsideItselfEndsItAtItsNextWait) {
    for (bool beforeFirstWait : {true, false}) {
        SCOPED_TRACE(beforeFirstWait ? "before its first wait" : "after a wait");
        Scenario s;
        SelfStopper& c = s.createWith<SelfStopper>("S");
        auto freed = std::make_shared<int>(0);
        c.startSequence(c.stopsItself(beforeFirstWait, freed));
        s.step(5);
        EXPECT_EQ(c.steps, 1);
        EXPECT_EQ(*freed, 1);
        EXPECT_EQ(s.world().scheduler().runningSequences(), 0u);
    }
    Scenario s;
    SelfStopper& c = s.createWith<SelfStopper>("S");
    auto freed = std::make_shared<int>(0);
    c.myId = c.startSequence(c.stopsById(freed));
    s.step(5);
    EXPECT_EQ(c.steps, 0);
    EXPECT_EQ(*freed, 1);
}

// Runs until it is stopped. Each wait starts in the frame where the previous one ended, so at 60
// frames a second a 0.11 s wait takes 7 whole frames, and the ticks come in frames 7, 14, 21 and
// so on.
eng::Sequence ticking(int* ticks) {
    for (;;) {
        co_await eng::WaitForSeconds(0.11f);
        ++*ticks;
    }
}

class Blinker : public eng::Component {
public:
    void Blink() { ++blinks; }
    eng::Sequence Pulse() {
        for (;;) {
            co_await eng::WaitForSeconds(0.11f);
            ++pulses;
        }
    }
    int blinks = 0, pulses = 0;
    // Listing Blink and Pulse as operations is what lets call(), invoke() and invokeRepeating()
    // reach them by name.
    ENG_COMPONENT(Blinker, eng::Component, ENG_OPS(Blink, Pulse))
};

TEST(Sequence, DeactivationStopsSequencesButNotDelayedCalls) {
    Scenario s;
    Blinker& b = s.createWith<Blinker>("B");
    int ticks = 0;
    b.startSequence(ticking(&ticks));
    b.call("Pulse"); // an operation returning a sequence starts it when called by name
    b.invoke("Blink", 0.46f);
    b.invokeRepeating("Blink", 1.01f, 0.25f);
    s.step(15); // 0.25 s: ticks at 0.12 and 0.23
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(b.pulses, 2);
    EXPECT_EQ(s.world().scheduler().runningSequences(), 2u);

    b.object().setActive(false);
    EXPECT_EQ(s.world().scheduler().runningSequences(), 0u);
    s.step(62); // to 1.28 s: the single call at 0.46, the repeating one at 1.01 and 1.26
    EXPECT_EQ(b.blinks, 3) << "delayed calls fire while the object is inactive";
    EXPECT_EQ(ticks, 2);

    b.object().setActive(true);
    // Half a second is enough for four more rounds of the 0.11 s wait, so a sequence that had
    // resumed would show in the counts.
    s.step(30);
    EXPECT_EQ(ticks, 2) << "a stopped sequence is not restarted by reactivation";
    EXPECT_EQ(b.pulses, 2);
}

class Popup : public eng::Component {
public:
    eng::Sequence showThenHide() {
        co_await eng::WaitForSeconds(0.1f);
        object().setActive(false);
        ++stepsAfterHiding; // the rest of this step still runs
        co_await eng::NextFrame();
        ++stepsAfterHiding;
    }
    int stepsAfterHiding = 0;
    ENG_COMPONENT(Popup, eng::Component)
};

TEST(Sequence, ASequenceThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    Scenario s;
    Popup& p = s.createWith<Popup>("Popup");
    p.startSequence(p.showThenHide());
    // Ten frames are about 0.167 s: enough for the 0.1 s wait to end and for several later frames
    // in which the second increment could wrongly happen.
    s.step(10);
    EXPECT_FALSE(p.object().activeSelf());
    EXPECT_EQ(p.stepsAfterHiding, 1);
    EXPECT_EQ(s.world().scheduler().runningSequences(), 0u);
    p.object().setActive(true);
    s.step(3);
    EXPECT_EQ(p.stepsAfterHiding, 1);
}

TEST(Sequence, DestroyingTheObjectStopsItsSequencesAtTheEndOfTheFrame) {
    Scenario s;
    Probe& host = s.createWith<Probe>("Host");
    int ticks = 0;
    auto freed = std::make_shared<int>(0);
    std::vector<std::string> log;
    // A wait of 100 s cannot run out here, so the guard can be released only by the destruction of
    // the object.
    host.startSequence(inner(&log, freed, 100.f));
    host.startSequence(ticking(&ticks));
    s.step(7);
    eng::destroy(&host.object());
    EXPECT_EQ(*freed, 0) << "destroying waits for the end of the frame";
    // destroy() was called between frames, so the object lasts until the end of this one. The
    // ticking sequence had its tick in frame 7 and is not due again in frame 8, which is why the
    // count stays at 1.
    s.step();
    EXPECT_EQ(*freed, 1);
    EXPECT_EQ(s.world().scheduler().runningSequences(), 0u);
    s.step(30);
    EXPECT_EQ(ticks, 1);
}

TEST(Sequence, CannotStartOnAnInactiveObject) {
    Scenario s;
    Probe& host = s.createWith<Probe>("Sleeper");
    host.object().setActive(false);
    int ticks = 0;
    // An id of 0 means that nothing was started. The log must also name the object and the reason,
    // in exactly one line.
    EXPECT_EQ(host.startSequence(ticking(&ticks)), 0u);
    EXPECT_EQ(s.log().countContaining({"Sleeper", "inactive"}), 1u) << s.log().dump();
    EXPECT_EQ(s.world().scheduler().runningSequences(), 0u);
}

} // namespace
} // namespace coretest
