// Navigation components on a plain World: the mesh built from a scene's sources at load and on
// demand, agents walking it with their bodies in step, the queries, time scale and seeding.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_query.h"
#include "engine/nav/nav_mesh_settings.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/navigation_system.h"
#include "nav_test_scenes.h"

using namespace eng;

namespace {

constexpr double kFrame = 1.0 / 60.0;

float flatDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}
float flatLength(glm::vec3 v) {
    return std::hypot(v.x, v.z);
}
float headingDegrees(const glm::quat& q) {
    const glm::vec3 f = q * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}
float tiltDegrees(const glm::quat& q) {
    return glm::degrees(std::acos(std::clamp((q * glm::vec3(0, 1, 0)).y, -1.0f, 1.0f)));
}
bool sameRotation(const glm::quat& a, const glm::quat& b, float tolerance = 1e-4f) {
    return std::abs(glm::dot(a, b)) > 1.0f - tolerance;
}

// The crate of the yard: x in [-1, 1], z in [-3, 3], 2 m tall.
const NavBox kCrate{{0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 3.0f}};

class LogCapture {
public:
    LogCapture() {
        setLogSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { setLogSink({}); }
    bool contains(std::string_view text) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    std::vector<std::string> lines;
};

class NavWorld : public ::testing::Test {
protected:
    NavWorld() : world(WorldConfig{NAV_TEST_DATA_DIR, 7}) {}

    NavigationSystem& nav() { return NavigationSystem::of(world); }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.runFrame(kFrame, kFrame);
    }
    // Frames for up to `seconds`, or until `done`; `each` runs after every frame.
    bool runUntil(double seconds, const std::function<bool()>& done, const std::function<void()>& each = {}) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            world.runFrame(kFrame, kFrame);
            if (each) each();
            if (done && done()) return true;
        }
        return false;
    }

    SceneObject* source(const char* name, NavSourceShape shape, glm::vec3 position, glm::vec3 scale,
                        int area = kNavAreaWalkable) {
        SceneObject* o = world.createObject(name);
        o->transform().setPosition(position);
        o->transform().setLocalScale(scale);
        auto* s = o->addComponent<NavMeshSource>();
        s->shape = shape;
        s->area = area;
        return o;
    }
    // The yard: a 20 x 20 m floor around the origin with a crate in the middle.
    void buildYard() {
        source("Floor", NavSourceShape::Plane, {0, 0, 0}, {20, 1, 20});
        source("Crate", NavSourceShape::Box, kCrate.center, 2.0f * kCrate.halfExtents, kNavAreaNotWalkable);
    }

    // An agent set up before its object activates, as a scene file would.
    NavMeshAgent* agent(const char* name, glm::vec3 at,
                        const std::function<void(NavMeshAgent&)>& setup = {}) {
        SceneObject* o = world.createObject(name);
        o->setActive(false);
        o->transform().setPosition(at);
        auto* a = o->addComponent<NavMeshAgent>();
        if (setup) setup(*a);
        o->setActive(true);
        return a;
    }
    static glm::vec3 body(const NavMeshAgent* a) { return a->transform().position(); }

    World world;
};

class Yard : public NavWorld {
protected:
    void SetUp() override {
        buildYard();
        ASSERT_TRUE(nav().rebuild()) << nav().lastBuildError();
    }
};

// --- Building ----------------------------------------------------------------------------------

