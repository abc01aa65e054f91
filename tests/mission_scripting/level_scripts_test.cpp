// The small level scripting components, one case each on hand-made objects: trigger volumes
// (entered by the player's body or by anything else), timed and per-frame behaviours, and the
// edges where a plain mistake would show (once-only volumes firing twice, a counter that never
// counts, a follower that lags, a rotation that tips over, a sequence paced by game time).

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/light_component.h"
#include "engine/render/mesh_renderer.h"
#include "engine/testing/scenario.h"
#include "engine/ui/image.h"
#include "game/mission/scripting/call_on_enable.h"
#include "game/mission/scripting/deactive_on_enable.h"
#include "game/mission/scripting/destroy_me.h"
#include "game/mission/scripting/diable_objs.h"
#include "game/mission/scripting/disable_obj_on_disable_script.h"
#include "game/mission/scripting/disable_obj_on_trigger_script.h"
#include "game/mission/scripting/edge_climb_trigger_activate.h"
#include "game/mission/scripting/enable_animator.h"
#include "game/mission/scripting/fader.h"
#include "game/mission/scripting/follow_player.h"
#include "game/mission/scripting/follow_transform.h"
#include "game/mission/scripting/lightflicker.h"
#include "game/mission/scripting/maintain_rotation.h"
#include "game/mission/scripting/material_changer.h"
#include "game/mission/scripting/obj_to_explode_script.h"
#include "game/mission/scripting/object_enable_on_trigger_script.h"
#include "game/mission/scripting/sequence_activator.h"
#include "game/mission/scripting/traffic_vehicle_rotator_script.h"
#include "game/mission/scripting/trigger_pop_up_on_trigger_script.h"
#include "game/mission/scripting/trigger_weapon_on_collision_script.h"
#include "game/mission/scripting/turn_off_animator.h"
#include "game/mission/scripting/waypoint.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <string>

