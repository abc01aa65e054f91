// Once fighters run, their frames allocate nothing: patrolling, noticing, turning, shooting and
// being shot reuse their buffers. (Its own executable: it replaces operator new.)

#include "ai_fixture.h"
#include "engine/testing/allocation_counter.h"

using eng::test::allocationCount;

using namespace eng;

namespace kit::test {
namespace {

// The counter itself: a "no allocation" result means something only if allocations are seen.
TEST(AllocationCounter, SeesAnAllocation) {
    if (!eng::test::kCountsAllocations)
        GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    static int* volatile kept = nullptr; // volatile: the compiler may not fold the pair away
    EXPECT_GE(eng::test::allocationsDuring([] {
                  kept = new int(1);
                  delete kept;
              }),
              1u);
}

TEST_F(AIWorld, FightingAndPatrollingFramesAllocateNothing) {
    if (!eng::test::kCountsAllocations) GTEST_SKIP() << "the sanitizer counts its own way";
    floor();
    wall("Crate", {0, 1.25f, 0}, {3, 2.5f, 1});
    SceneObject* route = object("Route", {0, 0, 0});
    for (glm::vec3 p : {glm::vec3(-15, 0, -15), glm::vec3(15, 0, -15), glm::vec3(15, 0, 15)})
        object("Point", p, route);
    buildNav();
    std::vector<AIFighter*> all;
    for (int i = 0; i < 4; ++i)
        all.push_back(fighter("Fighter", {{-4.f + 3.f * i, 0, i % 2 ? -8.f : 8.f},
                                          i % 2 ? 0.f : 180.f,
                                          1 + i % 2,
                                          i < 2 ? AIIdleBehaviour::Patrol : AIIdleBehaviour::StandWatch,
                                          1e9f,
                                          [&](AIFighter& f) {
                                              f.patrolRoute = ObjectHandle(route);
                                              f.useCover =
                                                  false; // a search plans paths: an event, not a frame
                                          }}));
    AIFighter* walker =
        fighter("Walker", {{-15, 0, -6}, 0, 3, AIIdleBehaviour::Patrol, 1e9f, [&](AIFighter& f) {
                               f.patrolRoute = ObjectHandle(route);
                               f.noticeDistance = 1.f;
                           }});
    seconds(10); // first hits on each kind of part, first long rays: one-time growth
    ASSERT_GT(all[0]->gun->shotsFired(), 0) << "they fight";
    const glm::vec3 walkerBefore = walker->transform().position();
    const size_t before = allocationCount();
    seconds(10);
    EXPECT_EQ(allocationCount() - before, 0u);
    EXPECT_GT(flatDistance(walker->transform().position(), walkerBefore), 10.f) << "the walker kept walking";
}

} // namespace
} // namespace kit::test
