// The first mission's tutorial played the way a player (or the automatic player) plays it: it
// only looks, taps the hint buttons, walks forward and holds fire. Each step must follow from
// the one before with its own text, and shooting on after the demo enemy is hit must not bring
// the weapon step back once the tutorial is over.

#include "mission_fixture.h"

#include "engine/anim/animator.h"
#include "engine/input/input_module.h"
#include "engine/physics/physics.h"
#include "engine/store/store_module.h"
#include "engine/testing/scenario_extension.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/mission/scripting/tutorial_handler_script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using missiontest::Entry;
using missiontest::MissionLevel;

// Pressed and released edges last one frame, as in the front end.
class InputFrames : public eng::test::ScenarioExtension {
public:
    explicit InputFrames(eng::test::Scenario& s) : s_(s) {}
    void beforeFrame() override { eng::InputModule::of(s_.world()).beginFrame(); }

private:
    eng::test::Scenario& s_;
};

// The first Solo level carries the tutorial; a scene started on its own plays that level.
constexpr const char* kRoot = "Mode Holders/Solo/Level 1/Content/Tutorial";

struct TutorialLevel {
    MissionLevel m{Entry{.mode = 0}};
    game::TutorialHandlerScript* tutorial = nullptr;

    TutorialLevel() {
        m.s.extension<InputFrames>();
        tutorial = &m.s.component<game::TutorialHandlerScript>(kRoot);
    }
    eng::InputSystem& input() { return eng::InputModule::of(m.s.world()); }
    bool shown(const std::string& path) { return m.s.object(path).activeInHierarchy(); }
    bool hint(const std::string& name) { return shown(std::string(kRoot) + "/Tutorial UI/" + name); }
    bool dialogue() { return hint("Dialogue"); }
    std::string text() {
        return m.s.component<eng::Text>(std::string(kRoot) + "/Tutorial UI/Dialogue/Text").text;
    }
    const std::string& step(size_t i) const { return tutorial->tutorialText.at(i); }
    bool fireButtons() { return m.s.object("InLevelUI/TouchControls/Fire").activeInHierarchy(); }
    void tap(const std::string& hintPath) {
        ASSERT_TRUE(
            eng::UiSystem::of(m.s.world()).tap(m.s.object(std::string(kRoot) + "/Tutorial UI/" + hintPath)))
            << hintPath;
        m.s.step(1);
    }
};

