// Costs of the object model's hot paths against the plainest code that does the same work:
//   - Update dispatch to 10,000 components vs a loop of virtual calls over 10,000 heap objects,
//     both scattered in memory the same way (goal: ratio at most 1.5);
//   - a named message to an object with 5 components vs direct virtual calls on them (goal:
//     at most 10x);
//   - the look-up of the single instance of a type (goal: at most 20 ns).
// The ratio benchmarks time both sides in the same iterations and report them as counters.

#include "plain_calls.h"

#include "engine/core/reflect.h"
#include "engine/core/world.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr size_t kUpdateCount = 10000;

// Fixed-size slots of one block, handed out in a shuffled order: objects made one after the
// other lie scattered, as they do in a scene that has been loaded, played and reloaded.
class ShuffledArena {
public:
    static constexpr size_t kSlot = 64; // what a 40..48-byte object takes on the heap

    ShuffledArena(size_t count, uint32_t seed)
        : storage_(static_cast<std::byte*>(std::aligned_alloc(64, count * kSlot))) {
        order_.resize(count);
        std::iota(order_.begin(), order_.end(), size_t{0});
        std::shuffle(order_.begin(), order_.end(), std::mt19937(seed));
    }
    ~ShuffledArena() { std::free(storage_); }
    void* allocate(size_t n) {
        if (n > kSlot || next_ == order_.size()) throw std::bad_alloc();
        return storage_ + order_[next_++] * kSlot;
    }

private:
    std::byte* storage_;
    std::vector<size_t> order_;
    size_t next_ = 0;
};

ShuffledArena* gArena = nullptr; // where the next benchmark object is placed

template <class T>
struct ArenaPlaced {
    static void* operator new(size_t n) { return gArena->allocate(n); }
    static void operator delete(void*) {} // the arena is freed whole
};

// ------------------------------------------------------------------ Update dispatch

class Spinner : public eng::Component, public ArenaPlaced<Spinner> {
public:
    using ArenaPlaced<Spinner>::operator new;
    using ArenaPlaced<Spinner>::operator delete;
    void Update() override { angle = angle * 0.999f + 1.f; }
    float angle = 0.f;
    ENG_COMPONENT(Spinner, eng::Component)
};

struct EngineSide {
    ShuffledArena arena{kUpdateCount, 7};
    std::unique_ptr<eng::World> world;
    EngineSide() {
        gArena = &arena;
        world = std::make_unique<eng::World>();
        for (size_t i = 0; i < kUpdateCount; ++i)
            world->createObject("Spinner")->addComponent<Spinner>();
        world->runFrame(1.0 / 60.0, 1.0 / 60.0); // Start, and the phase list settles
        gArena = nullptr;
    }
    void frame() { world->runFrame(1.0 / 60.0, 1.0 / 60.0); }
};

struct PlainSide {
    ShuffledArena arena{kUpdateCount, 7}; // the same seed: the same scattering
    std::vector<benchcore::PlainBase*> items;
    PlainSide() {
        gArena = &arena;
        items = benchcore::makePlainSpinners(kUpdateCount, [](size_t n) { return gArena->allocate(n); });
        gArena = nullptr;
    }
    ~PlainSide() { benchcore::destroyAll(items); }
    void pass() { benchcore::updateAll(items); }
};

