// Navigation costs: building a 100 x 100 m arena at run time, and 16 agents walking on it,
// through a bare dtCrowd, through NavCrowd and through NavMeshAgent components on a World (the
// navigation system's step with the bodies' transforms written back), all set up the same way
// (same mesh, same agents, same targets), in this binary and run. The summary at the end prints
// the ratios to the bare crowd.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_detour_config.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_impl.h"
#include "engine/nav/navigation_system.h"

using namespace eng;

namespace {

// Times the building of a terrain mesh, then steps the same 16 walkers through different layers of
// the navigation code. The mesh and the list of start and target points are function-local
// statics, made on first use and shared by every walking benchmark. Each of those sets up before
// its timed loop, advances the crowd once per iteration and sends every arrived agent to its next
// target through nextTarget. SummaryReporter gathers the time of each repetition as it is
// reported, and main prints the ratios once all runs are over.
constexpr int kArenaSize = 100; // metres
constexpr int kAgents = 16;
constexpr int kTargets = 64;
constexpr float kFrame = 1.0f / 60.0f;
// Passed to Iterations, so every walking benchmark does the same number of updates and their
// "trips" counters can be compared.
constexpr int kFrames = 6000; // 100 s of walking per measured run

// A small xorshift generator. The state must not be zero: shifts and xors of zero give zero, and
// the sequence would stay there.
struct Random {
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    float operator()() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The shift by 40 leaves the top 24 bits, which a float holds exactly, so the result is in
        // [0, 1). The largest value is 16777215 / 16777216, still below 1.
        return static_cast<float>(state >> 40) / static_cast<float>(1 << 24);
    }
};

// A hilly 100 x 100 m terrain sampled every metre, with crates and walls a player might place.
struct Arena {
    NavTerrain terrain;
    std::vector<NavBox> obstacles;
};

Arena makeArena() {
    Arena a;
    NavTerrain& t = a.terrain;
    // Puts the middle of the terrain at the world origin, so x and z run from -50 to 50.
    t.origin = {-kArenaSize * 0.5f, 0.0f, -kArenaSize * 0.5f};
    // One sample more than metres: 101 samples enclose 100 cells of one metre.
    t.samplesX = t.samplesZ = kArenaSize + 1;
    t.heights.resize(static_cast<std::size_t>(t.samplesX) * t.samplesZ);
    // Heights are stored row by row along x: the sample x = 3, z = 2 is at 2 * 101 + 3 = 205.
    for (int z = 0; z < t.samplesZ; ++z)
        for (int x = 0; x < t.samplesX; ++x)
            t.heights[static_cast<std::size_t>(z) * t.samplesX + x] =
                2.0f * std::sin(x * 0.09f) * std::cos(z * 0.07f) + 0.5f * std::sin(x * 0.31f + z * 0.23f);
    Random random;
    for (int i = 0; i < 40; ++i) {
        // Centres stay within 45 m of the origin on each axis, 5 m short of the terrain's edge.
        const glm::vec3 centre(random() * 90.0f - 45.0f, 1.0f, random() * 90.0f - 45.0f);
        // Every third obstacle is a wall: i = 0, 3, ... 39 gives 14 walls and 26 crates.
        const bool wall = i % 3 == 0;
        // Half sizes: a wall is 0.6 m thick, 4 m high and 4 to 12 m long. A crate takes a single
        // draw for all three axes, so it is a cube with sides of 1.2 to 3.2 m.
        const glm::vec3 half =
            wall ? glm::vec3(0.3f, 2.0f, 2.0f + random() * 4.0f) : glm::vec3(0.6f + random());
        // Turned about the vertical axis only. Half a turn covers every orientation, since a box
        // looks the same after 180 degrees.
        a.obstacles.push_back(NavBox{centre, half, glm::angleAxis(random() * 3.14159f, glm::vec3(0, 1, 0))});
    }
    return a;
}

const Arena& arena() {
    static const Arena a = makeArena();
    return a;
}

std::shared_ptr<NavMesh> buildArena(const NavBuildSettings& settings) {
    NavBuildResult result = NavMesh::buildFromTerrain(arena().terrain, arena().obstacles, settings);
    // Without a mesh there is nothing to measure, so a failed build prints its reason and ends the
    // whole program.
    if (!result) {
        std::fprintf(stderr, "arena build failed: %s\n", result.error.c_str());
        std::abort();
    }
    return result.mesh;
}

// The mesh of the default settings, built once and kept alive by the static, so benchmarks may
// borrow what is inside it. BM_BuildArena does not use it and builds its own.
const std::shared_ptr<NavMesh>& arenaMesh() {
    static const std::shared_ptr<NavMesh> mesh = buildArena(NavBuildSettings{});
    return mesh;
}

// Start points and the targets every agent walks through, in turn: the same for both crowds.
struct Walk {
    std::vector<glm::vec3> starts;
    std::vector<glm::vec3> targets;
};

