// The effects kit on its own: the shatter pool and the minimap's dots.

#include "kits/effects/mesh_shatter.h"
#include "kits/effects/mini_map.h"
#include "kits/effects/mini_map_marker.h"

#include "engine/render/mesh_renderer.h"
#include "engine/testing/scenario.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

namespace {

// Follows the pool from part full, through overflow, to idle. The capacity is lowered to 20 before
// the first shatter so that two boxes are enough to exceed it.
TEST(MeshShatter, PiecesTileTheMeshFallAndGoBackToAFullPool) {
    eng::test::Scenario s;
    auto& shatter = s.createWith<kit::MeshShatter>("Shatter");
    shatter.capacity = 20;
    eng::SceneObject& box = s.create("Box");
    box.transform().setPosition({0, 1, 0});
    box.transform().setLocalScale({0.36f, 0.36f, 0.12f}); // 3 x 3 x 1 pieces of 0.12 m
    s.add<eng::MeshRenderer>(box);
    EXPECT_EQ(shatter.shatter(box), 9);
    EXPECT_FALSE(box.getComponent<eng::MeshRenderer>()->enabled());
    EXPECT_EQ(shatter.liveCount(), 9);

    // More than the pool holds: the oldest give way, the pool does not grow.
    eng::SceneObject& big = s.create("Big");
    // A 1 m cube yields 27 pieces, three along each axis, so its pieces are larger than the 0.12 m
    // ones of the first box.
    big.transform().setLocalScale({1, 1, 1});
    s.add<eng::MeshRenderer>(big);
    EXPECT_EQ(shatter.shatter(big), 27);
    // The return value counts the pieces made, not those left alive. 9 + 27 is 36 for 20 places,
    // so the 16 oldest give way: the first box's 9 and 7 of this one's.
    EXPECT_EQ(shatter.pooledCount(), 20);
    EXPECT_EQ(shatter.liveCount(), 20);

    s.stepSeconds(shatter.lifetime + 0.1);
    EXPECT_EQ(shatter.liveCount(), 0);
    // The pool keeps its size when the pieces expire, so they are kept for reuse and not
    // destroyed.
    EXPECT_EQ(shatter.pooledCount(), 20);
}

// The renderer sits on a child of the spared object, so the exemption has to cover everything
// below the object passed in. No shatter component is created here; of() supplies one.
TEST(MeshShatter, ASparedSubtreeStaysWhole) {
    eng::test::Scenario s;
    eng::SceneObject& body = s.create("Body");
    s.add<eng::MeshRenderer>(body);
    eng::SceneObject& gun = s.create("Gun", &body);
    s.add<eng::MeshRenderer>(s.create("Model", &gun));
    kit::MeshShatter& shatter = kit::MeshShatter::of(s.world());
    EXPECT_GT(shatter.shatter(body, glm::vec3(0.f), &gun), 0);
    EXPECT_TRUE(gun.transform().find("Model")->object().getComponent<eng::MeshRenderer>()->enabled());
}

// The map is 200 wide, so its half-width is 100. With a range of 20, the marker at 10 lands at 10
// / 20 * 100 = 50, and the one at 50 is out of range and not shown.
TEST(MiniMap, MarkersInRangeAreDotsAndARemovedMarkerIsGone) {
    eng::test::Scenario s;
    eng::SceneObject& canvas = s.create("Canvas");
    s.add<eng::Canvas>(canvas);
    s.add<eng::RectTransform>(canvas).fillParent();
    eng::SceneObject& mapObject = s.create("Map", &canvas);
    s.add<eng::RectTransform>(mapObject).sizeDelta = {200, 200};
    eng::SceneObject& player = s.create("Player");
    auto& map = s.add<kit::MiniMap>(mapObject);
    map.follow = player.handle();
    map.range = 20.f;
    map.rotateWithFollow = false;

    eng::SceneObject& near = s.create("Near");
    near.transform().setPosition({10, 0, 0});
    auto& nearMarker = s.add<kit::MiniMapMarker>(near);
    eng::SceneObject& far = s.create("Far");
    far.transform().setPosition({0, 0, 50});
    s.add<kit::MiniMapMarker>(far);
    s.step(1);
    EXPECT_EQ(map.shownCount(), 1);
    bool inside = false;
    const glm::vec2 at = map.mapPoint(near.transform().position(), inside);
    EXPECT_TRUE(inside);
    EXPECT_NEAR(at.x, 50.f, 1e-3f) << "half the range is half the map's half-width";

    // Turned with the player: facing +X puts the marker straight ahead (up).
    map.rotateWithFollow = true;
    // No frame passes before the next mapPoint, so it has to read the player's rotation at the
    // time of the call.
    player.transform().setEulerAngles({0, 90, 0});
    const glm::vec2 ahead = map.mapPoint(near.transform().position(), inside);
    EXPECT_NEAR(ahead.x, 0.f, 1e-3f);
    EXPECT_NEAR(ahead.y, 50.f, 1e-3f);

    // Destroys the component and leaves its object in range, so the dot must depend on the marker
    // itself.
    eng::destroy(&nearMarker);
    s.step(2);
    EXPECT_EQ(map.shownCount(), 0);
}

} // namespace