TEST(FirstMissionTutorial, a_player_who_walks_looks_fires_and_taps_gets_through_every_step_in_order) {
    TutorialLevel t;
    ASSERT_EQ(t.tutorial->tutorialText.size(), 5u);
    EXPECT_FALSE(t.shown("InLevelUI/TouchControls")) << "the controls wait for the first step";
    EXPECT_FALSE(t.fireButtons());

    // 1. Look: 12 s in, with the controls back but not the fire buttons.
    t.m.s.stepSeconds(11.8);
    EXPECT_FALSE(t.dialogue());
    t.m.s.stepSeconds(0.3);
    ASSERT_TRUE(t.dialogue());
    EXPECT_EQ(t.text(), t.step(0));
    EXPECT_TRUE(t.hint("Look Hint"));
    EXPECT_TRUE(t.shown("InLevelUI/TouchControls"));
    EXPECT_FALSE(t.fireButtons());
    // A look about, right and back again.
    const float yaw = t.m.s.object("Player").transform().eulerAngles().y;
    for (float look : {0.5f, -0.5f}) {
        t.input().injectAxis("Mouse X", look);
        t.m.s.stepSeconds(0.5);
        t.input().injectAxis("Mouse X", 0.f);
        t.m.s.stepSeconds(0.5);
    }
    ASSERT_NEAR(t.m.s.object("Player").transform().eulerAngles().y, yaw, 1.f) << "facing the marker again";

    // 2. Walk: 4 s after OK.
    t.tap("Look Hint/Ok");
    t.m.s.stepSeconds(3.8);
    EXPECT_EQ(t.text(), t.step(0));
    t.m.s.stepSeconds(0.3);
    EXPECT_EQ(t.text(), t.step(1));
    EXPECT_FALSE(t.hint("Look Hint"));
    EXPECT_TRUE(t.hint("Joystick Hint"));
    EXPECT_TRUE(t.shown(std::string(kRoot) + "/Fire Trigger"));

    // 3. Fire: walking onto the marker.
    t.input().injectAxis("Vertical", 1.f);
    ASSERT_TRUE(t.m.s.stepUntil([&] { return t.text() == t.step(2); }, 8 * 60))
        << "never reached the marker; the player is at " << t.m.s.object("Player").transform().position().x
        << ", " << t.m.s.object("Player").transform().position().z << " facing "
        << t.m.s.object("Player").transform().eulerAngles().y;
    t.input().injectAxis("Vertical", 0.f);
    EXPECT_TRUE(t.fireButtons());
    EXPECT_FALSE(t.hint("Joystick Hint"));
    EXPECT_FALSE(t.shown(std::string(kRoot) + "/Fire Trigger/Marker"));
    EXPECT_TRUE(t.m.s.component<eng::Animator>(std::string(kRoot) + "/Fire Board").enabled());
    t.m.s.stepSeconds(4.1);
    EXPECT_FALSE(t.dialogue()) << "the fire instruction closes after 4 s";

    // 4. Switch weapon: the demo enemy is shot. The player keeps the trigger down until the
    // enemy is gone, so hits keep coming for a few seconds.
    // The demo enemy stands off to the right: turn until the crosshair shows it, then fire.
    const std::string enemy = std::string(kRoot) + "/Demo Enemy";
    ASSERT_FALSE(t.shown("InLevelUI/HUD/Crosshair/OnEnemy"));
    t.input().injectAxis("Mouse X", 0.05f);
    ASSERT_TRUE(t.m.s.stepUntil([&] { return t.shown("InLevelUI/HUD/Crosshair/OnEnemy"); }, 6 * 60))
        << "the crosshair never came onto the demo enemy";
    t.input().injectAxis("Mouse X", 0.f);
    t.input().injectButton("Fire1", true);
    bool fell = false;
    ASSERT_TRUE(t.m.s.stepUntil(
        [&] {
            if (t.m.s.object(enemy).activeInHierarchy() &&
                !t.m.s.component<eng::Animator>(enemy).GetBool("isTrue"))
                fell = true;
            return !t.m.s.object(enemy).activeInHierarchy();
        },
        12 * 60))
        << "the demo enemy was never hit; shots " << eng::prefs().getInt("TotalShoot") << ", aim at " << [&] {
               eng::SceneObject& cam = t.m.s.object("Player/Head/MainCamera");
               eng::RaycastHit hit;
               const glm::vec3 from = cam.transform().position();
               std::string what = "height " + std::to_string(from.y) + " ";
               if (eng::Physics::Raycast(from, cam.transform().forward(), hit, 100.f))
                   what += hit.gameObject()->path() + " at " + std::to_string(hit.distance);
               return what;
           }();
    t.input().injectButton("Fire1", false);
    EXPECT_TRUE(fell) << "he falls before he goes";
    t.m.s.step(2);
    EXPECT_TRUE(t.dialogue());
    EXPECT_EQ(t.text(), t.step(3));
    EXPECT_TRUE(t.hint("Weapon Hint"));
    EXPECT_FALSE(t.fireButtons());
    EXPECT_TRUE(t.shown(std::string(kRoot) + "/Blocker"));
    EXPECT_FALSE(t.shown(std::string(kRoot) + "/Enemies"));

    // 5. Done: a weapon is drawn from the in-level weapon screen.
    ASSERT_TRUE(eng::UiSystem::of(t.m.s.world()).tap(t.m.s.object("InLevelUI/HUD/WeaponButton")));
    t.m.s.step(1);
    ASSERT_TRUE(t.shown("InLevelUI/WeaponScreen")) << "the weapon button opens the screen over the tutorial";
    ASSERT_TRUE(eng::UiSystem::of(t.m.s.world())
                    .tap(t.m.s.object("InLevelUI/WeaponScreen/Panel/Pages/Pistols/Pistol_1")));
    t.m.s.step(1);
    EXPECT_FALSE(t.shown("InLevelUI/WeaponScreen"));
    EXPECT_EQ(t.text(), t.step(4));
    EXPECT_TRUE(t.fireButtons());
    EXPECT_FALSE(t.hint("Weapon Hint"));
    EXPECT_FALSE(t.shown(std::string(kRoot) + "/Blocker"));
    EXPECT_TRUE(t.shown("Mode Holders/Solo/Wave Gate")) << "the level's waves come once the tutorial is done";

    t.m.s.stepSeconds(5.1);
    EXPECT_FALSE(t.m.s.object(kRoot).activeSelf()) << "the tutorial goes 5 s after its last step";
    // The hits that landed after the first one change nothing any more.
    t.m.s.stepSeconds(6);
    EXPECT_TRUE(t.fireButtons());
    EXPECT_FALSE(t.m.s.object(std::string(kRoot) + "/Tutorial UI/Weapon Hint").activeSelf());
}

} // namespace
