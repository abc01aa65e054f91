// Once fighters run, their frames allocate nothing: patrolling, noticing, turning, shooting and
// being shot reuse their buffers. (Its own executable: it replaces operator new.)

#include "ai_fixture.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The address sanitizer brings its own operator new; count only in plain builds.
#if defined(__SANITIZE_ADDRESS__)
#define COUNT_ALLOCATIONS 0
#else
#define COUNT_ALLOCATIONS 1
#endif

namespace {
std::atomic<size_t> allocations{0};
} // namespace

#if COUNT_ALLOCATIONS
namespace {
void* counted(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return counted(size);
}
void* operator new[](std::size_t size) {
    return counted(size);
}
// GCC pairs the replaced operator new with delete, not with free; this pairing is the point here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
#endif

using namespace eng;

namespace kit::test {
namespace {

TEST_F(AIWorld, FightingAndPatrollingFramesAllocateNothing) {
    if (!COUNT_ALLOCATIONS) GTEST_SKIP() << "the sanitizer counts its own way";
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
    const size_t before = allocations.load();
    seconds(10);
    EXPECT_EQ(allocations.load() - before, 0u);
    EXPECT_GT(flatDistance(walker->transform().position(), walkerBefore), 10.f) << "the walker kept walking";
}

} // namespace
} // namespace kit::test
