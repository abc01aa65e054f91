// The animation pass over many players and animators: clips driving transform channels and
// reflected fields of a child, animators switching states with crossfades.

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/world.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace eng {
namespace {

// Target for the clips' field curves; tint and fill are listed in ENG_FIELDS because the curves
// address them by name, as in "Gauge.tint.a".
class Gauge : public Component {
public:
    Color tint;
    float fill = 0.f;
    ENG_COMPONENT(Gauge, Component, ENG_FIELDS(tint, fill))
};

// Builds a looping clip with two transform curves and two field curves, all aimed at a child named
// "Arm". Throws if the JSON does not parse, so a broken clip ends the run instead of giving a
// false timing.
std::shared_ptr<AnimationClip> makeClip(const char* name, float length) {
    std::string error;
    auto clip =
        AnimationClip::parse(std::string(R"({ "loop": true, "length": )") + std::to_string(length) + R"(,
        "curves": [
          { "target": "Arm:localPosition", "keys": [[0, [0, 0, 0]], [0.5, [1, 2, 3]], [1, [0, 0, 0]]] },
          { "target": "Arm:localRotation.y", "interpolation": "smooth", "keys": [[0, 0], [1, 90]] },
          { "target": "Arm:Gauge.tint.a", "keys": [[0, 0], [1, 1]] },
          { "target": "Arm:Gauge.fill", "keys": [[0, 0], [0.25, 1], [0.5, 0], [1, 1]] } ] })",
                             "bench", name, error);
    if (!clip) throw std::runtime_error(error);
    return clip;
}

// kind 0: clip players; 1: animators crossfading between two states every half second.
void BM_AnimationPass(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool animators = state.range(1) == 1;
    World world;
    auto a = makeClip("a", 1.f), b = makeClip("b", 0.5f);
    std::string error;
    // Both transitions test the same bool: true leads from A to B, false leads back. The resolver
    // returns clip b for any path other than "a".
    auto controller = AnimatorController::parse(
        R"({ "parameters": [ { "name": "Fast", "type": "bool" } ],
             "states": [ { "name": "A", "clip": "a" }, { "name": "B", "clip": "b" } ],
             "transitions": [
               { "from": "A", "to": "B", "duration": 0.2, "conditions": [ { "parameter": "Fast" } ] },
               { "from": "B", "to": "A", "duration": 0.2, "conditions": [ { "parameter": "Fast", "mode": "ifNot" } ] } ] })",
        "bench", [&](const std::string& p, std::string&) { return p == "a" ? a : b; }, error);
    std::vector<Animator*> all;
    for (int i = 0; i < count; ++i) {
        SceneObject* root = world.createObject("Root" + std::to_string(i));
        // The name must stay "Arm" and the Gauge must be present, since the clip curves look for
        // both.
        world.createObject("Arm", root)->addComponent<Gauge>();
        if (animators) {
            Animator* an = root->addComponent<Animator>();
            an->setController(controller);
            all.push_back(an);
        } else {
            ClipPlayer* p = root->addComponent<ClipPlayer>();
            p->addClip(a);
            p->play("a");
        }
    }
    AnimationSystem& system = world.ensureSystem<AnimationSystem>();
    const Name fast("Fast");
    int frame = 0;
    for (auto _ : state) {
        // Frame 0 sets Fast to true, frame 30 to false, frame 60 to true again. At 60 frames a
        // second the 0.2 s crossfade fills about 12 of each 30 frames, so the average mixes
        // blended and single-state frames.
        if (animators && frame % 30 == 0)
            for (Animator* an : all)
                an->SetBool(fast, (frame / 30) % 2 == 0);
        // The clock is stepped by hand and just the animation system is called, which keeps the
        // rest of a world frame out of the measurement.
        world.clock().beginFrame(1.0 / 60.0, 1.0 / 60.0);
        system.afterUpdate();
        ++frame;
    }
    // Counts one item per animated root, so the rates for 100 and 1000 objects can be compared
    // directly.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AnimationPass)
    ->ArgNames({"count", "animators"})
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace eng

BENCHMARK_MAIN();
