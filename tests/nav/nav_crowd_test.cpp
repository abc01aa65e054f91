// Crowd agents: paths, arrival and braking, crossing without overlap, warp, stop and resume,
// rotation, agents without a mesh, and repeatable runs.

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_mesh.h"
#include "nav_test_scenes.h"

using namespace eng;

namespace {

// Steps NavCrowd at a fixed 60 Hz and checks what its agents report between updates: position,
// velocity, rotation, path state and arrival. A test gives the crowd a mesh from the navtest
// helpers, adds agents, sets destinations and lets run advance the frames, with one callback
// ending the loop and another sampling each frame. The mesh has to be set before a destination,
// because a crowd without one refuses the request. Tests on the plain floor share a fixture that
// is rebuilt for each test, while the others construct their own crowd. Distances and speeds are
// mostly taken in the horizontal plane, so small height offsets from the mesh do not eat into the
// tolerances.
constexpr float kFrame = 1.0f / 60.0f;

float flatDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}
float flatSpeed(glm::vec3 v) {
    return std::hypot(v.x, v.z);
}

// Steps the crowd frame by frame for up to `seconds`, or until `done` says so. Returns whether
// `done` was reached.
bool run(NavCrowd& crowd, float seconds, const std::function<bool()>& done = {},
         const std::function<void()>& eachFrame = {}) {
    // The cast rounds down, and kFrame as a float is slightly more than 1/60, so a run of 1 s
    // steps 59 frames and one of 0.5 s steps 29. Bounds in the tests must not rely on the exact
    // round number.
    const int frames = static_cast<int>(seconds / kFrame);
    for (int i = 0; i < frames; ++i) {
        crowd.update(kFrame);
        // Sampling comes before the `done` check so that the frame which ends the run is sampled
        // too.
        if (eachFrame) eachFrame();
        if (done && done()) return true;
    }
    // An empty `done` makes a full-length run count as success; with a `done` given, running out
    // of frames is a failure.
    return !done;
}

// Gives each test its own crowd on a 40 x 40 m floor centred on the origin. gtest constructs a new
// fixture per test, so no agents carry over from one to the next.
class CrowdOnFloor : public ::testing::Test {
protected:
    void SetUp() override {
        mesh = navtest::build(navtest::plane(20.0f));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the mesh
        // without checking it again.
        ASSERT_TRUE(mesh);
        crowd.setMesh(mesh);
    }

    // Declared before the crowd and therefore destroyed after it, which keeps an owner of the mesh
    // alive until the crowd is gone.
    std::shared_ptr<NavMesh> mesh;
    NavCrowd crowd;
};

// One row of the arrival table. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct ArrivalCase {
    const char* name;
    float stoppingDistance;
    bool autoBraking;
};

// The fixture already derives from ::testing::Test, so WithParamInterface adds just the parameter
// access; TestWithParam would bring in a second Test base.
class Arrival : public CrowdOnFloor, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(Arrival, StopsWithinTheStoppingDistanceAndStaysStopped) {
    const ArrivalCase& c = GetParam();
    NavAgentParams params;
    params.stoppingDistance = c.stoppingDistance;
    params.autoBraking = c.autoBraking;
    const NavAgentId agent = crowd.addAgent({-10.0f, 0.0f, 0.0f}, params);
    const glm::vec3 goal(10.0f, 0.0f, 0.0f);
    ASSERT_TRUE(crowd.setDestination(agent, goal));

    // Starts larger than any distance on the floor, so the first sample replaces it.
    float closest = 1e9f;
    ASSERT_TRUE(run(
        crowd, 15.0f, [&] { return crowd.arrived(agent); },
        [&] { closest = std::min(closest, flatDistance(crowd.position(agent), goal)); }));
    EXPECT_FALSE(crowd.pathPending(agent));
    EXPECT_TRUE(crowd.hasPath(agent));
    EXPECT_EQ(crowd.pathStatus(agent), NavPathStatus::Complete);
    // Without braking the arrival is seen on the frame that passes the end.
    const float frameStep = c.autoBraking ? 0.0f : params.speed * kFrame;
    // The 0.02 m floor gives a zero stopping distance a reachable target. With braking, AtThePoint
    // may have 0.02 + 0 + 0.01 = 0.03 m left and ShortOfIt 1.51 m.
    EXPECT_LE(crowd.remainingDistance(agent), std::max(c.stoppingDistance, 0.02f) + frameStep + 0.01f);