TEST_F(NavWorld, SceneLoadsBuildTheMeshFromTheScenesSources) {
    LogCapture log;
    ASSERT_TRUE(world.scenes().loadSceneNow("nav_yard"));
    ASSERT_TRUE(nav().mesh());
    EXPECT_FLOAT_EQ(nav().mesh()->settings().agentRadius, 0.4f) << "the scene's NavMeshSettings";
    // A source with bad data is named and left out; the rest still builds.
    EXPECT_TRUE(log.contains("'Signpost'")) << (log.lines.empty() ? "" : log.lines.front());
    EXPECT_TRUE(log.contains("area 16"));

    // The walker was enabled before the mesh existed and joined it once it was built: its body,
    // 3 m up in the file, is on the floor after the first step.
    auto* walker = world.find("Walker")->getComponent<NavMeshAgent>();
    EXPECT_TRUE(walker->isOnNavMesh());
    EXPECT_FLOAT_EQ(nav().crowd().params(walker->agentId()).speed, 5.0f);
    frames(1);
    EXPECT_NEAR(body(walker).y, 0.0f, 0.15f);

    NavMeshHit hit;
    EXPECT_FALSE(NavMeshQuery::SamplePosition({0, 2.1f, 0}, 0.5f, hit)) << "the crate's top is not walkable";
    EXPECT_TRUE(NavMeshQuery::SamplePosition({-6, 0.5f, 0}, 1.0f, hit));

    // Another scene without sources: no mesh, and the old scene's agents are gone.
    ASSERT_TRUE(world.scenes().loadSceneNow("nav_empty"));
    EXPECT_FALSE(nav().mesh());
    EXPECT_EQ(nav().agentCount(), 0u);
    EXPECT_EQ(nav().crowd().agentCount(), 0);
    EXPECT_FALSE(NavMeshQuery::SamplePosition({-6, 0.5f, 0}, 1.0f, hit));

    ASSERT_TRUE(world.scenes().loadSceneNow("nav_yard"));
    EXPECT_TRUE(nav().mesh());
    EXPECT_EQ(nav().crowd().agentCount(), 1);
}

TEST_F(NavWorld, AgentsPlacedBeforeABuildJoinTheMeshAndLeaveWithTheirComponent) {
    buildYard();
    NavMeshAgent* a = agent("Early", {-5, 2.5f, 5});
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->SetDestination({5, 0, 5}));
    frames(3);
    EXPECT_FLOAT_EQ(body(a).y, 2.5f) << "no mesh: the body stays where it was put";

    ASSERT_TRUE(nav().rebuild());
    EXPECT_TRUE(a->isOnNavMesh());
    frames(1);
    EXPECT_NEAR(body(a).y, 0.0f, 0.15f);
    EXPECT_TRUE(a->SetDestination({5, 0, 5}));

    a->setEnabled(false);
    EXPECT_EQ(nav().crowd().agentCount(), 0);
    EXPECT_FALSE(a->isOnNavMesh());
    a->transform().setPosition({4, 0, -6});
    a->setEnabled(true);
    EXPECT_EQ(nav().crowd().agentCount(), 1);
    EXPECT_LT(flatDistance(a->nextPosition(), {4, 0, -6}), 1e-3f) << "made again where the body is";
}

TEST_F(NavWorld, RunTimeArenaBuildsKeepAgentsWalking) {
    // A tiled build as the scene's settings ask for one.
    world.createObject("Settings")->addComponent<NavMeshSettings>()->tileSize = 32;
    const NavTerrain terrain = navtest::hills(40);
    ASSERT_TRUE(nav().buildFromTerrain(terrain, {})) << nav().lastBuildError();
    EXPECT_GT(nav().mesh()->stats().tileCount, 1);

    const glm::vec3 goal(15, navtest::terrainHeight(terrain, 15, 0), 0);
    NavMeshAgent* a = agent("Walker", {-15, navtest::terrainHeight(terrain, -15, 0) + 1.0f, 0});
    ASSERT_TRUE(a->SetDestination(goal));
    frames(60);
    const auto* before = nav().mesh().get();

    // A wall goes up across its way while it walks.
    const NavBox wall{{0, navtest::terrainHeight(terrain, 0, 0) + 1.0f, 0}, {0.5f, 2.5f, 8.0f}};
    ASSERT_TRUE(nav().buildFromTerrain(terrain, std::span(&wall, 1)));
    EXPECT_NE(nav().mesh().get(), before);
    EXPECT_TRUE(a->isOnNavMesh());

    bool enteredWall = false;
    float worstHeight = 0.0f;
    ASSERT_TRUE(runUntil(
        30, [&] { return a->arrived(); },
        [&] {
            enteredWall |= navtest::legCrossesBox(body(a), body(a), wall, 0.3f);
            const glm::vec3 p = body(a);
            worstHeight = std::max(worstHeight, std::abs(p.y - navtest::terrainHeight(terrain, p.x, p.z)));
        }));
    EXPECT_FALSE(enteredWall);
    EXPECT_LT(worstHeight, 0.3f) << "the body follows the ground";
    EXPECT_LT(flatDistance(body(a), goal), 0.1f);
}

