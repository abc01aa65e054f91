// Once a level runs, a frame of physics through the components allocates nothing: stepping,
// syncing, contact delivery and the queries all reuse their buffers.

#include "engine/testing/allocation_counter.h"
#include <random>

#include "components_fixture.h"

using eng::test::allocationCount;

using namespace eng;
using namespace eng::test;

namespace {

// Listens to the stays, as game code would.
class StayCounter : public Component {
public:
    int stays = 0;
    void OnCollisionStay(const Collision&) override { ++stays; }
    void OnTriggerStay(Collider&) override { ++stays; }
    ENG_COMPONENT(StayCounter, Component)
};

} // namespace

TEST_F(PhysicsComponents, SteadyFramesAllocateNothing) {
    if (!eng::test::kCountsAllocations)
        GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    ground()->object().addComponent<StayCounter>();
    BoxCollider* zone = box("Zone", {0, 0.5f, 0}, {40, 1, 40});
    zone->setIsTrigger(true);
    zone->object().addComponent<StayCounter>();
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(-15, 15);
    for (int i = 0; i < 40; ++i) {
        Rigidbody* crate = dynamicBox("Crate", {across(random), 1 + 0.3f * float(i), across(random)});
        crate->object().addComponent<StayCounter>();
    }
    object("Player", {5, 0, 5})->addComponent<CharacterController>()->setCenter({0, 1, 0});
    auto* player = world.find("Player")->getComponent<CharacterController>();

    std::vector<RaycastHit> hits;
    hits.reserve(64);
    std::vector<Collider*> found;
    found.reserve(128);
    auto frame = [&](int i) {
        player->Move({0.01f * std::sin(0.1f * float(i)), -0.05f, 0.01f});
        step();
        RaycastHit hit;
        Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit);
        Physics::RaycastAll({-30, 0.5f, 0}, {1, 0, 0}, hits);
        Physics::SphereCast({-30, 0.5f, 3}, 0.5f, {1, 0, 0}, hit);
        Physics::OverlapSphere({0, 0, 0}, 5, found);
    };
    // Buffers grow while the crates fall and pile up; once the pile has settled their sizes
    // are the working sizes.
    for (int i = 0; i < 400; ++i)
        frame(i);
    const size_t before = allocationCount();
    for (int i = 400; i < 500; ++i)
        frame(i);
    EXPECT_EQ(allocationCount() - before, 0u);
    EXPECT_GT(world.find("Zone")->getComponent<StayCounter>()->stays, 1000);
}
