// The effects run on warm pools: once a level has shown its first shatter and its minimap, frames
// with pieces in flight, the next bodies breaking and the minimap's dots allocate nothing.
// (Its own executable: it replaces operator new.)

#include "engine/testing/allocation_counter.h"
#include "kits/effects/mesh_shatter.h"
#include "kits/effects/mini_map.h"
#include "kits/effects/mini_map_marker.h"

#include "engine/render/mesh_renderer.h"
#include "engine/testing/scenario.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using eng::test::allocationsDuring;

namespace {

TEST(EffectsAllocation, WarmShatterAndMinimapFramesAllocateNothing) {
    if (!eng::test::kCountsAllocations) GTEST_SKIP() << "the sanitizer counts its own way";
    eng::test::Scenario s;
    auto& shatter = kit::MeshShatter::of(s.world());
    shatter.capacity = 128;
    shatter.prewarm(128);
    // A body of a few meshes, broken again and again.
    eng::SceneObject& body = s.create("Body");
    std::vector<eng::MeshRenderer*> parts;
    for (int i = 0; i < 5; ++i) {
        eng::SceneObject& part = s.create("Part", &body);
        part.transform().setLocalPosition({0.f, 0.3f * static_cast<float>(i), 0.f});
        part.transform().setLocalScale({0.3f, 0.3f, 0.2f});
        parts.push_back(&s.add<eng::MeshRenderer>(part));
    }
    eng::SceneObject& canvas = s.create("Canvas");
    s.add<eng::Canvas>(canvas);
    s.add<eng::RectTransform>(canvas).fillParent();
    eng::SceneObject& mapObject = s.create("Map", &canvas);
    s.add<eng::RectTransform>(mapObject).sizeDelta = {200, 200};
    auto& map = s.add<kit::MiniMap>(mapObject);
    for (int i = 0; i < 12; ++i) {
        eng::SceneObject& m = s.create("Marked");
        m.transform().setPosition({static_cast<float>(i) - 6.f, 0.f, 5.f});
        s.add<kit::MiniMapMarker>(m);
    }
    auto breakBody = [&] {
        for (eng::MeshRenderer* r : parts)
            r->setEnabled(true);
        shatter.shatter(body);
    };
    breakBody();
    s.step(30); // the first frames size every buffer

    EXPECT_EQ(allocationsDuring([&] { s.step(60); }), 0u) << "frames with pieces in flight";
    EXPECT_EQ(allocationsDuring([&] { shatter.shatter(body); }), 0u) << "hidden meshes: nothing to break";
    for (eng::MeshRenderer* r : parts)
        r->setEnabled(true);
    EXPECT_EQ(allocationsDuring([&] { shatter.shatter(body); }), 0u) << "breaking a body on a warm pool";
    EXPECT_EQ(allocationsDuring([&] { shatter.burst({0, 1, 0}, eng::Color::white(), 40, 0.1f); }), 0u);
    EXPECT_GT(map.shownCount(), 0);
}

} // namespace
