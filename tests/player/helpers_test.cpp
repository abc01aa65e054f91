// The small input and camera helpers: auto-fire for the second body, the head bob, the pointer
// cursor and the tap tracer.

#include "player_fixture.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera_component.h"
#include "game/mission/enemy/friend_checker.h"
#include "game/player/auto_shoot.h"
#include "game/player/detect_button.h"
#include "game/player/headbobber.h"
#include "game/player/shoot_script.h"
#include "game/shell/saved_data.h"
#include "kits/ai/ai_health.h"
#include "kits/ai/ai_hit_box.h"

using playertest::PlayerWorld;

namespace {

// A weapon of the second body's weapon list: counts its "Fire" messages.
class FireCounter : public eng::Component {
public:
    int shots = 0;
    void Fire() { ++shots; }
    ENG_COMPONENT(FireCounter, eng::Component, ENG_FIELDS(shots), ENG_OPS(Fire))
};

// The shooter stays at its default place while the target sits 10 m along +Z, so the target lies
// straight ahead of it. The collider, tag and hit box go on the child "Chest", while the friend
// flag and the health go on its parent "Enemy".
struct AutoFireRange {
    PlayerWorld w;
    game::AutoShoot* shooter = nullptr;
    FireCounter* active = nullptr;
    FireCounter* holstered = nullptr;
    eng::SceneObject* target = nullptr;
    eng::SceneObject* owner = nullptr;

    AutoFireRange(const char* tag, bool friendly, bool withOwner) {
        auto& list = w.s.create("Weapons");
        active = &w.s.createWith<FireCounter>("Rifle", &list);
        holstered = &w.s.createWith<FireCounter>("Pistol", &list);
        // Left in the same list but inactive, so a message sent to the whole list would show up in
        // its count.
        holstered->object().setActive(false);
        shooter = &w.s.createWith<game::AutoShoot>("Eye");
        shooter->weaponList = &list;
        owner = &w.s.create("Enemy");
        w.s.add<game::FriendChecker>(*owner).isFriend = friendly;
        target = &w.s.create("Chest", owner);
        target->setTag(eng::Name(tag));
        target->transform().setPosition({0, 0, 10});
        w.s.add<eng::BoxCollider>(*target);
        // Leaving out the health still leaves the hit box and its tag in place, so the "no health
        // owner" case differs from the first case in this one component.
        if (withOwner) w.s.add<kit::AIHealth>(*owner);
        w.s.add<kit::AIHitBox>(*target);
    }
};

} // namespace