const Walk& walk() {
    static const Walk w = [] {
        Walk result;
        Random random;
        // A seed of its own, so these points do not replay the draws that placed the obstacles.
        random.state = 12345;
        auto draw = [&] { return *arenaMesh()->randomPoint(random); };
        // Starts take the first 16 points and targets the next 64 of one sequence, so changing
        // kAgents also changes the targets.
        for (int i = 0; i < kAgents; ++i)
            result.starts.push_back(draw());
        for (int i = 0; i < kTargets; ++i)
            result.targets.push_back(draw());
        return result;
    }();
    return w;
}

// Agent 3 starts with target 15, then 22, and at trip 7 wraps from 64 to 0. As 7 shares no factor
// with 64, an agent visits all 64 targets before repeating one. Agents on the same trip number
// always have different targets.
int nextTarget(int agent, int trip) {
    return (agent * 5 + trip * 7) % kTargets;
}

void BM_BuildArena(benchmark::State& state) {
    NavBuildSettings settings;
    settings.tileSize = static_cast<int>(state.range(0));
    settings.threads = static_cast<int>(state.range(1));
    // Copied out in the loop because each mesh is released at the end of its iteration, while the
    // counters are set afterwards.
    NavMeshStats stats;
    for (auto _ : state) {
        auto mesh = buildArena(settings);
        stats = mesh->stats();
        benchmark::DoNotOptimize(mesh.get());
    }
    state.counters["polygons"] = stats.polygonCount;
    state.counters["tiles"] = stats.tileCount;
}
// Neighbouring rows differ in one argument only: the first two compare tile sizes, the last two
// compare thread counts.
BENCHMARK(BM_BuildArena)
    ->ArgNames({"tile", "threads"})
    ->Args({0, 1})
    ->Args({64, 1})
    ->Args({64, 4})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// Bare Detour: the crowd as NavCrowd configures it, driven directly.
void BM_BareDetourCrowd(benchmark::State& state) {
    NavMesh::Impl& mesh = arenaMesh()->impl();
    dtCrowd* crowd = dtAllocCrowd();
    // The limits come from default NavCrowdSettings, so the bare crowd has the same capacity and
    // largest radius as a default NavCrowd.
    crowd->init(NavCrowdSettings{}.maxAgents, NavCrowdSettings{}.maxAgentRadius, mesh.mesh);
    configureDetourAvoidance(*crowd);
    *crowd->getEditableFilter(0) = mesh.filter(kNavAllAreas);
    // The same filter as the crowd's slot 0, so targets are snapped under the rules the crowd
    // plans its paths with.
    const dtQueryFilter filter = mesh.filter(kNavAllAreas);
    const dtCrowdAgentParams params = detourAgentParams(NavAgentParams{}, 0);

    // Detour wants a polygon reference and a point on that polygon, so the target is first snapped
    // to the mesh. This search is part of the measured cost whenever an agent is sent on.
    auto request = [&](int index, glm::vec3 target) {
        dtPolyRef ref = 0;
        glm::vec3 snapped;
        mesh.query->findNearestPoly(detourVec(target), detourVec(mesh.snapHalfExtents), &filter, &ref,
                                    detourVec(snapped));
        crowd->requestMoveTarget(index, ref, detourVec(snapped));
    };
    std::vector<int> trips(kAgents, 0);
    for (int i = 0; i < kAgents; ++i) {
        // A new crowd hands out its slots in order, so agent i gets index i. The calls to request
        // and getAgent below depend on that.
        crowd->addAgent(detourVec(walk().starts[i]), &params);
        request(i, walk().targets[nextTarget(i, 0)]);
    }
    int totalTrips = 0;
    for (auto _ : state) {
        crowd->update(kFrame, nullptr);
        for (int i = 0; i < kAgents; ++i) {
            const dtCrowdAgent* ag = crowd->getAgent(i);
            const glm::vec3& target = walk().targets[nextTarget(i, trips[i])];
            // Arrival is judged in the horizontal plane, so a height difference between agent and
            // target does not matter. Offsets of 0.2 and 0.2 m give 0.283 and count as arrived.
            if (std::hypot(ag->npos[0] - target.x, ag->npos[2] - target.z) < 0.3f) {
                request(i, walk().targets[nextTarget(i, ++trips[i])]);
                ++totalTrips;
            }
        }
    }
    state.counters["trips"] = totalTrips;
    // Pairs with dtAllocCrowd. The mesh is only borrowed and outlives the crowd.
    dtFreeCrowd(crowd);
}
BENCHMARK(BM_BareDetourCrowd)->Iterations(kFrames)->Repetitions(7)->Unit(benchmark::kMicrosecond);