    // Brought to a standstill and kept there.
    run(crowd, 2.0f, {}, [&] { closest = std::min(closest, flatDistance(crowd.position(agent), goal)); });
    EXPECT_LT(flatSpeed(crowd.velocity(agent)), 1e-3f);
    EXPECT_TRUE(crowd.arrived(agent));
    // Low speed alone could hide a slow creep, so the position is compared as well: less than 0.1
    // mm of drift over another second.
    const glm::vec3 rest = crowd.position(agent);
    run(crowd, 1.0f);
    EXPECT_LT(flatDistance(crowd.position(agent), rest), 1e-4f);

    const float finalDistance = flatDistance(rest, goal);
    if (c.autoBraking) {
        // Braked to stop at the stopping distance: neither short of it nor past it.
        EXPECT_NEAR(finalDistance, std::max(c.stoppingDistance, 0.0f), 0.06f);
        // Catches an agent that ran in too far and came back, which the check on the final
        // distance would miss. For ShortOfIt it may not have been nearer than 1.44 m at any
        // sampled frame; for AtThePoint the bound is negative and holds by itself.
        EXPECT_GE(closest, c.stoppingDistance - 0.06f);
    } else {
        // Full speed to the end, then coasting to a stop beyond it.
        EXPECT_LE(closest, std::max(c.stoppingDistance, 0.02f) + 0.06f);
        // Stopping from speed v at deceleration a takes v / a seconds at an average of v / 2,
        // which gives v * v / (2 * a).
        const float coast = params.speed * params.speed / (2.0f * params.acceleration);
        EXPECT_LE(finalDistance, coast + 0.1f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Arrival,
                         ::testing::Values(ArrivalCase{"AtThePoint", 0.0f, true},
                                           ArrivalCase{"ShortOfIt", 1.5f, true},
                                           ArrivalCase{"WellShort", 4.0f, true},
                                           ArrivalCase{"NoBraking", 0.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrowdOnFloor, PathIsPendingUntilTheSearchIsDone) {
    const NavAgentId agent = crowd.addAgent({-10.0f, 0.0f, 0.0f});
    // Before a destination is set there is no search, no path and a distance of zero. The checks
    // below tell this state apart from one where a search is still running.
    EXPECT_FALSE(crowd.pathPending(agent));
    EXPECT_EQ(crowd.pathStatus(agent), NavPathStatus::None);
    EXPECT_FLOAT_EQ(crowd.remainingDistance(agent), 0.0f);

    ASSERT_TRUE(crowd.setDestination(agent, {10.0f, 0.0f, 5.0f}));
    // No update has run since the request, so the search cannot have finished and the pending
    // state can be observed.
    EXPECT_TRUE(crowd.pathPending(agent));
    EXPECT_FALSE(crowd.hasPath(agent));
    // Not known yet: the straight line, never a misleading zero.
    EXPECT_NEAR(crowd.remainingDistance(agent), std::hypot(20.0f, 5.0f), 1e-3f);

    ASSERT_TRUE(run(crowd, 1.0f, [&] { return !crowd.pathPending(agent); }));
    EXPECT_TRUE(crowd.hasPath(agent));
    EXPECT_EQ(crowd.pathStatus(agent), NavPathStatus::Complete);
    // On an open floor the path is the straight line, about 20.62 m, so the value hardly changes
    // when the real path replaces the estimate. The tolerance leaves room for steps already taken.
    EXPECT_NEAR(crowd.remainingDistance(agent), std::hypot(20.0f, 5.0f), 0.2f);

    crowd.resetPath(agent);
    EXPECT_FALSE(crowd.hasPath(agent));
    EXPECT_EQ(crowd.pathStatus(agent), NavPathStatus::None);
    // The agent may have picked up speed by now; a second without a path must bring it to rest.
    run(crowd, 1.0f);
    EXPECT_LT(flatSpeed(crowd.velocity(agent)), 1e-3f);
}

TEST_F(CrowdOnFloor, RemainingDistanceFollowsThePathAroundAnObstacle) {
    NavGeometry geometry = navtest::plane(20.0f);
    geometry.addBox(NavBox{{0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 8.0f}}); // a wall across the way
    auto walled = navtest::build(geometry);
    // Replaces the fixture's mesh while the crowd is still empty, so the agent below starts out on
    // the walled one.
    crowd.setMesh(walled);
    const NavAgentId agent = crowd.addAgent({-6.0f, 0.0f, 0.0f});
    ASSERT_TRUE(crowd.setDestination(agent, {6.0f, 0.0f, 0.0f}));
    ASSERT_TRUE(run(crowd, 1.0f, [&] { return !crowd.pathPending(agent); }));
    NavPath path;
    walled->findPath({-6.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}, path);
    // The wall reaches from z = -8 to 8, so even a path without clearance needs two legs of
    // hypot(5, 8) = 9.43 m plus 2 m along the wall's end, 20.87 m in all. The straight line would
    // be 12 m.
    EXPECT_GT(path.length(), 20.0f);
    // A separate query on the same mesh supplies the reference, and 5% absorbs the difference
    // between the two ways of finding the path.
    EXPECT_NEAR(crowd.remainingDistance(agent), path.length(), path.length() * 0.05f);
    ASSERT_TRUE(run(crowd, 20.0f, [&] { return crowd.arrived(agent); }));
}

TEST(CrowdIslands, UnreachableDestinationIsReportedPartialAndWalkedTowards) {
    auto mesh = navtest::build(navtest::twoIslands());
    NavCrowd crowd;
    crowd.setMesh(mesh);
    const NavAgentId agent = crowd.addAgent({-10.0f, 0.0f, 0.0f});

    // Off any mesh: refused, nothing changes.
    EXPECT_FALSE(crowd.setDestination(agent, {0.0f, 0.0f, 30.0f}));
    // A refused request must leave no trace: still not pending and still without a status.
    EXPECT_FALSE(crowd.pathPending(agent));
    EXPECT_EQ(crowd.pathStatus(agent), NavPathStatus::None);

    // On the other island: accepted, found partial, walked to the near edge and no further.
    ASSERT_TRUE(crowd.setDestination(agent, {8.0f, 0.0f, 0.0f}));
    float furthest = -1e9f;
    ASSERT_TRUE(run(crowd, 1.0f, [&] { return !crowd.pathPending(agent); }));
    EXPECT_EQ(crowd.pathStatus(agent), NavPathStatus::Partial);
    EXPECT_TRUE(crowd.hasPath(agent));
    // Arrival also turns true at the end of a partial path, so it does not prove that the goal was
    // reached. Code that cares has to look at pathStatus too, as the next check does.
    ASSERT_TRUE(run(
        crowd, 10.0f, [&] { return crowd.arrived(agent); },
        [&] { furthest = std::max(furthest, crowd.position(agent).x); }));
    EXPECT_EQ(crowd.pathStatus(agent), NavPathStatus::Partial);
    // The island ends at x = -2 and the walkable surface somewhat before it, so the agent has to
    // finish between -3 and -2: right at the edge, not stuck halfway.
    EXPECT_GT(crowd.position(agent).x, -3.0f);
    EXPECT_LT(furthest, -2.0f);
    // It stays partial (Detour keeps trying in the background) and the agent stays put.
    run(crowd, 3.0f, {}, [&] { furthest = std::max(furthest, crowd.position(agent).x); });
    EXPECT_EQ(crowd.pathStatus(agent), NavPathStatus::Partial);
    EXPECT_FALSE(crowd.pathPending(agent));
    EXPECT_LT(furthest, -2.0f);
}

// Start, goal and radius for each of two agents; their other parameters stay at the defaults, so
// both have the same speed.
struct CrossingCase {
    const char* name;
    glm::vec3 startA, goalA, startB, goalB;
    float radiusA, radiusB;
};

class Crossing : public CrowdOnFloor, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(Crossing, AgentsPassWithoutOverlapping) {
    const CrossingCase& c = GetParam();
    NavAgentParams a;
    a.radius = c.radiusA;
    NavAgentParams b;
    b.radius = c.radiusB;
    const NavAgentId first = crowd.addAgent(c.startA, a);
    const NavAgentId second = crowd.addAgent(c.startB, b);
    ASSERT_TRUE(crowd.setDestination(first, c.goalA));
    ASSERT_TRUE(crowd.setDestination(second, c.goalB));

    float closest = 1e9f;
    // Both must report arrival on the same frame, so the one that gets there first has to keep
    // reporting it while the other is still walking.
    ASSERT_TRUE(run(
        crowd, 30.0f, [&] { return crowd.arrived(first) && crowd.arrived(second); },
        [&] { closest = std::min(closest, flatDistance(crowd.position(first), crowd.position(second))); }));
    // Avoidance keeps them apart; a sliver of overlap is what the collision pass tolerates.
    EXPECT_GE(closest, (c.radiusA + c.radiusB) * 0.95f);
    EXPECT_LT(flatDistance(crowd.position(first), c.goalA), 0.1f);
    EXPECT_LT(flatDistance(crowd.position(second), c.goalB), 0.1f);
}

// In each case the straight lines would lead to an overlap. HeadOn runs 5 cm apart, RightAngle
// brings both to the origin after 10 m, and BigAndSmall passes 1 m apart where the radii add up to
// 1.6 m.
INSTANTIATE_TEST_SUITE_P(
    Cases, Crossing,
    ::testing::Values(
        CrossingCase{"HeadOn", {-10, 0, 0}, {10, 0, 0}, {10, 0, 0.05f}, {-10, 0, 0.05f}, 0.5f, 0.5f},
        CrossingCase{"RightAngle", {-10, 0, 0}, {10, 0, 0}, {0, 0, -10}, {0, 0, 10}, 0.5f, 0.5f},
        CrossingCase{"BigAndSmall", {-10, 0, 1}, {10, 0, 1}, {10, 0, 0}, {-10, 0, 0}, 1.2f, 0.4f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrowdOnFloor, WarpMovesOntoTheMeshAndClearsThePath) {
    const NavAgentId agent = crowd.addAgent({-10.0f, 0.0f, 0.0f});
    ASSERT_TRUE(crowd.setDestination(agent, {10.0f, 0.0f, 0.0f}));
    run(crowd, 1.0f);
    // The agent has to be moving here, or the zero velocity checked after the warp would prove
    // nothing.
    ASSERT_GT(flatSpeed(crowd.velocity(agent)), 1.0f);

    // The target is 1 m above the floor; the warp snaps it down and takes effect without an
    // update, so the checks that follow read the state directly.
    ASSERT_TRUE(crowd.warp(agent, {5.0f, 1.0f, 5.0f}));
    EXPECT_NEAR(flatDistance(crowd.position(agent), {5.0f, 0.0f, 5.0f}), 0.0f, 1e-4f);
    EXPECT_NEAR(crowd.position(agent).y, 0.0f, 0.05f);
    EXPECT_FALSE(crowd.hasPath(agent));
    EXPECT_FLOAT_EQ(flatSpeed(crowd.velocity(agent)), 0.0f);
    // Had the old destination survived the warp, the agent would walk off during this half second.
    run(crowd, 0.5f);
    EXPECT_LT(flatDistance(crowd.position(agent), {5.0f, 0.0f, 5.0f}), 1e-3f);

    // Too far from any surface: refused, the agent stays where it is.
    EXPECT_FALSE(crowd.warp(agent, {60.0f, 0.0f, 0.0f}));
    EXPECT_LT(flatDistance(crowd.position(agent), {5.0f, 0.0f, 5.0f}), 1e-3f);
    EXPECT_TRUE(crowd.isOnNavMesh(agent));

    // After one accepted and one refused warp the agent must still take a new destination and
    // reach it.
    ASSERT_TRUE(crowd.setDestination(agent, {-5.0f, 0.0f, 5.0f}));
    ASSERT_TRUE(run(crowd, 10.0f, [&] { return crowd.arrived(agent); }));
}

TEST_F(CrowdOnFloor, StopBrakesAndKeepsThePathResumeWalksOn) {
    const NavAgentId agent = crowd.addAgent({-15.0f, 0.0f, 0.0f});
    ASSERT_TRUE(crowd.setDestination(agent, {15.0f, 0.0f, 0.0f}));
    run(crowd, 2.0f);
    ASSERT_GT(flatSpeed(crowd.velocity(agent)), 3.0f);

    crowd.setStopped(agent, true);
    EXPECT_TRUE(crowd.isStopped(agent));
    run(crowd, 1.0f);
    EXPECT_LT(flatSpeed(crowd.velocity(agent)), 1e-3f);
    const glm::vec3 held = crowd.position(agent);
    run(crowd, 1.0f);
    EXPECT_LT(flatDistance(crowd.position(agent), held), 1e-4f);
    EXPECT_TRUE(crowd.hasPath(agent));
    EXPECT_FALSE(crowd.pathPending(agent));
    // Standing still is not arrival: the agent is held far from its goal, and waiting code must
    // not take the stop for the end of the trip.
    EXPECT_FALSE(crowd.arrived(agent));

    crowd.setStopped(agent, false);
    // Resuming goes on along the path that was kept; a pending state here would mean that a new
    // search had been started.
    EXPECT_FALSE(crowd.pathPending(agent));
    run(crowd, 0.5f);
    EXPECT_GT(flatSpeed(crowd.velocity(agent)), 1.0f);
    ASSERT_TRUE(run(crowd, 15.0f, [&] { return crowd.arrived(agent); }));
    EXPECT_LT(flatDistance(crowd.position(agent), {15.0f, 0.0f, 0.0f}), 0.05f);
}

TEST_F(CrowdOnFloor, StoppedWhileApproachingHoldsTooAndSpeedZeroMeansNoMotion) {
    // The trip is just 2 m long, so the stop falls in the final approach rather than at cruising
    // speed as in the test above.
    const NavAgentId agent = crowd.addAgent({-2.0f, 0.0f, 0.0f});
    ASSERT_TRUE(crowd.setDestination(agent, {0.0f, 0.0f, 0.0f}));
    run(crowd, 0.4f); // near the end by now
    crowd.setStopped(agent, true);
    run(crowd, 1.0f);
    EXPECT_LT(flatSpeed(crowd.velocity(agent)), 1e-3f);
    EXPECT_FALSE(crowd.arrived(agent));
    crowd.setStopped(agent, false);
    ASSERT_TRUE(run(crowd, 3.0f, [&] { return crowd.arrived(agent); }));

    // Any remaining motion would otherwise be counted against the start position taken below.
    run(crowd, 1.0f); // let it settle

    crowd.setSpeed(agent, 0.0f);
    // A speed of zero does not make the request fail; the destination is accepted and the agent
    // simply stays where it is.
    ASSERT_TRUE(crowd.setDestination(agent, {5.0f, 0.0f, 0.0f}));
    const glm::vec3 start = crowd.position(agent);
    run(crowd, 1.0f);
    EXPECT_LT(flatDistance(crowd.position(agent), start), 1e-3f);
}

TEST_F(CrowdOnFloor, BodyTurnsTowardTheVelocityAtTheAngularSpeed) {
    NavAgentParams params;
    params.angularSpeed = 90.0f;
    const NavAgentId agent = crowd.addAgent({0.0f, 0.0f, 0.0f}, params);
    // Turns the body's forward axis, +z, into an angle about y: 0 facing +z, rising to 90 degrees
    // facing +x. The turn in this test stays far from the wrap at 180 degrees, so angles can be
    // subtracted directly.
    auto heading = [&] {
        const glm::vec3 f = crowd.rotation(agent) * glm::vec3(0, 0, 1);
        return std::atan2(f.x, f.z);
    };
    EXPECT_NEAR(heading(), 0.0f, 1e-5f); // facing +z
    ASSERT_TRUE(crowd.setDestination(agent, {10.0f, 0.0f, 0.0f}));
    // A quarter turn toward +x at 90 degrees a second takes a second, never less.
    float previous = heading();
    run(crowd, 0.5f, {}, [&] {
        const float h = heading();
        // At 90 degrees a second one frame allows 1.5 degrees; the small extra covers float
        // rounding.
        EXPECT_LE(h - previous, glm::radians(90.0f) * kFrame + 1e-4f);
        previous = h;
    });
    // The run above steps 29 frames, at most 43.5 degrees, so 46 still leaves some slack.
    EXPECT_LT(heading(), glm::radians(46.0f));
    // By the end of this run there has been time for 88 * 1.5 = 132 degrees, so the body must have
    // stopped turning at 90 instead of running on.
    run(crowd, 1.0f);
    EXPECT_NEAR(heading(), glm::radians(90.0f), glm::radians(2.0f));

    // Takes effect at once. Half a turn may come out of atan2 as plus or minus pi, hence the
    // absolute value below.
    crowd.setRotation(agent, glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    EXPECT_NEAR(std::abs(heading()), glm::radians(180.0f), 1e-4f);
}

TEST(CrowdWithoutMesh, AgentsWaitOffTheMeshThenJoinIt) {
    NavCrowd crowd;
    NavAgentParams params;
    params.userId = 42;
    const NavAgentId agent = crowd.addAgent({3.0f, 5.0f, 3.0f}, params);
    ASSERT_TRUE(agent);
    EXPECT_EQ(crowd.userId(agent), 42u);
    EXPECT_FALSE(crowd.isOnNavMesh(agent));
    // Without a mesh there is nothing to snap to, so destinations and warps are both refused while
    // the agent itself remains valid.
    EXPECT_FALSE(crowd.setDestination(agent, {0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(crowd.warp(agent, {0.0f, 0.0f, 0.0f}));
    crowd.update(kFrame);
    // Compared exactly: an update must not touch an agent that is off the mesh, not even its
    // height.
    EXPECT_EQ(crowd.position(agent), glm::vec3(3.0f, 5.0f, 3.0f));

    // The arena's mesh arrives: the agent, 5 m up, is put down onto it.
    crowd.setMesh(navtest::build(navtest::plane(10.0f)));
    // Placement happens inside setMesh; no update is needed in between.
    EXPECT_TRUE(crowd.isOnNavMesh(agent));
    EXPECT_NEAR(crowd.position(agent).y, 0.0f, 0.05f);
    ASSERT_TRUE(crowd.setDestination(agent, {-5.0f, 0.0f, -5.0f}));
    run(crowd, 1.0f);

    // A rebuilt mesh: the agent keeps its place and its destination.
    const glm::vec3 before = crowd.position(agent);
    NavGeometry rebuilt = navtest::plane(10.0f);
    // The box sits on the straight line from (3, 3) to (-5, -5), so a path found on the old floor
    // would lead through it.
    rebuilt.addBox(NavBox{{-3.0f, 1.0f, -3.0f}, {1.0f, 1.0f, 1.0f}});
    crowd.setMesh(navtest::build(rebuilt));
    EXPECT_LT(flatDistance(crowd.position(agent), before), 1e-3f);
    // Swapping the mesh starts a new search for the kept destination, so the path is pending
    // again.
    EXPECT_TRUE(crowd.pathPending(agent));
    ASSERT_TRUE(run(crowd, 10.0f, [&] { return crowd.arrived(agent); }));
    EXPECT_LT(flatDistance(crowd.position(agent), {-5.0f, 0.0f, -5.0f}), 0.05f);

    // Far from the new surface: off the mesh until warped.
    const NavAgentId stray = crowd.addAgent({40.0f, 0.0f, 0.0f});
    EXPECT_FALSE(crowd.isOnNavMesh(stray));
    EXPECT_TRUE(crowd.warp(stray, {1.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(crowd.isOnNavMesh(stray));
}

TEST(CrowdIds, RemovedAgentsAreGoneAndAFullCrowdSaysSo) {
    NavCrowdSettings settings;
    settings.maxAgents = 2;
    NavCrowd crowd(settings);
    crowd.setMesh(navtest::build(navtest::plane(10.0f)));
    const NavAgentId a = crowd.addAgent({0, 0, 0});
    const NavAgentId b = crowd.addAgent({2, 0, 0});
    EXPECT_TRUE(a && b);
    // A full crowd returns an id that tests false instead of making room.
    EXPECT_FALSE(crowd.addAgent({4, 0, 0}));
    crowd.removeAgent(a);
    EXPECT_FALSE(crowd.isValid(a));
    EXPECT_EQ(crowd.agentCount(), 1);
    EXPECT_FALSE(crowd.setDestination(a, {1, 0, 1}));
    const NavAgentId c = crowd.addAgent({4, 0, 0});
    EXPECT_TRUE(c);
    EXPECT_NE(c, a); // same slot, new id
    // Checked again after the slot has been reused: the old id must not come to life as a handle
    // to the new agent.
    EXPECT_FALSE(crowd.isValid(a));
    EXPECT_TRUE(crowd.isValid(c));
}

TEST(CrowdOnTerrain, AgentsCrossARunTimeArenaOnItsSurface) {
    // 61 x 61 samples one metre apart, covering -30 to 30 m on both axes.
    NavTerrain terrain = navtest::hills(60);
    const NavBox obstacles[] = {
        NavBox{{0.0f, 1.0f, 0.0f}, {1.0f, 3.0f, 10.0f}}, NavBox{{12.0f, 1.0f, 8.0f}, {4.0f, 3.0f, 1.0f}},
        NavBox{{-12.0f, 1.0f, -8.0f}, {2.0f, 3.0f, 2.0f}, glm::angleAxis(0.6f, glm::vec3(0, 1, 0))}};
    NavBuildResult built = NavMesh::buildFromTerrain(terrain, obstacles, NavBuildSettings{});
    ASSERT_TRUE(built) << built.error;
    NavCrowd crowd;
    crowd.setMesh(built.mesh);

    // The fixed seed makes starts and goals the same on each run, so a failure can be repeated.
    navtest::Random random(5);
    std::vector<NavAgentId> agents;
    for (int i = 0; i < 6; ++i) {
        auto start = built.mesh->randomPoint(random);
        auto goal = built.mesh->randomPoint(random);
        ASSERT_TRUE(start && goal);
        agents.push_back(crowd.addAgent(*start));
        ASSERT_TRUE(crowd.setDestination(agents.back(), *goal));
    }
    auto allArrived = [&] {
        for (NavAgentId a : agents)
            if (!crowd.arrived(a)) return false;
        return true;
    };
    const bool done = run(crowd, 60.0f, allArrived, [&] {
        for (NavAgentId a : agents) {
            const glm::vec3 p = crowd.position(a);
            // A fatal assertion returns from this lambda alone. The failure is recorded, but the
            // simulation goes on and later frames may report again.
            ASSERT_TRUE(built.mesh->isPointOnMesh(p, 0.05f)) << p.x << ", " << p.y << ", " << p.z;
            // Passing the same point twice turns the segment test into a point-in-box test, with
            // the box grown by 0.2 m and its rotation taken into account.
            for (const NavBox& box : obstacles)
                ASSERT_FALSE(navtest::legCrossesBox(p, p, box, 0.2f));
        }
    });
    ASSERT_TRUE(done);
}

// Runs a busy scene and returns every agent's position, bit for bit.
std::vector<glm::vec3> busyScene() {
    auto mesh = navtest::build([] {
        NavGeometry geometry = navtest::plane(20.0f);
        geometry.addBox(NavBox{{0.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 6.0f}});
        return geometry;
    }());
    NavCrowd crowd;
    crowd.setMesh(mesh);
    // All speeds, starts and goals come from this one generator, so the order of the draws is part
    // of the scene. Reordering them gives a different scene, though still a repeatable one.
    navtest::Random random(99);
    std::vector<NavAgentId> agents;
    for (int i = 0; i < 12; ++i) {
        NavAgentParams params;
        // The generator returns values from 0 up to 1, so speeds lie between 2 and 5 m/s and
        // stopping distances below 1 m.
        params.speed = 2.0f + random() * 3.0f;
        params.stoppingDistance = random();
        agents.push_back(crowd.addAgent(*mesh->randomPoint(random), params));
        crowd.setDestination(agents.back(), *mesh->randomPoint(random));
    }
    std::vector<glm::vec3> trace;
    for (int frame = 0; frame < 600; ++frame) {
        crowd.update(kFrame);
        for (NavAgentId a : agents) {
            // New goals are drawn on arrival, in agent order. If one arrival shifts by a frame
            // between two runs, later draws go to other agents and a small difference grows into a
            // visible one.
            if (crowd.arrived(a)) crowd.setDestination(a, *mesh->randomPoint(random));
            trace.push_back(crowd.position(a));
        }
    }
    return trace;
}

TEST(CrowdDeterminism, SameCallsSameMotion) {
    const std::vector<glm::vec3> first = busyScene();
    const std::vector<glm::vec3> second = busyScene();
    // Has to be fatal, because the comparison below reads as many bytes from the second trace as
    // the first one holds.
    ASSERT_EQ(first.size(), second.size());
    // Compares bytes rather than values, so even 0.0 against -0.0 counts as a difference.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(glm::vec3)), 0);
}

} // namespace
