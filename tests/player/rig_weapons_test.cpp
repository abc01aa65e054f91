// The rig with its weapons: the grenade throw gate, the HUD grenade button throwing through the
// weapon in hand, and the weapon put away on a ladder.

#include "player_fixture.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/mission/ui_manager_script.h"
#include "game/player/weapons/weaponselector.h"
#include "game/shell/saved_data.h"

using playertest::PlayerWorld;

namespace {

// The rig on a floor with the in-level UI manager the weapons wait for, the weapon drawn.
struct ArmedPlayer {
    PlayerWorld w;
    game::weaponselector* carousel = nullptr;

    ArmedPlayer() {
        eng::prefs().setInt(game::keys::kEquipedWeaponID, 17);
        w.s.createWith<game::UIManagerScript>("InLevelUI");
        w.floor();
        w.spawn({0, 0, 0});
        carousel = w.rig->getComponent<game::weaponselector>();
        w.s.stepSeconds(2.5); // drawn, its ready animation over
    }
    eng::SceneObject* inHand() { return carousel->Weapons[17].get(); }
};

} // namespace

TEST(PlayerWeapons, OneGrenadeASecond) {
    ArmedPlayer p;
    ASSERT_TRUE(p.inHand() && p.inHand()->activeInHierarchy());
    const int start = p.carousel->grenade;
    p.w.press("ThrowGrenade");
    EXPECT_EQ(p.carousel->grenade, start - 1);
    const double first = p.w.s.clock().timeSinceLevelLoad();
    // Presses until a second has passed are refused; the arm throws again once it has.
    int presses = 0;
    while (p.w.s.clock().timeSinceLevelLoad() - first < 0.95) {
        p.w.press("ThrowGrenade");
        ++presses;
        EXPECT_EQ(p.carousel->grenade, start - 1)
            << "press " << presses << " at " << p.w.s.clock().timeSinceLevelLoad() - first << " s";
    }
    EXPECT_GT(presses, 10);
    p.w.s.stepSeconds(0.5);
    p.w.press("ThrowGrenade");
    EXPECT_EQ(p.carousel->grenade, start - 2);
    p.w.s.stepSeconds(1.0);
    std::vector<eng::Component*> thrown;
    for (eng::Component* c : p.w.world().findAll(*eng::TypeRegistry::instance().find(eng::Name("grenade"))))
        thrown.push_back(c);
    EXPECT_EQ(thrown.size(), 2u) << "two grenades in the air";
}

TEST(PlayerWeapons, TheHudGrenadeButtonThrowsWithTheWeaponInHand) {
    ArmedPlayer p;
    auto& hud = p.w.s.create("HUD");
    p.w.s.add<eng::Canvas>(hud);
    p.w.s.add<eng::RectTransform>(hud);
    eng::prefs().setInt(game::keys::kHaveGrenades, 3);
    eng::SceneObject& button = p.w.s.instantiate("player/GrenadeButton", &hud);
    p.w.s.step();
    const int start = p.carousel->grenade;
    eng::UiSystem::of(p.w.world()).tap(button);
    p.w.s.step(3);
    EXPECT_EQ(p.carousel->grenade, start - 1) << "thrown";
    EXPECT_EQ(eng::prefs().getInt(game::keys::kHaveGrenades), 2) << "and counted by the button";
}

TEST(PlayerWeapons, TheWeaponIsPutAwayOnALadderAndDrawnAfter) {
    ArmedPlayer p;
    eng::SceneObject& ladder = p.w.s.instantiate("player/Ladder");
    ladder.transform().setPosition({0, 0, 5});
    ladder.transform().setEulerAngles({0, 180, 0});
    p.w.rig->transform().setPosition({0, 2, 4.9f}); // on the rungs
    p.w.s.stepSeconds(0.5);
    EXPECT_TRUE(p.carousel->hideweapons);
    EXPECT_FALSE(p.inHand()->activeSelf());
    p.w.rig->transform().setPosition({0, 0, 0}); // off again
    p.w.s.stepSeconds(0.5);
    EXPECT_FALSE(p.carousel->hideweapons);
    EXPECT_TRUE(p.inHand()->activeSelf());
}