void BM_NavCrowd(benchmark::State& state) {
    NavCrowd crowd;
    crowd.setMesh(arenaMesh());
    std::vector<NavAgentId> agents;
    std::vector<int> trips(kAgents, 0);
    for (int i = 0; i < kAgents; ++i) {
        // The returned ids are kept and used from here on, rather than the loop index as with the
        // bare crowd.
        agents.push_back(crowd.addAgent(walk().starts[i]));
        crowd.setDestination(agents.back(), walk().targets[nextTarget(i, 0)]);
    }
    int totalTrips = 0;
    for (auto _ : state) {
        crowd.update(kFrame);
        for (int i = 0; i < kAgents; ++i) {
            // NavCrowd applies its own arrival test here, so "trips" shows whether both crowds
            // really walked about as much.
            if (crowd.arrived(agents[i])) {
                crowd.setDestination(agents[i], walk().targets[nextTarget(i, ++trips[i])]);
                ++totalTrips;
            }
        }
    }
    state.counters["trips"] = totalTrips;
}
BENCHMARK(BM_NavCrowd)->Iterations(kFrames)->Repetitions(7)->Unit(benchmark::kMicrosecond);

// The same walk through components: one World, its navigation system holding the arena mesh,
// 16 objects with a NavMeshAgent. A measured frame is the system's step (field changes pushed,
// the crowd updated, positions and rotations written to the transforms) plus the game's own
// re-targeting through the components.
struct ComponentWalk {
    World world;
    // Must stay declared after world, which its initialiser uses: members are set up in order of
    // declaration.
    NavigationSystem& nav = NavigationSystem::of(world);
    std::vector<NavMeshAgent*> agents;
    // The explicit constructor call makes 16 zeros; braces would make a list of two numbers, 16
    // and 0.
    std::vector<int> trips = std::vector<int>(kAgents, 0);
    int totalTrips = 0;

    ComponentWalk() {
        nav.setMesh(arenaMesh());
        for (int i = 0; i < kAgents; ++i) {
            SceneObject* body = world.createObject("Walker " + std::to_string(i));
            body->transform().setPosition(walk().starts[i]);
            agents.push_back(body->addComponent<NavMeshAgent>());
            agents.back()->SetDestination(walk().targets[nextTarget(i, 0)]);
        }
    }
    void retarget() {
        for (int i = 0; i < kAgents; ++i) {
            if (agents[i]->arrived()) {
                agents[i]->SetDestination(walk().targets[nextTarget(i, ++trips[i])]);
                ++totalTrips;
            }
        }
    }
};

void BM_NavComponents(benchmark::State& state) {
    ComponentWalk w;
    for (auto _ : state) {
        // Stands in for the part of runFrame that advances the clock, so that only navigation is
        // timed and not a whole frame.
        w.world.clock().beginFrame(kFrame, kFrame);
        w.nav.beforeUpdate();
        w.retarget();
    }
    state.counters["trips"] = w.totalTrips;
}
BENCHMARK(BM_NavComponents)->Iterations(kFrames)->Repetitions(7)->Unit(benchmark::kMicrosecond);

// For scale: whole frames of that World, whose only system is navigation.
void BM_NavComponentsWholeFrame(benchmark::State& state) {
    ComponentWalk w;
    for (auto _ : state) {
        w.world.runFrame(kFrame, kFrame);
        w.retarget();
    }
    state.counters["trips"] = w.totalTrips;
}
BENCHMARK(BM_NavComponentsWholeFrame)->Iterations(kFrames)->Repetitions(7)->Unit(benchmark::kMicrosecond);

// Keeps the per-run times so the summary can compare the two crowds.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                perFrame_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        ConsoleReporter::ReportRuns(runs);
    }

    void printSummary() const {
        // Gives 0 for a benchmark that did not run, for example when filtered out, and the summary
        // then skips its line. It sorts a copy, leaving the stored order alone. With seven
        // repetitions it picks index 3, the fourth fastest.
        auto median = [&](const char* name) {
            auto it = perFrame_.find(name);
            if (it == perFrame_.end() || it->second.empty()) return 0.0;
            std::vector<double> v = it->second;
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        const double bare = median("BM_BareDetourCrowd");
        const double ours = median("BM_NavCrowd");
        const double components = median("BM_NavComponents");
        // The limit is only printed: medians of 100 and 125 show a ratio of 1.250, and the exit
        // code stays 0.
        if (bare > 0.0 && ours > 0.0)
            std::printf(
                "\n%d agents, 100 x 100 m: bare dtCrowd %.2f us/update, NavCrowd %.2f us/update, ratio %.3f "
                "(limit 1.3)\n",
                kAgents, bare, ours, ours / bare);
        if (bare > 0.0 && components > 0.0)
            std::printf(
                "components (system step + transform write-back) %.2f us/update, ratio to bare dtCrowd "
                "%.3f (limit 1.3)\n",
                components, components / bare);
        // Builds the mesh now if the chosen benchmarks never needed it.
        const auto& mesh = arenaMesh()->stats();
        std::printf("arena mesh: %d polygons, %d vertices, built once in %.1f ms (single tile, one thread)\n",
                    mesh.polygonCount, mesh.vertexCount, mesh.buildMilliseconds);
    }

private:
    std::map<std::string, std::vector<double>> perFrame_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the library's own flags, so whatever is left is a mistyped
    // option.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
