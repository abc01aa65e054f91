// Every weapon slot in the player's rig, drawn and held at the hip and aimed: its model's
// renderers are on, on the layer the weapon camera draws, and inside that camera's view.

#include "weapons_fixture.h"

#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "game/player/weapons/inventory_grid.h"
#include "game/player/weapons/weapon_table.h"

#include <sstream>

using namespace weapontest;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The game's player rig template in a bare level: the level manager and the in-level UI the
// weapons look for, and the ground under the body.
struct RigRange {
    RigRange() {
        eng::Screen::setSize(kWidth, kHeight);
        s.extension<InputFrames>();
        eng::prefs().setInt("EquipedWeaponID", 17);
        eng::SceneObject& manager = s.create("LevelManager");
        manager.setActive(false);
        s.add<game::GameManagerScript>(manager);
        manager.setActive(true);
        eng::SceneObject& hud = s.create("InLevelUI");
        hud.setActive(false);
        s.add<game::UIManagerScript>(hud);
        hud.setActive(true);
        eng::SceneObject& ground = s.create("Ground");
        ground.transform().setPosition({0.f, -0.1f, 0.f});
        s.add<eng::BoxCollider>(ground).setSize({60.f, 0.2f, 60.f});
        s.instantiate("PlayerRig");
        selector = s.world().findFirst<game::weaponselector>();
        weaponCamera = s.object("playerController/Head/MainCamera/WeaponCamera").getComponent<eng::Camera>();
    }
    eng::InputSystem& input() { return eng::InputModule::of(s.world()); }
    void press(const char* button) {
        input().injectButton(button, true);
        s.step();
        input().injectButton(button, false);
    }

    eng::test::Scenario s;
    game::weaponselector* selector = nullptr;
    eng::Camera* weaponCamera = nullptr;
};

// What is wrong with the drawn weapon as the weapon camera sees it; empty when all is well.
// Muzzle flashes are hidden by scale between shots and are left out. Where a part is, is taken
// at its centre.
std::string inHandFaults(const eng::SceneObject& weapon, const eng::Camera& camera) {
    std::vector<eng::MeshRenderer*> renderers;
    weapon.getComponentsInChildren(renderers, true);
    std::ostringstream faults;
    int shown = 0, inView = 0;
    for (const eng::MeshRenderer* r : renderers) {
        const eng::SceneObject& o = r->object();
        const glm::vec3 size = o.transform().lossyScale();
        if (size.x * size.y * size.z == 0.f) continue;
        if (!r->isActiveAndEnabled()) faults << o.path() << " is off; ";
        if ((camera.cullingMask & (1u << o.layer())) == 0)
            faults << o.path() << " is on layer " << o.layer() << "; ";
        // Primitives are centred on their object; an OBJ mesh's origin may lie anywhere.
        if (r->mesh) continue;
        ++shown;
        const glm::vec3 p = camera.worldToScreenPoint(o.transform().position());
        if (p.z < camera.nearClipPlane || p.z > camera.farClipPlane)
            faults << o.path() << " is " << p.z << " m in front; ";
        else if (p.x >= 0.f && p.x <= kWidth && p.y >= 0.f && p.y <= kHeight)
            ++inView;
    }
    if (shown == 0) faults << "no model; ";
    // The grip and stock may leave the picture at the edge; most of the gun must be in it.
    if (inView * 2 < shown) {
        const glm::vec3 at = weapon.transform().localPosition(), turn = weapon.transform().localEulerAngles();
        faults << inView << " of " << shown << " parts in view (the weapon at " << at.x << ", " << at.y
               << ", " << at.z << ", turned " << turn.x << ", " << turn.y << ", " << turn.z << "); ";
    }
    return faults.str();
}

} // namespace

TEST(InHand, EverySlotIsSeenAtTheHipAndAimed) {
    RigRange r;
    ASSERT_NE(r.selector, nullptr);
    ASSERT_NE(r.weaponCamera, nullptr);
    r.s.stepSeconds(2.0);
    const game::WeaponTable& table = game::WeaponTable::of(r.s.world());
    for (int slot = 0; slot < game::weaponselector::kSlots; ++slot) {
        const game::WeaponStats* stats = table.slot(slot);
        ASSERT_NE(stats, nullptr);
        SCOPED_TRACE("slot " + std::to_string(slot) + " " + stats->id);
        r.selector->SwitchWeaponWithIndex(slot);
        r.s.stepSeconds(0.6 + stats->drawTime + 0.5);
        ASSERT_EQ(r.selector->currentweapon, slot);
        const eng::SceneObject* weapon = r.selector->weaponObject(slot);
        ASSERT_TRUE(weapon && weapon->activeInHierarchy());
        EXPECT_EQ(inHandFaults(*weapon, *r.weaponCamera), "") << "at the hip";
        r.input().injectButton("Aim", true);
        r.s.stepSeconds(1.0);
        EXPECT_EQ(inHandFaults(*weapon, *r.weaponCamera), "") << "aimed";
        r.input().injectButton("Aim", false);
        r.s.stepSeconds(0.6);
    }
    for (const std::string& e : r.s.log().errors())
        EXPECT_EQ(e.rfind("GameManagerScript", 0), 0u) << r.s.log().dump();
}

// The overlay puts the weapon in hand away when it opens; the slot chosen in it is out and in
// view within its own draw time of the confirming press.
TEST(InHand, ASlotChosenInTheOverlayIsInViewWithinItsDrawTime) {
    for (int slot : {24, 14, 9}) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        RigRange r;
        r.s.stepSeconds(2.0);
        r.press("Inventory");
        r.s.stepSeconds(0.5);
        ASSERT_FALSE(r.selector->weaponOut());
        game::inventory::find(slot, r.selector->currentrow, r.selector->currentcolumn);
        r.s.step();
        ASSERT_EQ(r.selector->weaponIndex, slot);
        r.press("Fire1");
        r.s.stepSeconds(game::WeaponTable::of(r.s.world()).slot(slot)->drawTime);
        const eng::SceneObject* weapon = r.selector->weaponObject(slot);
        ASSERT_TRUE(weapon && weapon->activeInHierarchy());
        EXPECT_EQ(inHandFaults(*weapon, *r.weaponCamera), "");
    }
}
