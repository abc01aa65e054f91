// The player rig in the real scene, as the HUD shows it: the carousel's clip and grenade
// read-outs and the hip reticle are wired to the in-level interface, the level manager knows
// the rig's firer, the touch crouch button flips the stance once per press, the weapon read-outs
// fit the screen and the HUD's panels, buttons and inventory icons keep clear of one another on
// a 16:9 screen, a 4:3 tablet and a 20:9 phone.

#include "mission_fixture.h"

#include "engine/input/input_module.h"
#include "engine/render/font_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/player/player_controller.h"
#include "game/player/weapons/raycastfire.h"
#include "game/player/weapons/weaponselector.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using missiontest::MissionLevel;

namespace {

constexpr int kDrawFrames = 90; // the first weapon is drawn 0.5 s in, then readied

std::string textOf(MissionLevel& m, std::string_view hudPath) {
    return m.hud(hudPath).getComponent<eng::Text>()->text;
}

// Frames as the app runs them: the input system starts each one, so a touch control's press
// is seen as pressed in exactly one frame.
void frames(MissionLevel& m, int n) {
    eng::InputSystem& input = eng::InputModule::of(m.s.world());
    for (int i = 0; i < n; ++i) {
        input.beginFrame();
        m.s.step();
    }
}

// A finger on the middle of a control, held for a few frames and lifted.
void press(MissionLevel& m, eng::SceneObject& control) {
    const eng::UiRect r = control.getComponent<eng::RectTransform>()->screenRect();
    const glm::vec2 at{r.center().x, static_cast<float>(eng::Screen::height()) - r.center().y};
    eng::UiSystem& ui = eng::UiSystem::of(m.s.world());
    ui.pointerDown(0, at);
    frames(m, 3);
    ui.pointerUp(0, at);
    frames(m, 3);
}

struct ScreenSize {
    int width, height;
    const char* name;
};
constexpr ScreenSize kScreens[] = {{1280, 720, "16:9"}, {1024, 768, "4:3"}, {2400, 1080, "20:9"}};

eng::UiRect screenRectOf(const eng::SceneObject& o) {
    return o.getComponent<eng::RectTransform>()->screenRect();
}

bool overlap(const eng::UiRect& a, const eng::UiRect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

eng::gfx::FontCache& fonts() {
    static eng::gfx::FontCache cache;
    return cache;
}

} // namespace

TEST(MissionWeaponHud, TheCarouselWritesTheClipAndGrenadeCountsAndAimingHidesTheHipReticle) {
    MissionLevel m;
    m.s.step(kDrawFrames);
    auto& rig = m.s.component<game::weaponselector>("Player");
    ASSERT_TRUE(rig.ammotext && rig.grenadetext && rig.AIM) << "the carousel's HUD fields are not wired";
    EXPECT_EQ(&rig.ammotext->object(), &m.hud("HUD/FireAmmo"));
    EXPECT_EQ(&rig.grenadetext->object(), &m.hud("HUD/Ammo/Grenades/Count"));
    EXPECT_EQ(rig.AIM.get(), &m.hud("HUD/Crosshair/Aim"));

    const int spare = rig.WeaponsAmmo[static_cast<size_t>(rig.currentweapon)];
    EXPECT_EQ(textOf(m, "HUD/FireAmmo"), std::to_string(rig.currentammo) + " / " + std::to_string(spare));
    EXPECT_EQ(textOf(m, "HUD/Ammo/Grenades/Count"), "10");
    EXPECT_EQ(textOf(m, "HUD/Ammo/Count"),
              "Ammo: " + std::to_string(rig.currentammo) + " / " + std::to_string(spare));
    rig.grenade = 7;
    m.s.step();
    EXPECT_EQ(textOf(m, "HUD/Ammo/Grenades/Count"), "7");

    EXPECT_TRUE(m.shown("HUD/Crosshair/Aim")) << "the hip reticle shows with a gun drawn";
    eng::InputSystem& input = eng::InputModule::of(m.s.world());
    input.setVirtualButton("Aim", true);
    m.s.step(60);
    EXPECT_FALSE(m.shown("HUD/Crosshair/Aim")) << "aimed down the sights";
    EXPECT_TRUE(m.shown("HUD/Crosshair")) << "the crosshair itself stays";
    input.setVirtualButton("Aim", false);
    m.s.step(60);
    EXPECT_TRUE(m.shown("HUD/Crosshair/Aim"));
}

TEST(MissionWeaponHud, TheLevelManagerHoldsTheRigsFirer) {
    MissionLevel m;
    auto& firer = m.s.component<game::raycastfire>("Player/Head/MainCamera/RayFirer");
    EXPECT_EQ(m.gm().raycastfire.get(), &firer);
    EXPECT_EQ(m.gm().Survivalraycastfire.get(), &firer);
}

// The body flips its stance on each press of "Crouch": a latching touch button would send a
// press only every second tap.
// Level 2: the first level's tutorial keeps the touch controls hidden for its first steps.
TEST(MissionWeaponHud, EachTapOfTheTouchCrouchButtonFlipsTheStance) {
    MissionLevel m({.level = 1});
    m.s.step(30);
    auto& body = m.s.component<game::playercontroller>("Player");
    eng::SceneObject& crouch = m.hud("TouchControls/Crouch");
    ASSERT_FALSE(body.crouching);
    for (bool expected : {true, false, true}) {
        press(m, crouch);
        EXPECT_EQ(body.crouching, expected);
    }
}

TEST(MissionWeaponHud, TheWeaponReadOutsFitTheirBoxesAndKeepClearOfTheOtherControls) {
    ASSERT_NE(fonts().defaultFont(), 0u) << "the DejaVu fonts are needed to measure the texts";
    for (const ScreenSize& size : kScreens) {
        SCOPED_TRACE(size.name);
        eng::Screen::setSize(size.width, size.height);
        MissionLevel m;
        m.s.step(kDrawFrames);
        // The widest texts the weapons write: a full minigun belt with a pickup's worth spare.
        m.hud("HUD/Ammo/Count").getComponent<eng::Text>()->text = "Ammo: 200 / 1400";
        m.hud("HUD/FireAmmo").getComponent<eng::Text>()->text = "200 / 1400";
        m.hud("HUD/Ammo/Grenades/Count").getComponent<eng::Text>()->text = "99";
        m.s.step();
        for (const char* path : {"HUD/Ammo/Count", "HUD/FireAmmo", "HUD/Ammo/Grenades/Count"}) {
            const eng::Text& t = *m.hud(path).getComponent<eng::Text>();
            const glm::vec2 box = t.getComponent<eng::RectTransform>()->size();
            const glm::vec2 need = fonts().measure(t.bold ? fonts().boldFont() : fonts().defaultFont(),
                                                   t.plainText(), static_cast<float>(t.fontSize));
            EXPECT_TRUE(need.x <= box.x + 1.f && need.y <= box.y + 1.f)
                << path << ": \"" << t.plainText() << "\" needs " << need.x << " x " << need.y << " in "
                << box.x << " x " << box.y;
        }
        // The ammo panel sits on the screen, between the top-right buttons and the grenade and
        // health kit buttons, and clear of the left-hand panels.
        const eng::UiRect panel = m.hud("HUD/Ammo").getComponent<eng::RectTransform>()->screenRect();
        EXPECT_GE(panel.min.x, 0.f);
        EXPECT_LE(panel.max().x, static_cast<float>(size.width));
        for (const char* other :
             {"HUD/Pause", "HUD/AutoFire", "HUD/GrenadeButton", "HUD/HealthKitButton", "HUD/Health",
              "HUD/EnemyCounter", "HUD/LevelPanel", "TouchControls/Inventory"}) {
            const eng::UiRect r = m.hud(other).getComponent<eng::RectTransform>()->screenRect();
            const bool apart = panel.max().x <= r.min.x || r.max().x <= panel.min.x ||
                               panel.max().y <= r.min.y || r.max().y <= panel.min.y;
            EXPECT_TRUE(apart) << "the ammo panel overlaps " << other;
        }
        // The clip count lies inside the fire button, which it lets touches through to.
        const eng::UiRect fire = m.hud("TouchControls/Fire").getComponent<eng::RectTransform>()->screenRect();
        const eng::UiRect clip = m.hud("HUD/FireAmmo").getComponent<eng::RectTransform>()->screenRect();
        EXPECT_TRUE(fire.contains(clip.min) && fire.contains(clip.max()));
        EXPECT_FALSE(m.hud("HUD/FireAmmo").getComponent<eng::Text>()->raycastTarget);
    }
    eng::Screen::setSize(1280, 720);
}

// Everything the HUD shows at once in a Solo and a Bomb Diffusal level, and the inventory
// overlay's icons over it: no two of them may cover each other. Hidden parts (the minimap before
// it comes on, the bomb read-outs, the running-out warning, the icons) are laid out all the same.
TEST(MissionWeaponHud, TheHudPanelsButtonsAndInventoryIconsKeepClearOfEachOther) {
    const std::vector<std::string> solo{
        "HUD/Health",       "HUD/EnemyCounter", "HUD/LevelPanel",         "HUD/Ammo",
        "HUD/Pause",        "HUD/AutoFire",     "HUD/GrenadeButton",      "HUD/HealthKitButton",
        "HUD/WeaponButton", "MiniMap",          "TouchControls/Inventory"};
    std::vector<std::string> bomb = solo;
    bomb.insert(bomb.end(), {"HUD/BombTimer", "HUD/BombCounter", "HUD/TimeRunningOut"});
    struct Mode {
        int mode;
        const char* name;
        const std::vector<std::string>& parts;
    };
    for (const ScreenSize& size : kScreens) {
        for (const Mode& mode : {Mode{0, "Solo", solo}, Mode{2, "Bomb Diffusal", bomb}}) {
            SCOPED_TRACE(std::string(size.name) + " " + mode.name);
            eng::Screen::setSize(size.width, size.height);
            MissionLevel m({.mode = mode.mode});
            m.s.step(kDrawFrames);
            std::vector<std::pair<std::string, eng::UiRect>> rects;
            for (const std::string& path : mode.parts)
                rects.emplace_back(path, screenRectOf(m.hud(path)));
            const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
            for (size_t i = 0; i < rects.size(); ++i) {
                const eng::UiRect& r = rects[i].second;
                EXPECT_TRUE(r.min.x >= 0.f && r.min.y >= 0.f && r.max().x <= w && r.max().y <= h)
                    << rects[i].first << " leaves the screen";
                for (size_t j = i + 1; j < rects.size(); ++j)
                    EXPECT_FALSE(overlap(r, rects[j].second))
                        << rects[i].first << " overlaps " << rects[j].first;
            }
            auto& rig = m.s.component<game::weaponselector>("Player");
            for (eng::ObjectHandle* icon : {&rig.sUI, &rig.vUI1, &rig.vUI2, &rig.hUI1, &rig.hUI2}) {
                ASSERT_TRUE(icon->get()) << "the inventory overlay's icons were not made";
                const eng::UiRect r = screenRectOf(**icon);
                EXPECT_TRUE(r.min.x >= 0.f && r.min.y >= 0.f && r.max().x <= w && r.max().y <= h)
                    << "an inventory icon leaves the screen";
                for (const auto& [path, other] : rects)
                    EXPECT_FALSE(overlap(r, other)) << "an inventory icon overlaps " << path;
            }
        }
    }
    eng::Screen::setSize(1280, 720);
}