namespace {

using eng::test::Scenario;

// A body that can enter volumes: the player's (tagged "Player") or something else's.
eng::Collider& body(Scenario& s, const char* name, bool player) {
    // Inactive or active, an object counts as the player here through its tag, not its name; the
    // name only lets a case find the same body again with s.object().
    eng::SceneObject& o = s.create(name);
    if (player) o.setTag(eng::Name("Player"));
    return s.add<eng::BoxCollider>(o);
}

// An object built inactive, so its fields are set before it wakes.
template <class T>
T& dormant(Scenario& s, const char* name) {
    eng::SceneObject& o = s.create(name);
    // This has to come before the component is added: on an active object the component would wake
    // inside add, with its default fields instead of those the case sets.
    o.setActive(false);
    return s.add<T>(o);
}

// With the default parent the object stands on its own. Cases pass active = false when they expect
// something to switch it on, so the start state never matches the expected one.
eng::SceneObject& child(Scenario& s, const char* name, eng::SceneObject* parent = nullptr,
                        bool active = true) {
    eng::SceneObject& o = s.create(name, parent);
    o.setActive(active);
    return o;
}

// The name is put on the trace while run executes, so a failed check inside a lambda can be told
// from those of its neighbours.
struct Case {
    const char* name;
    std::function<void(Scenario&)> run;
};

const Case kCases[] = {
    {"ObjectEnableOnTriggerScript: only the player, only once, to toSet",
     [](Scenario& s) {
         auto& v = dormant<game::ObjectEnableOnTriggerScript>(s, "Volume");
         eng::SceneObject& a = child(s, "A");
         v.objectToEnable = {a.handle()};
         // The target starts active and toSet is false, so the case also shows that the volume
         // applies toSet instead of simply enabling.
         v.toSet = false;
         v.object().setActive(true);
         v.OnTriggerEnter(body(s, "Crate", false));
         EXPECT_TRUE(a.activeSelf()) << "a crate is not the player";
         v.OnTriggerEnter(body(s, "Player", true));
         EXPECT_FALSE(a.activeSelf());
         // The target is put back by hand. If the volume fired a second time it would be inactive
         // again, which the last check would catch.
         a.setActive(true);
         // The same body enters again. Calling body() here would create a second object named
         // "Player" instead of repeating the entry.
         v.OnTriggerEnter(*s.object("Player").getComponent<eng::BoxCollider>());
         EXPECT_TRUE(a.activeSelf()) << "once only";
     }},
    {"DisableObjOnTriggerScript: the volume goes when the player enters",
     [](Scenario& s) {
         auto& v = s.createWith<game::DisableObjOnTriggerScript>("Volume");
         // The crate goes first because the volume's own object is what disappears; after the
         // player has entered there would be nothing left to tell the two apart.
         v.OnTriggerEnter(body(s, "Crate", false));
         EXPECT_TRUE(v.object().activeSelf());
         v.OnTriggerEnter(body(s, "Player", true));
         EXPECT_FALSE(v.object().activeSelf());
         EXPECT_TRUE(v.isOnce);
     }},
    {"TriggerPopUpOnTriggerScript: switches its objects once, with no interface in the scene",
     [](Scenario& s) {
         auto& v = s.createWith<game::TriggerPopUpOnTriggerScript>("Volume");
         // One object starts off and the other on, so both lists have to be acted upon for the two
         // checks below to pass.
         eng::SceneObject& on = child(s, "On", nullptr, false);
         eng::SceneObject& off = child(s, "Off");
         v.message = "Find the radio";
         v.objToEnable = {on.handle()};
         v.objToDisable = {off.handle()};
         v.OnTriggerEnter(body(s, "Player", true));
         EXPECT_TRUE(on.activeSelf());
         EXPECT_FALSE(off.activeSelf());
         // Only the object to disable is reset; a repeated firing would switch it off again.
         off.setActive(true);
         v.OnTriggerEnter(*s.object("Player").getComponent<eng::BoxCollider>());
         EXPECT_TRUE(off.activeSelf()) << "once only";
     }},
    {"TriggerWeaponOnCollisionScript: without a player wrapper it still switches its objects",
     [](Scenario& s) {
         auto& v = s.createWith<game::TriggerWeaponOnCollisionScript>("Volume");
         // The effect starts active and must go, while the other object starts inactive and must
         // come, although this body has a tag and a collider but nothing else of a player.
         eng::SceneObject& effect = child(s, "Effect");
         eng::SceneObject& on = child(s, "On", nullptr, false);
         v.effect = effect.handle();
         v.objToEnable = {on.handle()};
         v.OnTriggerEnter(body(s, "Player", true));
         EXPECT_FALSE(effect.activeSelf());
         EXPECT_TRUE(on.activeSelf());
         EXPECT_TRUE(v.isOnce);
     }},
    {"EdgeClimbTriggerActivate: anything entering switches the edge volume on",
     [](Scenario& s) {
         auto& v = s.createWith<game::EdgeClimbTriggerActivate>("Volume");
         auto& edge = s.createWith<eng::BoxCollider>("Edge");
         // The collider component is disabled, not its object, so the check below reads enabled()
         // and not activeSelf().
         edge.setEnabled(false);
         v.triggerToActivate = eng::Handle<eng::BoxCollider>(&edge);
         v.OnTriggerEnter(body(s, "Crate", false));
         EXPECT_TRUE(edge.enabled());
     }},
    {"DiableObjs: hides its items at every activation",
     [](Scenario& s) {
         auto& d = dormant<game::DiableObjs>(s, "Hider");
         eng::SceneObject& item = child(s, "Item");
         d.items = {item.handle()};
         d.object().setActive(true);
         EXPECT_FALSE(item.activeSelf());
         // The item is shown again by hand and the hider switched off and on. A component that did
         // its work only on first waking would leave the item visible here.
         item.setActive(true);
         d.object().setActive(false);
         d.object().setActive(true);
         EXPECT_FALSE(item.activeSelf());
     }},
    {"DisableObjOnDisableScript: switched off, its object stays off when its parent comes back",
     [](Scenario& s) {
         eng::SceneObject& parent = child(s, "Parent");
         auto& d = s.add<game::DisableObjOnDisableScript>(child(s, "Sound", &parent));
         // Only the component is disabled, and the object is expected to follow it.
         d.setEnabled(false);
         EXPECT_FALSE(d.object().activeSelf());

         auto& e = s.add<game::DisableObjOnDisableScript>(child(s, "Sound 2", &parent));
         // Here nobody touches the component itself: losing its parent disables it, and it must
         // then switch off its own object. The parent is active again at the check, so an inactive
         // hierarchy can only come from the object's own flag.
         parent.setActive(false);
         parent.setActive(true);
         EXPECT_FALSE(e.object().activeInHierarchy());
     }},
    {"DisableObjOnDisableScript: with isSound its template plays for `duration` seconds",
     [](Scenario& s) {
         auto& d = dormant<game::DisableObjOnDisableScript>(s, "Sounder");
         d.isSound = true;
         d.duration = 0.5f;
         // The template is named by path, but the instance it makes is looked up by the last part
         // of that path, "Tyre".
         d.audios = eng::TemplateRef("art/props/Tyre");
         d.object().setActive(true);
         EXPECT_NE(s.find("Tyre"), nullptr);
         // 0.6 s is a little over the 0.5 s duration, which leaves room for the frame on which the
         // instance is removed.
         s.stepSeconds(0.6);
         EXPECT_EQ(s.find("Tyre"), nullptr);
     }},
    {"DeactiveOnEnable: counts the seconds since each activation",
     [](Scenario& s) {
         auto& d = s.createWith<game::DeactiveOnEnable>("Flash");
         // The delay is left at its default. Still there after 0.9 s and gone after 0.9 + 0.2 =
         // 1.1 s puts it at about one second.
         s.stepSeconds(0.9);
         EXPECT_TRUE(d.object().activeSelf());
         s.stepSeconds(0.2);
         EXPECT_FALSE(d.object().activeSelf());
         // By now 1.1 s have been counted. If they were kept, the object would vanish on its next
         // frame instead of lasting another 0.9 s.
         d.object().setActive(true);
         s.stepSeconds(0.9);
         EXPECT_TRUE(d.object().activeSelf()) << "starts from 0 again";
         s.stepSeconds(0.2);
         EXPECT_FALSE(d.object().activeSelf());
     }},
    {"EnableAnimator and TurnOffAnimator: on at the first frame, off with the component",
     [](Scenario& s) {
         // The figure stays inactive until the animator and both components are in place, so they
         // all wake together and the wait for the first frame can be observed.
         eng::SceneObject& o = child(s, "Figure", nullptr, false);
         auto& animator = s.add<eng::Animator>(o);
         animator.setEnabled(false);
         auto& e = s.add<game::EnableAnimator>(o);
         auto& t = s.add<game::TurnOffAnimator>(o);
         // Only TurnOffAnimator is handed the animator. EnableAnimator gets no handle and is
         // expected to act on the one that shares its object.
         t.anim = eng::Handle<eng::Animator>(&animator);
         o.setActive(true);
         EXPECT_FALSE(animator.enabled()) << "not before the first frame";
         s.step(1);
         EXPECT_TRUE(animator.enabled());
         EXPECT_EQ(e.id, 1);
         t.DisableAnimator();
         EXPECT_FALSE(animator.enabled());
         t.EnableAnimator();
         EXPECT_TRUE(animator.enabled());
         // The animator was switched on just above, so finding it disabled afterwards shows that
         // deactivation reached TurnOffAnimator.
         o.setActive(false);
         EXPECT_FALSE(animator.enabled());
     }},
    {"ObjToExplodeScript: brings up its start objects",
     [](Scenario& s) {
         auto& x = dormant<game::ObjToExplodeScript>(s, "Wreck");
         eng::SceneObject& fire = child(s, "Fire", nullptr, false);
         x.objToEnableOnStart = {fire.handle()};
         x.object().setActive(true);
         EXPECT_TRUE(fire.activeSelf());
     }},
    {"destroy_me: gone time_to_destroy seconds after its first frame",
     [](Scenario& s) {
         auto& d = s.createWith<game::destroy_me>("Shell");
         // The object is already active when the time is set. That is early enough because the
         // countdown begins at the first frame, and no frame has run yet.
         d.time_to_destroy = 0.5f;
         s.stepSeconds(0.4);
         EXPECT_NE(s.find("Shell"), nullptr);
         s.stepSeconds(0.2);
         // The object is looked up by name because d refers to a component that no longer exists
         // once the object is destroyed.
         EXPECT_EQ(s.find("Shell"), nullptr);
     }},
    {"FollowTransform: on the target every frame, facing its way when asked",
     [](Scenario& s) {
         eng::SceneObject& target = child(s, "Target");
         auto& f = s.createWith<game::FollowTransform>("Follower");
         auto& g = s.createWith<game::FollowTransform>("Still Follower");
         // Both followers share one target and differ only in faceForward, so any difference in
         // where they face comes from that flag.
         f.targetTransform = g.targetTransform = target.handle();
         f.faceForward = true;
         target.transform().setPosition({3, 1, -2});
         target.transform().setEulerAngles({0, 90, 0});
         // A single frame is enough on purpose: a follower that eased towards its target or ran
         // one frame behind would still be away from (3, 1, -2).
         s.step(1);
         EXPECT_NEAR(glm::distance(f.transform().position(), glm::vec3(3, 1, -2)), 0.f, 1e-5f);
         EXPECT_NEAR(glm::distance(f.transform().forward(), target.transform().forward()), 0.f, 1e-4f);
         EXPECT_NEAR(glm::distance(g.transform().position(), glm::vec3(3, 1, -2)), 0.f, 1e-5f);
         // The target was turned by 90 degrees, so a follower that was not asked to turn must
         // still look along +Z, its starting direction.
         EXPECT_NEAR(glm::distance(g.transform().forward(), glm::vec3(0, 0, 1)), 0.f, 1e-5f);
     }},
    {"follow_player: beside the player at a fixed height",
     [](Scenario& s) {
         eng::SceneObject& player = child(s, "Player");
         auto& f = s.createWith<game::follow_player>("Map Camera");
         f.player = player.handle();
         player.transform().setPosition({4, 2, 7});
         s.step(1);
         // The player's x of 4 becomes 4 + 5 = 9 and z stays 7. The height is 10 however high the
         // player stands; his y of 2 does not enter into it.
         EXPECT_NEAR(glm::distance(f.transform().position(), glm::vec3(9, 10, 7)), 0.f, 1e-5f);
     }},
    {"MaintainRotation: keeps upright, whatever it was turned to",
     [](Scenario& s) {
         auto& m = s.createWith<game::MaintainRotation>("Sign");
         // The pitch of 35 and the roll of -25 are what must be removed. The heading of 60 is not
         // checked afterwards.
         m.transform().setEulerAngles({35, 60, -25});
         s.step(1);
         EXPECT_NEAR(glm::distance(m.transform().up(), glm::vec3(0, 1, 0)), 0.f, 1e-4f);
         // A rotation rebuilt by clearing quaternion components has to be normalised again, or it
         // would scale whatever it turns; length 1 guards that.
         EXPECT_NEAR(glm::length(m.transform().rotation()), 1.f, 1e-5f);
         EXPECT_NEAR(m.transform().forward().y, 0.f, 1e-4f);
     }},
    {"TrafficVehicleRotatorScript: turns by its rotations every frame while isRotate",
     [](Scenario& s) {
         auto& r = s.createWith<game::TrafficVehicleRotatorScript>("Wheel");
         // The amount is per frame, not per second: 10 frames of 2 degrees give 20. The second run
         // of 10 frames would give 40 if isRotate were ignored.
         r.rotations = {0, 2, 0};
         s.step(10);
         EXPECT_NEAR(r.transform().eulerAngles().y, 20.f, 1e-3f);
         r.isRotate = false;
         s.step(10);
         EXPECT_NEAR(r.transform().eulerAngles().y, 20.f, 1e-3f);
     }},
    {"Lightflicker: stays between its bounds and flickers",
     [](Scenario& s) {
         eng::SceneObject& o = child(s, "Lamp", nullptr, false);
         // The light is added first, and on an inactive object, so it is already there when the
         // flicker component wakes.
         auto& light = s.add<eng::Light>(o);
         auto& f = s.add<game::Lightflicker>(o);
         o.setActive(true);
         // Starting far outside any real intensity makes the first sample replace both values.
         float lo = 1e9f, hi = -1e9f;
         for (int i = 0; i < 300; ++i) {
             s.step(1);
             lo = std::min(lo, light.intensity);
             hi = std::max(hi, light.intensity);
         }
         EXPECT_GE(f.randomintensity, 0.f);
         EXPECT_LE(f.randomintensity, 6.f);
         EXPECT_GE(lo, f.minFlickerIntensity);
         EXPECT_LE(hi, f.maxFlickerIntensity);
         // Without this check a light stuck at one value inside the bounds would pass.
         EXPECT_GT(hi - lo, 0.3f) << "it flickers";
     }},
    {"materialChanger: the fade look after one delay, the original after two",
     [](Scenario& s) {
         eng::SceneObject& o = child(s, "Panel", nullptr, false);
         auto& r = s.add<eng::MeshRenderer>(o);
         auto& m = s.add<game::materialChanger>(o);
         // With a delay of 0.5 s the changes are due at 0.5 s and 1.0 s. The samples at 0.4, 0.6
         // and 1.1 s fall on either side of them.
         m.delay = 0.5f;
         m.FadeMaterial = {eng::Color::red()};
         m.origional = {eng::Color::white()};
         o.setActive(true);
         s.stepSeconds(0.4);
         EXPECT_EQ(r.color, eng::Color::white());
         s.stepSeconds(0.2);
         EXPECT_EQ(r.color, eng::Color::red());
         s.stepSeconds(0.5);
         EXPECT_EQ(r.color, eng::Color::white());
     }},
    {"Waypoint: its marker is not drawn in play",
     [](Scenario& s) {
         eng::SceneObject& o = child(s, "Waypoint");
         auto& r = s.add<eng::MeshRenderer>(o);
         s.add<game::Waypoint>(o);
         s.step(1);
         EXPECT_FALSE(r.enabled());
     }},
    {"SequenceActivator: hides all, then shows each in turn on real time",
     [](Scenario& s) {
         auto& a = dormant<game::SequenceActivator>(s, "Intro");
         eng::SceneObject& one = child(s, "One");
         eng::SceneObject& two = child(s, "Two");
         // Each entry holds the object and the seconds to wait before it is shown, so One is due
         // at 0.5 s and Two at 1.0 s.
         a._sequence = {{one.handle(), 0.5f, {}}, {two.handle(), 0.5f, {}}};
         // Game time runs at a hundredth of its speed: 0.55 s of real time is only 0.0055 s of
         // game time, so a sequence paced by game time would still show nothing at the first
         // check.
         s.setTimeScale(0.01f);
         a.object().setActive(true);
         // Both objects must be hidden by the activation itself, before any frame has run, or they
         // would flash up at the start.
         EXPECT_FALSE(one.activeSelf());
         EXPECT_FALSE(two.activeSelf());
         s.stepSeconds(0.55);
         EXPECT_TRUE(one.activeSelf());
         EXPECT_FALSE(two.activeSelf());
         s.stepSeconds(0.5);
         EXPECT_TRUE(two.activeSelf());
     }},
    {"Fader: out to clear then hidden, in to opaque and left up; the last made is the instance",
     [](Scenario& s) {
         eng::SceneObject& screen = child(s, "Fade", nullptr, false);
         auto& image = s.add<eng::Image>(screen);
         // The fader sits on an object of its own, so it can go on working while the screen it
         // fades is inactive.
         auto& f = s.createWith<game::Fader>("Fader");
         f.faderImage = eng::Handle<eng::Image>(&image);
         EXPECT_EQ(game::Fader::instance.get(), &f);
         f.FadeOut();
         EXPECT_TRUE(screen.activeSelf());
         s.step(50);
         // Fifty frames take the alpha from 1 to about 0.5, or roughly 0.01 a frame; the remaining
         // half is therefore over within the next 52 frames.
         EXPECT_NEAR(image.color.a, 0.5f, 0.02f);
         s.step(52);
         EXPECT_FALSE(screen.activeSelf());
         f.FadeIn();
         // Ten frames more than the hundred a full fade takes. The alpha must stop at exactly 1
         // and not run on towards 1.1.
         s.step(110);
         EXPECT_TRUE(screen.activeSelf());
         EXPECT_FLOAT_EQ(image.color.a, 1.f);
     }},
    {"CallOnEnable: its calls run at each activation",
     [](Scenario& s) {
         auto& c = dormant<game::CallOnEnable>(s, "Wiring");
         eng::SceneObject& hider = child(s, "Hider", nullptr, false);
         auto& d = s.add<game::DiableObjs>(hider);
         eng::SceneObject& item = child(s, "Item");
         d.items = {item.handle()};
         // The listener holds hider by reference, which works because the activation that calls it
         // comes while this function is still running.
         c.calls.addListener([&] { hider.setActive(true); });
         // One activation sets off a chain: the call wakes the hider, and the hider then hides its
         // item.
         c.object().setActive(true);
         EXPECT_FALSE(item.activeSelf());
     }},
};

TEST(LevelScripts, each_does_its_job) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new scenario for every case keeps objects with common names, such as "Player" and
        // "Volume", from meeting those of an earlier case.
        Scenario s;
        c.run(s);
        // An error written to the log fails the case even when all its own checks passed.
        EXPECT_TRUE(s.log().errors().empty()) << s.log().dump();
    }
}

} // namespace
