// A small simulation run twice with one seed must end in exactly the same state: every draw
// goes through the engine's random source and every phase runs in a stable order.

#include "engine/testing/scenario.h"

#include <gtest/gtest.h>

#include <cstring>

namespace coretest {
namespace {

using eng::test::Scenario;

// Wanders with random turns, lays random delayed calls, spawns and destroys others.
class Wanderer : public eng::Component {
public:
    void Awake() override {
        // Draws in a braced list are evaluated left to right, so x takes the first number and z
        // the second.
        velocity = {eng::random().range(-1.f, 1.f), 0.f, eng::random().range(-1.f, 1.f)};
        invokeRepeating("Turn", eng::random().range(0.f, 0.5f), eng::random().range(0.1f, 0.4f));
        startSequence(pulse());
    }
    void FixedUpdate() override {
        transform().translate(velocity * eng::clock().deltaTime(), eng::Space::World);
    }
    void Update() override {
        // The draw stands before the limit test, so a full population does not change how many
        // numbers are taken from the source here.
        if (eng::random().range(0, 400) == 0 && population < 60) spawn();
        if (eng::random().range(0, 500) == 0) eng::destroy(&object(), eng::random().range(0.f, 1.f));
    }
    // Turns around the y axis only, so the velocity stays level and keeps its length.
    void Turn() {
        const float angle = eng::random().range(-90.f, 90.f);
        velocity = Transform::fromEuler({0, angle, 0}) * velocity;
    }
    // Balances the count raised by spawn and by runSimulation. Awake does not count, so whoever
    // creates a Wanderer must raise it.
    void OnDestroy() override { --population; }

    glm::vec3 velocity{0.f};
    int pulses = 0;
    static inline int population = 0;
    ENG_COMPONENT(Wanderer, eng::Component, ENG_OPS(Turn))

private:
    using Transform = eng::Transform;
    eng::Sequence pulse() {
        for (;;) {
            co_await eng::WaitForSeconds(eng::random().range(0.05f, 0.3f));
            ++pulses;
            // The scale cycles from 1.00 to 1.06: pulse 8 gives 8 % 7 = 1, so 1.01. It enters the
            // final hash, and with it the timing of this sequence.
            transform().setLocalScale(glm::vec3(1.f + 0.01f * static_cast<float>(pulses % 7)));
        }
    }
    void spawn() {
        ++population;
        eng::SceneObject* o = eng::World::require().createObject("Wanderer");
        o->transform().setPosition(transform().position());
        // Awake runs inside this call and draws its own numbers, in the middle of the parent's
        // Update. The position is therefore set first.
        o->addComponent<Wanderer>();
    }
};

// Each byte is mixed into the running value, so order matters as well as content. Passing the
// result back in chains several fields; unsigned overflow simply wraps.
uint64_t fnv(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

uint64_t runSimulation(uint64_t seed, int* finalPopulation) {
    Scenario s({.seed = seed});
    // The static count outlives a run. A leftover would shift the limit of 60 and change the
    // course of the next run.
    Wanderer::population = 0;
    for (int i = 0; i < 30; ++i) {
        ++Wanderer::population;
        s.createWith<Wanderer>("Wanderer");
    }
    for (int frame = 0; frame < 600; ++frame)
        s.step(1, 1.0 / 60.0 + 0.004 * (frame % 3)); // uneven frames
    uint64_t h = 1469598103934665603ull;
    std::vector<Wanderer*> all;
    s.world().findAll(all);
    // The order of findAll enters the hash too, so the same objects listed in another order count
    // as a difference.
    for (Wanderer* w : all) {
        const glm::vec3 p = w->transform().position();
        const glm::vec3 sc = w->transform().localScale();
        h = fnv(h, &p, sizeof p);
        h = fnv(h, &sc, sizeof sc);
        h = fnv(h, &w->velocity, sizeof w->velocity);
        h = fnv(h, &w->pulses, sizeof w->pulses);
    }
    // One more draw shows where the random source stands. Runs that ended alike but used a
    // different number of draws still differ here.
    const uint64_t next = eng::random().nextU64();
    h = fnv(h, &next, sizeof next);
    *finalPopulation = static_cast<int>(all.size());
    return h;
}

TEST(Determinism, ASeededSimulationRepeatsExactly) {
    int popA = 0, popB = 0, popC = 0;
    const uint64_t a = runSimulation(2024, &popA);
    const uint64_t b = runSimulation(2024, &popB);
    const uint64_t c = runSimulation(2025, &popC);
    EXPECT_EQ(a, b);
    EXPECT_EQ(popA, popB);
    EXPECT_NE(a, c) << "a different seed gives a different run";
    // Guards against an empty result: two runs with no Wanderer left would agree while proving
    // little.
    EXPECT_GT(popA, 0);
}

} // namespace
} // namespace coretest
