// The player rig template: its parts, cameras and layers.

#include "player_fixture.h"

#include "engine/audio/audio_listener.h"
#include "engine/render/camera_component.h"
#include "game/player/weapons/weaponselector.h"
#include "kits/ai/ai_target.h"

#include <functional>
#include <set>

using playertest::PlayerWorld;

// Spawns over a floor because the grounded check needs something underfoot. Several parts are
// looked up by full scene path, so renaming or moving a node in the template breaks this test even
// if the components still work.
TEST(PlayerRig, TheBodyCarriesItsPartsAndIsThePlayer) {
    PlayerWorld w;
    w.floor();
    eng::SceneObject& rig = w.spawn({0, 0, 0}, 2);
    EXPECT_TRUE(rig.compareTag(eng::Name("Player")));
    EXPECT_NE(w.pc, nullptr);
    EXPECT_NE(w.look, nullptr);
    EXPECT_NE(w.pitch, nullptr);
    // An assert rather than an expect, since the next check dereferences the body.
    ASSERT_NE(w.body, nullptr);
    EXPECT_TRUE(w.body->isGrounded());
    EXPECT_EQ(w.pc->mycamera.get(), &w.s.object("playerController/Head/MainCamera"));
    EXPECT_EQ(w.pc->weaponroot.get(), &w.s.object("playerController/Head/MainCamera/WeaponRoot"));
    EXPECT_EQ(w.pc->hurtsounds.size(), 3u);
    EXPECT_TRUE(w.pc->walkloop && w.pc->runloop && w.pc->crouchloop && w.pc->climbloop);
    // Checked last, so an error logged at any point during the spawn fails the test, and the dump
    // shows what it was.
    EXPECT_TRUE(w.s.log().errors().empty()) << w.s.log().dump();
    EXPECT_TRUE(w.s.log().warnings().empty()) << w.s.log().dump();
}

TEST(PlayerRig, EnemiesCanTargetAndHurtTheBody) {
    PlayerWorld w;
    w.floor();
    eng::SceneObject& rig = w.spawn({0, 0, 0}, 2);
    kit::AITarget* target = kit::AITarget::of(rig);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->team, 0) << "the enemy templates are team 1";
    // The rig stands at y 0, so a value above 1 puts the aim point up on the body instead of at
    // its origin.
    EXPECT_GT(target->aimPoint().y, 1.f);
    // A shot reaches the body as the message "Damage" sent upwards from the collider hit.
    w.s.object("playerController/Head/MainCamera").sendMessageUpwards(eng::Name("Damage"), 25.f);
    // 975 is 1000 less the 25 sent, which pins both the starting health and a single delivery: a
    // hit handled twice would leave 950.
    EXPECT_FLOAT_EQ(w.pc->hitpoints, 975.f);
}

TEST(PlayerRig, TheWeaponCameraDrawsTheFirstPersonLayerOverTheWorld) {
    PlayerWorld w;
    w.spawn();
    const int firstPerson = w.world().tags().layerFromName("FirstPerson");
    // Stops here if the layer is missing, because shifting by a negative number below is
    // undefined.
    ASSERT_GE(firstPerson, 0);
    const eng::LayerMask bit = 1u << firstPerson;

    eng::SceneObject& eye = w.s.object("playerController/Head/MainCamera");
    auto* world = eye.getComponent<eng::Camera>();
    auto* weapons = w.s.object("playerController/Head/MainCamera/WeaponCamera").getComponent<eng::Camera>();
    ASSERT_NE(world, nullptr);
    ASSERT_NE(weapons, nullptr);
    EXPECT_EQ(eng::Camera::main(), world);
    EXPECT_NE(eye.getComponent<eng::AudioListener>(), nullptr);
    // The two masks must not overlap on this layer, or the weapons would be drawn by both cameras.
    // Bit 0 stays in the level mask so the default layer is still seen.
    EXPECT_EQ(world->cullingMask & bit, 0u) << "the level camera leaves the weapons out";
    EXPECT_NE(world->cullingMask & 1u, 0u);
    EXPECT_EQ(weapons->cullingMask, bit);
    // The higher depth draws later, and clearing only depth keeps the level's colours while
    // stopping nearby walls from hiding the weapon.
    EXPECT_GT(weapons->depth, world->depth);
    EXPECT_EQ(weapons->clearFlags, eng::CameraClearFlags::Depth);

    // The 33 weapon slots in the carousel's order, every model on the first-person layer.
    auto* carousel = w.rig->getComponent<game::weaponselector>();
    ASSERT_NE(carousel, nullptr);
    ASSERT_EQ(carousel->Weapons.size(), 33u);
    // Pointers collapse when repeated, so two slots sharing one object would leave 32 entries.
    std::set<const eng::SceneObject*> distinct;
    // A std::function, because the lambda has to call itself by name through the reference
    // capture.
    std::function<void(const eng::SceneObject&)> allFirstPerson = [&](const eng::SceneObject& o) {
        EXPECT_EQ(o.layer(), firstPerson) << o.path();
        for (const eng::Transform* c : o.transform().children())
            allFirstPerson(c->object());
    };
    eng::SceneObject& holder = w.s.object("playerController/Head/MainCamera/WeaponRoot/Weapons");
    for (size_t slot = 0; slot < carousel->Weapons.size(); ++slot) {
        const eng::SceneObject* weapon = carousel->Weapons[slot].get();
        ASSERT_NE(weapon, nullptr) << "slot " << slot;
        EXPECT_EQ(weapon->parent(), &holder);
        distinct.insert(weapon);
        allFirstPerson(*weapon);
    }
    EXPECT_EQ(distinct.size(), 33u) << "a weapon of its own in every slot";
    allFirstPerson(w.s.object("playerController/Head/MainCamera/WeaponRoot/Weapons/GrenadeThrower"));
    allFirstPerson(w.s.object("playerController/Head/MainCamera/WeaponRoot/Weapons/MeleeArm"));
}
