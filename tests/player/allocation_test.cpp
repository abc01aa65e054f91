// Once a level runs, the rig's frames allocate nothing: walking, running, looking, the ladder,
// regeneration with the HUD readout and the cooldown rings all reuse what they have.

#include "engine/testing/allocation_counter.h"
#include "player_fixture.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/shell/saved_data.h"

using eng::test::allocationCount;

using playertest::PlayerWorld;

TEST(PlayerFrames, SteadyPlayAllocatesNothing) {
    if (!eng::test::kCountsAllocations)
        GTEST_SKIP() << "allocations are not counted under the address sanitizer";
    PlayerWorld w;
    w.floor();
    w.solid("Tower", {0, 2, 27.4f}, {4, 4, 4});
    eng::SceneObject& ladder = w.s.instantiate("player/Ladder");
    ladder.transform().setPosition({0, 0, 25});
    ladder.transform().setEulerAngles({0, 180, 0});
    auto& hud = w.s.create("HUD");
    w.s.add<eng::Canvas>(hud);
    w.s.add<eng::RectTransform>(hud);
    eng::prefs().setInt(game::keys::kHaveGrenades, 9);
    eng::SceneObject& grenades = w.s.instantiate("player/GrenadeButton", &hud);
    w.spawn({0, 0, 0}, 10);
    auto& number = w.s.createWith<eng::Text>("HealthNumber");
    auto& percent = w.s.createWith<eng::Text>("HealthPercent");
    auto& bar = w.s.createWith<eng::Image>("HealthBar");
    w.pc->healthtext = &number;
    w.pc->healthPercentage = &percent;
    w.pc->healthBar = &bar;

    // One lap: walk and run looking about, take a hit, walk up to the ladder and climb it.
    // Counted are the steady stretches; putting the weapon away for the ladder and drawing it
    // again are events.
    auto lap = [&](bool count) {
        size_t made = 0;
        w.rig->transform().setPosition({0, 0, 0});
        w.look->rotationX = 0.f;
        w.axis("Vertical", 1.f);
        w.s.step(10);
        size_t before = allocationCount();
        for (int i = 0; i < 120; ++i) {
            w.axis("Mouse X", (i % 20 < 10) ? 1.f : -1.f);
            w.axis("Mouse Y", (i % 30 < 15) ? 0.5f : -0.5f);
            if (i == 30) w.hold("Run1");
            if (i == 60) w.pc->Damage(50.f);
            w.s.step();
        }
        made += allocationCount() - before;
        w.hold("Run1", false);
        w.axis("Mouse X", 0.f);
        w.axis("Mouse Y", 0.f);
        w.rig->transform().setPosition({0, 0, 20}); // the looking about wandered off the line
        w.s.stepUntil([&] { return w.feet().z > 24.5f; }, 600);
        w.hold("Jump");
        w.s.step(3);
        w.hold("Jump", false);
        w.s.step(30); // on the ladder, the weapon put away
        before = allocationCount();
        w.s.step(40);
        made += allocationCount() - before;
        w.s.stepUntil([&] { return w.feet().y > 3.9f && !w.pc->climbladder; }, 600);
        w.axis("Vertical", 0.f);
        w.s.step(60);
        before = allocationCount();
        w.s.step(60); // standing on the tower, the weapon drawn again
        made += allocationCount() - before;
        if (count) {
            EXPECT_EQ(made, 0u);
        }
    };
    lap(false); // buffers and sounds come into use
    lap(true);
    EXPECT_GT(w.feet().y, 3.9f) << "the lap ends on the tower";

    // The frames of a cooldown refill (the press and the end are events, not steady frames).
    for (int use = 0; use < 2; ++use) {
        eng::UiSystem::of(w.world()).tap(grenades);
        w.s.step(10);
        const size_t before = allocationCount();
        w.s.step(120);
        if (use == 1) {
            EXPECT_EQ(allocationCount() - before, 0u);
        }
        w.s.step(60);
    }
}