void BM_UpdateDispatch_Engine(benchmark::State& state) {
    EngineSide engine;
    for (auto _ : state)
        engine.frame();
    state.counters["per_component_ns"] =
        benchmark::Counter(static_cast<double>(kUpdateCount),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch_Engine)->Unit(benchmark::kMicrosecond);

void BM_UpdateDispatch_PlainVirtualLoop(benchmark::State& state) {
    PlainSide plain;
    for (auto _ : state) {
        plain.pass();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UpdateDispatch_PlainVirtualLoop)->Unit(benchmark::kMicrosecond);

using Clock = std::chrono::steady_clock;

// Times a and b in the same iterations, each repeated `reps` times between two clock reads
// so the clock's own cost stays out of small measurements. `work` counts the units each call
// covers (components updated, messages sent) for the per-unit counters.
template <class A, class B>
void timeBoth(benchmark::State& state, A&& a, B&& b, const char* aName, const char* bName, int reps,
              double work) {
    Clock::duration ta{}, tb{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < reps; ++i)
            a();
        const auto t1 = Clock::now();
        for (int i = 0; i < reps; ++i)
            b();
        const auto t2 = Clock::now();
        ta += t1 - t0;
        tb += t2 - t1;
        benchmark::ClobberMemory();
    }
    const double n = static_cast<double>(state.iterations()) * reps * work;
    const double na = std::chrono::duration<double, std::nano>(ta).count() / n;
    const double nb = std::chrono::duration<double, std::nano>(tb).count() / n;
    state.counters[aName] = na;
    state.counters[bName] = nb;
    state.counters["ratio"] = na / nb;
}

// A whole engine frame (every phase, with 10,000 Updates) against the bare loop.
void BM_UpdateDispatch_Ratio(benchmark::State& state) {
    EngineSide engine;
    PlainSide plain;
    timeBoth(
        state, [&] { engine.frame(); }, [&] { plain.pass(); }, "engine_ns", "plain_ns", 1, kUpdateCount);
}
BENCHMARK(BM_UpdateDispatch_Ratio)->Unit(benchmark::kMicrosecond);

// ------------------------------------------------------------------ named messages

// Five component types answering OnHit.
using benchcore::HitBase;

#define BENCH_HIT_TYPE(Name)                                                                                 \
    class Name final : public HitBase {                                                                      \
    public:                                                                                                  \
        void OnHit(float amount) { health = health > amount ? health - amount : 100.f; }                     \
        void onHit(float amount) override { OnHit(amount); }                                                 \
        ENG_COMPONENT(Name, HitBase, ENG_OPS(OnHit))                                                         \
    };
BENCH_HIT_TYPE(HitBody)
BENCH_HIT_TYPE(HitArmour)
BENCH_HIT_TYPE(HitSound)
BENCH_HIT_TYPE(HitEffect)
BENCH_HIT_TYPE(HitScore)
#undef BENCH_HIT_TYPE

struct MessageSide {
    eng::World world;
    eng::SceneObject* target = nullptr;
    std::vector<HitBase*> parts;
    MessageSide() {
        target = world.createObject("Enemy");
        parts = {target->addComponent<HitBody>(), target->addComponent<HitArmour>(),
                 target->addComponent<HitSound>(), target->addComponent<HitEffect>(),
                 target->addComponent<HitScore>()};
    }
};

void BM_Message_FiveComponents_Ratio(benchmark::State& state) {
    MessageSide m;
    const eng::Name onHit("OnHit"); // resolved once, as game code keeps its message names
    const eng::Value amount(1.5f);
    timeBoth(
        state, [&] { m.target->sendMessage(onHit, amount); }, [&] { benchcore::hitAll(m.parts, 1.5f); },
        "message_ns", "direct_ns", 100, 1.0);
}
BENCHMARK(BM_Message_FiveComponents_Ratio);

// The same with the name written as a literal at the call, interned on every call.
void BM_Message_FiveComponents_LiteralName(benchmark::State& state) {
    MessageSide m;
    for (auto _ : state)
        m.target->sendMessage("OnHit", 1.5f);
}
BENCHMARK(BM_Message_FiveComponents_LiteralName);

// ------------------------------------------------------------------ look-ups

class AudioDirector : public eng::Component {
public:
    ENG_COMPONENT(AudioDirector, eng::Component)
};

void BM_FindSingleInstance(benchmark::State& state) {
    eng::World world;
    for (int i = 0; i < 2000; ++i)
        world.createObject("Crate")->addComponent<HitBody>();
    world.createObject("Audio")->addComponent<AudioDirector>();
    for (auto _ : state) {
        AudioDirector* d = eng::findObjectOfType<AudioDirector>();
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_FindSingleInstance);

} // namespace

BENCHMARK_MAIN();
