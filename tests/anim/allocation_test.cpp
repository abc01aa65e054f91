// Once bound, an animation pass allocates nothing: players and animators in steady play,
// with events, crossfades and transitions, are posed from buffers made at binding.

#include "anim_test_util.h"

#include "engine/testing/allocation_counter.h"

namespace eng::test {
namespace {

// An event receiver that allocates nothing itself.
class Counter : public Component {
public:
    // Sum of the event arguments; the clips pass 1, so it equals the number of events fired.
    int ticks = 0;
    void Tick(int n) { ticks += n; }
    // Registering Tick is what lets a clip's event call it by name.
    ENG_COMPONENT(Counter, Component, ENG_OPS(Tick))
};

TEST_F(AnimWorld, SteadyAnimationAllocatesNothing) {
    if (!kCountsAllocations) GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    // Active-flag curves are left out: activating objects is the core's work, not animation's.
    const char* curves = R"("curves": [
        { "target": "Arm:localPosition", "keys": [[0, [0, 0, 0]], [0.5, [1, 2, 3]], [1, [0, 0, 0]]] },
        { "target": "Arm:localRotation.y", "interpolation": "smooth", "keys": [[0, 0], [1, 90]] },
        { "target": "Arm:Swatch.tint.a", "keys": [[0, 0], [1, 1]] },
        { "target": "Arm:Swatch.count", "keys": [[0, 0], [1, 9]] } ],
      "events": [ { "time": 0.25, "function": "Tick", "argument": 1 } ])";
    // Both clips share the curves and the event and differ only in length. The event at 0.25 lies
    // inside both, so ticks keep coming whichever clip plays.
    auto loopA = clip(std::string(R"({ "length": 1, "loop": true, )") + curves + "}", "a");
    auto loopB = clip(std::string(R"({ "length": 0.5, "loop": true, )") + curves + "}", "b");

    std::vector<Counter*> counters;
    // Even roots get a ClipPlayer and odd ones an Animator, four of each. Every root has an Arm
    // with a Swatch, since the curves look up their targets by that path.
    for (int i = 0; i < 8; ++i) {
        SceneObject* root = make("Root" + std::to_string(i));
        counters.push_back(root->addComponent<Counter>());
        make("Arm", root)->addComponent<Swatch>();
        if (i % 2 == 0) {
            ClipPlayer* p = root->addComponent<ClipPlayer>();
            p->addClip(loopA);
            p->addClip(loopB);
            p->play("a");
        } else {
            std::string error;
            auto c = AnimatorController::parse(
                R"({ "parameters": [ { "name": "Fast", "type": "bool" } ],
                     "states": [ { "name": "A", "clip": "a" }, { "name": "B", "clip": "b" } ],
                     "transitions": [
                       { "from": "A", "to": "B", "exitTime": 0.5, "duration": 0.25, "conditions": [ { "parameter": "Fast" } ] },
                       { "from": "B", "to": "A", "exitTime": 0.5, "duration": 0.25, "conditions": [ { "parameter": "Fast", "mode": "ifNot" } ] } ] })",
                "test.controller",
                [&](const std::string& path, std::string&) { return path == "a" ? loopA : loopB; }, error);
            ASSERT_TRUE(c) << error;
            Animator* a = root->addComponent<Animator>();
            a->setController(c);
        }
    }
    // Binding is allowed to allocate, so it has to be over before the counting starts.
    frames(10); // binds everything
    AnimationSystem* system = world.system<AnimationSystem>();
    ASSERT_TRUE(system);
    std::vector<Animator*> animators;
    world.findAll(animators);
    ASSERT_EQ(animators.size(), 4u);
    // The names and the component lists are made out here because building them may allocate and
    // would be counted.
    const Name fast("Fast"), b("b");
    std::vector<ClipPlayer*> players;
    world.findAll(players);

    const size_t made = allocationsDuring([&] {
        for (int frame = 0; frame < 240; ++frame) {
            // Fast flips every 30 frames, on for 0 to 29 and off for 30 to 59, so the animators
            // are sent back and forth between A and B during the count.
            for (Animator* a : animators)
                a->SetBool(fast, (frame / 30) % 2 == 0);
            // One crossfade of 0.3 s, about 18 frames, starts in mid-run and also ends inside it.
            if (frame == 100)
                for (ClipPlayer* p : players)
                    p->crossFade(b, 0.3f);
            // Moves the clock and calls the animation system directly instead of stepping the
            // world, so allocations by other systems stay out of the result.
            world.clock().beginFrame(1.0 / 60.0, 1.0 / 60.0);
            system->afterUpdate();
        }
    });
    EXPECT_EQ(made, 0u);
    // The 240 frames make 4 s, enough for more than three events from a looping clip. Without this
    // check, a system that did nothing would pass as well.
    EXPECT_GT(counters[0]->ticks, 3) << "events fired meanwhile";
    EXPECT_GT(counters[1]->ticks, 3);
}

} // namespace
} // namespace eng::test