TEST(AutoShoot, FiresTheActiveWeaponsOnlyAtEnemies) {
    struct Case {
        const char* what;
        const char* tag;
        bool friendly, owner;
        int autoFire;
        int shots;
    } cases[] = {
        {"enemy hit box", "HitBox", false, true, 1, 1},    {"enemy flesh", "Flesh", false, true, 1, 1},
        {"auto-fire off", "HitBox", false, true, 0, 0},    {"a friend", "HitBox", true, true, 1, 0},
        {"no health owner", "HitBox", false, false, 1, 0}, {"scenery", "concrete", false, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AutoFireRange range(c.tag, c.friendly, c.owner);
        // Written in each case, so the 0 of "auto-fire off" cannot carry over into "a friend" and
        // hide a wrong shot there.
        eng::prefs().setInt(game::keys::kIsAutoFire, c.autoFire);
        range.w.s.step(3);
        // The table's shots value works as a yes or no: 1 stands for three shots over the three
        // frames stepped, 0 for none.
        EXPECT_EQ(range.active->shots, c.shots > 0 ? 3 : 0) << "a shot every frame";
        EXPECT_EQ(range.holstered->shots, 0) << "inactive weapons never fire";
    }
}

TEST(Headbobber, BobsWhileMovingAndRestsAtTheMidpoint) {
    PlayerWorld w;
    auto& holder = w.s.create("CameraHolder");
    w.s.add<eng::AudioSource>(holder).playOnAwake = false;
    auto& bob = w.s.add<game::Headbobber>(holder);
    // With no clips in the list the test covers the motion alone.
    bob.footsteps = {};
    bob.h = 0.f;
    bob.v = 1.f;
    w.s.step(5, 0.02);
    // Both start outside the range of the bob, so the first sample replaces them.
    float low = 10.f, high = -10.f;
    // 100 steps of 0.02 s make 2 s of movement, enough to meet both the top and the bottom of the
    // swing.
    for (int i = 0; i < 100; ++i) {
        w.s.step(1, 0.02); // one physics step a frame
        const float y = holder.transform().localPosition().y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    // The midpoint is 2 and full input swings 0.2 either way, hence 2.2 and 1.8.
    EXPECT_NEAR(high, 2.2f, 0.01f);
    EXPECT_NEAR(low, 1.8f, 0.01f);
    EXPECT_GT(bob.timer, 0.f);
    // The bound is 2 pi rounded up, so a phase just short of a full turn still passes.
    EXPECT_LT(bob.timer, 6.2832f) << "the phase wraps every cycle";

    bob.v = 0.f;
    w.s.step(1, 0.02);
    EXPECT_FLOAT_EQ(bob.timer, 0.f) << "a step without input resets the phase";
    // The height is back at the midpoint in the same single step, with no easing.
    EXPECT_FLOAT_EQ(holder.transform().localPosition().y, 2.f);

    // Half input gives half the bob.
    bob.h = 0.5f;
    // Only the top is measured: 2 + 0.5 * 0.2 = 2.1.
    high = 0.f;
    for (int i = 0; i < 60; ++i) {
        w.s.step(1, 0.02);
        high = std::max(high, holder.transform().localPosition().y);
    }
    EXPECT_NEAR(high, 2.1f, 0.01f);
}

TEST(PointerHelpers, CursorFollowsThePointerOverShootTargetsAndTapsLaunchTracers) {
    PlayerWorld w;
    auto& cameraObject = w.s.create("Main Camera");
    cameraObject.setTag(eng::Name("MainCamera"));
    w.s.add<eng::Camera>(cameraObject);
    auto& target = w.s.createWith<eng::BoxCollider>("ShootButton");
    target.object().transform().setPosition({0, 0, 20});
    // Wide enough for the ray through the middle of the screen to hit, with its near face at z =
    // 19.5, beyond the 10.3 m where the cursor is expected.
    target.setSize({20, 20, 1});
    auto& cursor = w.s.create("Cursor");
    w.s.createWith<game::DetectButton>("Detector").Cursor = &cursor;

    auto& gun = w.s.create("Gun");
    gun.transform().setEulerAngles({0, -90, 0}); // its right axis points along +Z
    auto& muzzle = w.s.create("Muzzle");
    // Differs from the gun's own position on all three axes, so a tracer launched from the gun
    // would fail the position checks.
    muzzle.transform().setPosition({1, 2, 3});
    auto& shooter = w.s.add<game::ShootScript>(gun);
    shooter.tracer = eng::TemplateRef("player/Tracer");
    shooter.tracerSpawnPoint = &muzzle;
    shooter.tracerSpeed = 30.f;

    // A finger in the middle of the screen.
    w.input().injectTouchDown(0, {640, 360});
    // The finger stays down for two frames, so a launch on each held frame would leave two
    // tracers.
    w.s.step(2);
    EXPECT_NEAR(cursor.transform().position().z, 10.f + 0.3f, 0.01f) << "near plane, 10 m on";
    EXPECT_NEAR(cursor.transform().position().x, 0.f, 0.01f);
    // Nothing else in this world is given a rigidbody by the test, so counting bodies counts
    // tracers.
    std::vector<eng::Rigidbody*> tracers;
    w.world().findAll(tracers);
    ASSERT_EQ(tracers.size(), 1u) << "one tracer per press, not per frame held";
    EXPECT_EQ(tracers.front()->object().name(), "Tracer");
    EXPECT_NEAR(tracers.front()->velocity().z, 30.f, 0.5f);
    const glm::vec3 at = tracers.front()->transform().position();
    EXPECT_NEAR(at.x, 1.f, 1e-4f) << "from the spawn point";
    EXPECT_NEAR(at.y, 2.f, 1e-4f);
    EXPECT_GE(at.z, 3.f);
    // The tracer may already have moved by the time it is read: 30 m/s over one 0.02 s step is 0.6
    // m, so z lies between 3 and 3.6.
    EXPECT_LE(at.z, 3.f + 30.f * 0.02f + 1e-4f) << "at most one physics step on";
    w.input().injectTouchUp(0, {640, 360});
    w.s.step();
}