struct ShapeCase {
    const char* name;
    std::function<void(SceneObject&, NavMeshSource&)> setup;
    glm::vec3 probe; // sampled within 0.3 m
    bool walkable;
};

// Each source alone in a World: is there ground where its shape says?
TEST(NavMeshSourceShapes, BecomeTheSurfacesTheirTransformsPlace) {
    const glm::quat upsideDown = glm::angleAxis(glm::radians(180.0f), glm::vec3(1, 0, 0));
    const std::vector<glm::vec3> quad{{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
    const ShapeCase cases[] = {
        {"raised plane",
         [](SceneObject& o, NavMeshSource& s) {
             s.shape = NavSourceShape::Plane;
             o.transform().setPosition({0, 1, 0});
             o.transform().setLocalScale({10, 1, 10});
         },
         {3, 1, 3},
         true},
        {"mirrored plane still faces up",
         [](SceneObject& o, NavMeshSource& s) {
             s.shape = NavSourceShape::Plane;
             o.transform().setLocalScale({-10, 1, 10});
         },
         {3, 0, 3},
         true},
        {"upside-down plane only blocks",
         [&](SceneObject& o, NavMeshSource& s) {
             s.shape = NavSourceShape::Plane;
             o.transform().setRotation(upsideDown);
             o.transform().setLocalScale({10, 1, 10});
         },
         {3, 0, 3},
         false},
        {"walkable box top",
         [](SceneObject& o, NavMeshSource& s) {
             o.transform().setPosition({0, 0.5f, 0});
             o.transform().setLocalScale({10, 1, 10});
             s.area = 1;
         },
         {3, 1, 3},
         true},
        {"box with centre and size",
         [](SceneObject& o, NavMeshSource& s) {
             o.transform().setPosition({10, 0, 0});
             s.center = {0, -0.5f, 0};
             s.size = {8, 1, 8};
         },
         {12, 0, 2},
         true},
        {"mesh, scaled and rotated",
         [&](SceneObject& o, NavMeshSource& s) {
             s.shape = NavSourceShape::Mesh;
             s.vertices = quad;
             s.indices = {0, 1, 2, 0, 2, 3};
             o.transform().setLocalScale({4, 1, 4});
             o.transform().setEulerAngles({0, 45, 0});
         },
         {0, 0, 4.6f}, // a corner of the turned square; outside the square unturned
         true},
        {"mesh with a bad index is left out",
         [&](SceneObject&, NavMeshSource& s) {
             s.shape = NavSourceShape::Mesh;
             s.vertices = quad;
             s.indices = {0, 1, 4};
         },
         {0, 0, 0},
         false},
    };
    for (const ShapeCase& c : cases) {
        World world;
        SceneObject* o = world.createObject("Source");
        c.setup(*o, *o->addComponent<NavMeshSource>());
        LogCapture log;
        NavigationSystem::of(world).rebuild();
        NavMeshHit hit;
        EXPECT_EQ(NavMeshQuery::SamplePosition(c.probe, 0.3f, hit), c.walkable) << c.name;
        if (c.walkable) {
            EXPECT_NEAR(hit.position.y, c.probe.y, 0.15f) << c.name;
        }
    }
}

// --- Walking -----------------------------------------------------------------------------------

TEST_F(Yard, AgentWalksAroundTheCrateAndArrivesWithItsBody) {
    NavMeshAgent* a = agent("Walker", {-6, 0, 0}, [](NavMeshAgent& n) { n.stoppingDistance = 0.5f; });
    const glm::vec3 goal(6, 0, 0);
    ASSERT_TRUE(a->SetDestination(goal));
    EXPECT_TRUE(a->pathPending());

    bool bodyLagged = false, enteredCrate = false;
    float widest = 0.0f;
    ASSERT_TRUE(runUntil(
        20, [&] { return a->arrived(); },
        [&] {
            bodyLagged |= glm::length(body(a) - a->nextPosition()) > 1e-4f;
            enteredCrate |= navtest::legCrossesBox(body(a), body(a), kCrate, 0.3f);
            widest = std::max(widest, std::abs(body(a).z));
        }));
    EXPECT_FALSE(bodyLagged);
    EXPECT_FALSE(enteredCrate);
    EXPECT_GT(widest, 3.0f) << "went round the crate";
    EXPECT_LE(flatDistance(body(a), goal), 0.5f + 0.06f);
    EXPECT_LE(a->remainingDistance(), 0.5f + 0.06f);
    EXPECT_EQ(a->pathStatus(), NavPathStatus::Complete);
    EXPECT_TRUE(a->hasPath());
    EXPECT_FALSE(a->pathPending());
    EXPECT_TRUE(sameRotation(a->transform().rotation(), nav().crowd().rotation(a->agentId())));
}

TEST_F(Yard, CrossingAgentsDoNotOverlap) {
    NavMeshAgent* a = agent("A", {-6, 0, 6});
    NavMeshAgent* b = agent("B", {6, 0, 6.1f});
    ASSERT_TRUE(a->SetDestination({6, 0, 6}));
    ASSERT_TRUE(b->SetDestination({-6, 0, 6.1f}));
    float closest = 1e9f;
    ASSERT_TRUE(runUntil(
        30, [&] { return a->arrived() && b->arrived(); },
        [&] { closest = std::min(closest, flatDistance(body(a), body(b))); }));
    EXPECT_GE(closest, (a->radius + b->radius) * 0.95f);
    EXPECT_LT(flatDistance(body(a), {6, 0, 6}), 0.1f);
    EXPECT_LT(flatDistance(body(b), {-6, 0, 6.1f}), 0.1f);
}

TEST_F(Yard, StopHaltsTheAgentOnItsPathAndResumeWalksOn) {
    NavMeshAgent* a = agent("Walker", {-6, 0, -6});
    const glm::vec3 goal(6, 0, -6);
    ASSERT_TRUE(a->SetDestination(goal));
    frames(60);
    // The operations, by name, as messages and UI calls reach them.
    ASSERT_TRUE(a->call(Name("Stop")));
    EXPECT_TRUE(a->isStopped());
    frames(60); // braking
    const glm::vec3 halted = body(a);
    frames(60);
    EXPECT_LT(glm::length(body(a) - halted), 1e-4f);
    EXPECT_LT(flatLength(a->velocity()), 1e-3f);
    EXPECT_TRUE(a->hasPath()) << "stopping keeps the path";
    EXPECT_GT(flatDistance(halted, goal), 3.0f);

    ASSERT_TRUE(a->call(Name("Resume")));
    EXPECT_FALSE(a->isStopped());
    ASSERT_TRUE(runUntil(10, [&] { return a->arrived(); }));
    EXPECT_LT(flatDistance(body(a), goal), 0.1f);
}

TEST_F(Yard, WarpAndHandMovesTakeTheAgentAlong) {
    NavMeshAgent* a = agent("Walker", {-6, 0, -6});
    ASSERT_TRUE(a->SetDestination({6, 0, 6}));
    frames(10);

    // Warp: at once, body included, at rest and without a path.
    ASSERT_TRUE(a->Warp({5, 0.5f, -6}));
    EXPECT_LT(flatDistance(body(a), {5, 0, -6}), 1e-3f);
    EXPECT_NEAR(body(a).y, 0.0f, 0.15f);
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->pathStatus(), NavPathStatus::None);
    EXPECT_FALSE(a->Warp({40, 0, 40})) << "nothing walkable near";
    EXPECT_LT(flatDistance(body(a), {5, 0, -6}), 1e-3f);

    // A body moved by game code takes its agent along, destination kept.
    const glm::vec3 goal(6, 0, 6);
    ASSERT_TRUE(a->SetDestination(goal));
    frames(30);
    a->transform().setPosition({-6, 0, -6});
    frames(1);
    EXPECT_LT(flatDistance(a->nextPosition(), {-6, 0, -6}), 0.2f);
    ASSERT_TRUE(runUntil(15, [&] { return a->arrived(); }));
    EXPECT_LT(flatDistance(body(a), goal), 0.1f);

    // Moved off the mesh: the agent leaves it and waits there rather than pulling the body back.
    a->transform().setPosition({50, 0, 50});
    frames(5);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_LT(flatDistance(body(a), {50, 0, 50}), 1e-4f);
}

TEST_F(Yard, UnreachableDestinationsAreReported) {
    source("Island", NavSourceShape::Plane, {30, 0, 0}, {6, 1, 6});
    ASSERT_TRUE(nav().rebuild());
    NavMeshAgent* a = agent("Walker", {-6, 0, 0});

    EXPECT_FALSE(a->SetDestination({0, 0, 60})) << "nothing walkable near the destination";
    EXPECT_FALSE(a->pathPending());

    ASSERT_TRUE(a->SetDestination({30, 0, 0}));
    ASSERT_TRUE(runUntil(5, [&] { return !a->pathPending(); }));
    EXPECT_TRUE(a->hasPath());
    EXPECT_EQ(a->pathStatus(), NavPathStatus::Partial);
    // It walks as close as it can get: the yard's edge facing the island.
    ASSERT_TRUE(runUntil(20, [&] { return a->arrived(); }));
    EXPECT_GT(body(a).x, 8.5f);

    NavPath path;
    EXPECT_TRUE(NavMeshQuery::CalculatePath({-6, 0, 0}, {30, 0, 0}, path));
    EXPECT_EQ(path.status, NavPathStatus::Partial);
    EXPECT_LT(path.corners.back().x, 10.1f);
}

TEST_F(Yard, TimeScaleZeroFreezesAgents) {
    NavMeshAgent* a = agent("Walker", {-6, 0, -6});
    ASSERT_TRUE(a->SetDestination({6, 0, -6}));
    frames(30);
    world.clock().setTimeScale(0.0f);
    const glm::vec3 frozen = body(a);
    frames(60);
    EXPECT_EQ(body(a), frozen);
    world.clock().setTimeScale(1.0f);
    frames(10);
    EXPECT_GT(flatDistance(body(a), frozen), 0.1f);
}

TEST_F(Yard, FieldsWrittenDirectlyReachTheCrowd) {
    NavMeshAgent* a = agent("Walker", {-6, 0, -6});
    ASSERT_TRUE(a->SetDestination({6, 0, -6}));
    a->speed = 1.0f;
    frames(1);
    EXPECT_FLOAT_EQ(nav().crowd().params(a->agentId()).speed, 1.0f);
    const glm::vec3 start = body(a);
    frames(120);
    EXPECT_LE(flatDistance(body(a), start), 2.05f);

    a->speed = 0.0f; // a frozen walker keeps its path and stands still
    frames(60);
    const glm::vec3 held = body(a);
    frames(30);
    EXPECT_LT(flatDistance(body(a), held), 1e-4f);

    a->setSpeed(6.0f);
    EXPECT_FLOAT_EQ(nav().crowd().params(a->agentId()).speed, 6.0f) << "setters reach the crowd at once";
    ASSERT_TRUE(runUntil(5, [&] { return a->arrived(); }));
}

struct RotationCase {
    const char* name;
    bool updateRotation, updateUpAxis;
    float heading, tilt; // expected at the end, degrees; NAN: unchanged from the start
};

class Rotation : public Yard, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(Rotation, BodyFollowsTheAgentsTurnAndUpAxisAsAsked) {
    const RotationCase& c = GetParam();
    // Faces +z, rolled 20 degrees; it walks toward +x.
    const glm::quat start = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1));
    NavMeshAgent* a = agent("Walker", {-6, 0, -6}, [&](NavMeshAgent& n) {
        n.transform().setRotation(start);
        n.updateRotation = c.updateRotation;
        n.updateUpAxis = c.updateUpAxis;
    });
    ASSERT_TRUE(a->SetDestination({6, 0, -6}));
    frames(180);
    const glm::quat end = a->transform().rotation();
    if (std::isnan(c.heading)) {
        EXPECT_TRUE(sameRotation(end, start, 1e-6f));
        return;
    }
    EXPECT_NEAR(headingDegrees(end), c.heading, 2.0f);
    EXPECT_NEAR(tiltDegrees(end), c.tilt, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, Rotation,
                         ::testing::Values(RotationCase{"TurnsUpright", true, true, 90.0f, 0.0f},
                                           RotationCase{"TurnsKeepingTilt", true, false, 90.0f, 20.0f},
                                           RotationCase{"OnlyUpright", false, true, 0.0f, 0.0f},
                                           RotationCase{"Untouched", false, false, NAN, NAN}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Queries -----------------------------------------------------------------------------------

TEST_F(Yard, SamplePositionFindsTheSurfaceNearAPoint) {
    struct Case {
        glm::vec3 at;
        float radius;
        bool hit;
    };
    const Case cases[] = {
        {{-6, 1, 0}, 1.5f, true},   // above the floor
        {{-6, 1, 0}, 0.5f, false},  // too far above
        {{0, 1, 0}, 0.8f, false},   // inside the crate
        {{12, 0, 0}, 3.0f, true},   // off the floor's edge (kept 0.5 m in from it)
        {{30, 0, 30}, 5.0f, false}, // nowhere near
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMeshQuery::SamplePosition(c.at, c.radius, hit), c.hit) << c.at.x << " " << c.at.y;
        EXPECT_EQ(hit.hit, c.hit);
        if (!c.hit) continue;
        EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
        EXPECT_NEAR(hit.distance, glm::length(hit.position - c.at), 1e-4f);
        EXPECT_LE(hit.distance, c.radius);
    }
}

TEST_F(Yard, RandomPointsLieOnTheSurface) {
    NavMeshHit hit;
    for (int i = 0; i < 100; ++i) {
        glm::vec3 p;
        ASSERT_TRUE(NavMeshQuery::RandomPoint(p));
        EXPECT_TRUE(NavMeshQuery::SamplePosition(p, 0.05f, hit)) << p.x << " " << p.z;
        EXPECT_FALSE(navtest::legCrossesBox(p, p, kCrate, 0.0f));
        EXPECT_LE(std::max(std::abs(p.x), std::abs(p.z)), 10.0f);
    }
    const glm::vec3 center(-5, 0, -5);
    for (int i = 0; i < 50; ++i) {
        glm::vec3 p;
        ASSERT_TRUE(NavMeshQuery::RandomPointInCircle(center, 2.0f, p));
        EXPECT_LE(flatDistance(p, center), 2.0f + 1e-3f);
        EXPECT_TRUE(NavMeshQuery::SamplePosition(p, 0.05f, hit));
    }
    glm::vec3 p;
    EXPECT_FALSE(NavMeshQuery::RandomPointInCircle({40, 0, 40}, 2.0f, p)) << "centre off the mesh";
}

TEST_F(Yard, PathsGoAroundTheCrate) {
    NavPath path;
    ASSERT_TRUE(NavMeshQuery::CalculatePath({-6, 0, 0}, {6, 0, 0}, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_LT(flatDistance(path.corners.front(), {-6, 0, 0}), 1e-3f);
    EXPECT_LT(flatDistance(path.corners.back(), {6, 0, 0}), 1e-3f);
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        EXPECT_FALSE(navtest::legCrossesBox(path.corners[i - 1], path.corners[i], kCrate, 0.3f)) << i;
}

TEST_F(Yard, SeededRandomPointsRepeat) {
    auto draw = [&] {
        std::vector<glm::vec3> points;
        for (int i = 0; i < 5; ++i) {
            glm::vec3 p, q;
            EXPECT_TRUE(NavMeshQuery::RandomPoint(p));
            EXPECT_TRUE(NavMeshQuery::RandomPointInCircle({-5, 0, -5}, 3.0f, q));
            points.push_back(p);
            points.push_back(q);
        }
        return points;
    };
    world.random().setSeed(99);
    const auto first = draw();
    world.random().setSeed(99);
    EXPECT_EQ(draw(), first);
    world.random().setSeed(100);
    EXPECT_NE(draw(), first);
}

TEST_F(NavWorld, QueriesWithoutAMeshFindNothing) {
    NavMeshHit hit;
    glm::vec3 p(1.0f);
    NavPath path;
    EXPECT_FALSE(NavMeshQuery::SamplePosition({0, 0, 0}, 10.0f, hit));
    EXPECT_FALSE(NavMeshQuery::RandomPoint(p));
    EXPECT_FALSE(NavMeshQuery::RandomPointInCircle({0, 0, 0}, 5.0f, p));
    EXPECT_FALSE(NavMeshQuery::CalculatePath({0, 0, 0}, {1, 0, 1}, path));
    EXPECT_EQ(p, glm::vec3(1.0f));
    EXPECT_FALSE(nav().rebuild()) << "no sources";
    EXPECT_FALSE(nav().lastBuildError().empty());
}

} // namespace
