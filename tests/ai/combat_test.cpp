// Shooting and being shot: aim by difficulty, reaction time, the shooter's record on every
// bullet, hit volumes and headshots, shields, health and death, the ragdoll, and a whole
// firefight repeating exactly under one seed.

#include "ai_fixture.h"

#include "kits/ai/ai_shield.h"

#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <cstring>

using namespace eng;

namespace kit::test {
namespace {

// --- Aim -----------------------------------------------------------------------------------------

struct AimResult {
    // A run without shots leaves firstShotAfter at -1, which no real delay can equal, and rate()
    // returns 0 rather than dividing by zero.
    int shots = 0;
    int hits = 0;
    double firstShotAfter = -1.0; // seconds from the target's appearance
    float rate() const { return shots ? static_cast<float>(hits) / static_cast<float>(shots) : 0.f; }
};

class Aim : public AIWorld {
protected:
    // A fighter of the given difficulty shooting for `duration` at a person-sized target 15 m
    // away that appears after a second.
    AimResult shootAt(float difficulty, double duration) {
        // The floor comes first because the navigation mesh is built from the scene, and the
        // fighter needs that mesh when it is made.
        floor();
        buildNav();
        // Position, yaw, team, idle behaviour and health come first in the spec, then a callback
        // that sets fields of the fighter. Yaw 0 faces along +z, so the target at z = 15 appears
        // straight ahead.
        AIFighter* f =
            fighter("Shooter", {{0, 0, 0}, 0, 1, AIIdleBehaviour::StandWatch, 100, [&](AIFighter& a) {
                                    a.difficulty = difficulty;
                                    a.useCover = false;
                                    a.shooterId = 7;
                                }});
        // The magazine is made far bigger than the forty-odd shots the rate tests ask for, so that
        // reloading does not eat into the run.
        f->gun->magazineSize = 1000;
        // The fighter idles for a second before the target is made, so start-up is not counted in
        // the reaction time.
        seconds(1);
        AITarget* target = dummy("Target", {0, 0, 15});
        AimResult r;
        const double appeared = clock().time();
        // The predicate returns false throughout, so the run lasts the full duration. It serves
        // only to catch the time at which the shot count first leaves zero, and the check on a
        // negative value keeps later shots from overwriting it.
        runUntil(duration, [&] {
            if (r.firstShotAfter < 0 && f->gun->shotsFired() > 0)
                r.firstShotAfter = clock().time() - appeared;
            return false;
        });
        r.shots = f->gun->shotsFired();
        // Hits are counted on the target's side and shots on the gun's, so the rate covers the
        // bullet's whole way and not just the aim.
        r.hits = static_cast<int>(recorder(*target).hits.size());
        // Every bullet names its shooter.
        for (const auto& hit : recorder(*target).hits) {
            EXPECT_TRUE(hit.hadRecord);
            EXPECT_EQ(hit.record.shooterId, 7);
            EXPECT_EQ(hit.record.shooter.get(), &f->object());
            EXPECT_EQ(hit.record.shooterTeam, 1);
            EXPECT_FLOAT_EQ(hit.amount, 10.f);
        }
        return r;
    }
    Clock& clock() { return world.clock(); }
};

TEST_F(Aim, AnEasyFighterMissesMostShotsAHardOneHitsAlmostAll) {
    const AimResult easy = shootAt(0.f, 40.0);
    // More than 40 shots are needed before the rate means anything. Of 50 shots, 17 hits (0.34)
    // would pass and 18 (0.36) would not, and at least one must land, so easy does not mean
    // harmless.
    ASSERT_GT(easy.shots, 40);
    EXPECT_LT(easy.rate(), 0.35f) << easy.hits << " of " << easy.shots;
    EXPECT_GT(easy.rate(), 0.f);
}

TEST_F(Aim, AHardFighterHitsAlmostEveryShot) {
    const AimResult hard = shootAt(1.f, 40.0);
    // With 50 shots, 46 hits would pass the 0.9 bound; 45 would not, since the comparison is
    // strict.
    ASSERT_GT(hard.shots, 40);
    EXPECT_GT(hard.rate(), 0.9f) << hard.hits << " of " << hard.shots;
}

struct ReactionCase {
    // The first shot must fall in the half-open span from atLeast up to, but not including, below.
    float difficulty;
    double atLeast, below;
};

class Reaction : public Aim, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(Reaction, TheFirstShotWaitsForTheReactionTime) {
    const ReactionCase& c = GetParam();
    // Four seconds leaves ample room after the slowest allowed first shot at 1.6 s.
    const AimResult r = shootAt(c.difficulty, 4.0);
    // Stops here when nothing was fired, before the -1 placeholder is compared as if it were a
    // time.
    ASSERT_GT(r.shots, 0);
    EXPECT_GE(r.firstShotAfter, c.atLeast);
    EXPECT_LT(r.firstShotAfter, c.below);
}

// Reaction 1.2 s easy, 0.3 s hard, linear between; plus up to one think interval to notice.
INSTANTIATE_TEST_SUITE_P(Difficulties, Reaction,
                         ::testing::Values(ReactionCase{0.f, 1.2, 1.6}, ReactionCase{0.5f, 0.75, 1.15},
                                           ReactionCase{1.f, 0.3, 0.7}));

// --- Hit volumes ---------------------------------------------------------------------------------

struct VolumeCase {
    const char* part;
    bool withRecord; // sent through sendDamage, or as a plain "Damage" message
    // Health left after one hit of 10 on a fighter with 100: the body passes it on as it is and
    // leaves 90, the head doubles it and leaves 80.
    float healthAfter;
    bool headshot;
};

class Volumes : public AIWorld, public ::testing::WithParamInterface<VolumeCase> {};

// Each case sends one hit to a single volume and then reads the fighter's health component. The
// headshot flag comes from the volume that was struck, so it must be right even when the message
// carries nothing but an amount.
TEST_P(Volumes, PassDamageToTheHealthWithTheHeadshotRule) {
    const VolumeCase& c = GetParam();
    floor();
    buildNav();
    AIFighter* f = fighter("Target", {{0, 0, 0}});
    AITarget* player = dummy("Player", {0, 0, 40});
    // Lets the new objects start before they are hit.
    frames(2);
    SceneObject& hit = part(*f, c.part);
    if (c.withRecord)
        shoot(hit, 10, &player->object(), 4);
    else
        hit.sendMessageUpwards(Name("Damage"), 10.f);
    const AIHealth& h = health(*f);
    EXPECT_FLOAT_EQ(h.health, c.healthAfter);
    EXPECT_EQ(h.lastHit().headshot, c.headshot);
    // A plain message holds only a number, so the health must report no shooter and no attacker
    // instead of inventing one.
    EXPECT_EQ(h.lastShooterId(), c.withRecord ? 4 : kNoShooter);
    EXPECT_EQ(h.lastAttacker(), c.withRecord ? &player->object() : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Parts, Volumes,
                         ::testing::Values(VolumeCase{"Body", true, 90, false},
                                           VolumeCase{"Head", true, 80, true},
                                           VolumeCase{"Body", false, 90, false},
                                           VolumeCase{"Head", false, 80, true}));

// Unlike the cases above, which send damage straight to a volume, this one has a real gun fire, so
// the layers and ray casts between the muzzle and the volume are tested too.
TEST_F(AIWorld, BulletsReachTheHitVolumesOnTheEnemyLayer) {
    floor();
    buildNav();
    AIFighter* shooter =
        fighter("Shooter", {{0, 0, 0}, 0, 1, AIIdleBehaviour::StandWatch, 100, [](AIFighter& f) {
                                f.difficulty = 1.f;
                                f.shooterId = 2;
                            }});
    // Yaw 180 turns the victim towards the shooter. Its 1000 health lets it outlive the first hit
    // and still react, and with its gun disabled it cannot shoot back.
    AIFighter* victim = fighter("Victim", {{0, 0, 10}, 180, 2, AIIdleBehaviour::StandWatch, 1000});
    victim->gun->setEnabled(false);
    // The run stops at the first loss of health, or fails after five seconds without one.
    ASSERT_TRUE(runUntil(5.0, [&] { return health(*victim).health < 1000.f; }));
    EXPECT_EQ(health(*victim).lastShooterId(), 2);
    EXPECT_EQ(health(*victim).lastAttacker(), &shooter->object());
    EXPECT_EQ(victim->target(), shooter->getComponent<AITarget>()) << "it turns on the shooter";
}

// --- Shields -------------------------------------------------------------------------------------

TEST_F(AIWorld, AShieldSoaksUpHitsUntilItBreaks) {
    floor();
    buildNav();
    AIFighter* f = fighter("Guard", {{0, 0, 0}});
    SceneObject* plate = object("Shield", {0, 1.2f, 0.5f}, &f->object());
    // The plate is inactive while its parts are added and configured, so the shield wakes with its
    // final capacity, layer and tag in place.
    plate->setActive(false);
    plate->setLayer(kEnemyLayer);
    plate->setTag(Name("HitBox"));
    plate->addComponent<BoxCollider>()->setSize({0.8f, 1.2f, 0.1f});
    auto* shield = plate->addComponent<AIShield>();
    shield->capacity = 30.f;
    // Without regeneration the points stay where the last hit left them and the sums below are
    // exact.
    shield->regenRate = 0.f;
    plate->setActive(true);
    // The player stands far behind the guard, so it is the hit and not sight that reveals where
    // the shot came from.
    AITarget* player = dummy("Player", {0, 0, -50});
    frames(2);
    EXPECT_EQ(shield->health.get(), &health(*f)) << "found above it";

    // 20 of the 30 points are used up, which leaves 10 and does not touch the health.
    shoot(*plate, 20, &player->object());
    EXPECT_FLOAT_EQ(shield->points(), 10.f);
    EXPECT_FLOAT_EQ(health(*f).health, 100.f);
    EXPECT_EQ(f->target(), player) << "a hit the shield took still shows where it came from";

    // The remaining 10 points take part of the 25, and the other 15 go through to the health: 100
    // - 15 = 85.
    shoot(*plate, 25, &player->object());
    EXPECT_TRUE(shield->broken());
    EXPECT_FLOAT_EQ(health(*f).health, 85.f) << "what the shield could not take";
    EXPECT_FALSE(plate->activeInHierarchy()) << "shots pass where it was";
}

// --- Health and death ----------------------------------------------------------------------------

// The game's kind of extension: its own accounting in the virtuals, and a veto.
class CountingHealth : public AIHealth {
public:
    int deathsSeen = 0;
    int hitsSeen = 0;
    bool immune = false;
    ENG_COMPONENT(CountingHealth, AIHealth, ENG_FIELDS(immune))

protected:
    // The veto is asked first and the base class's own rules still apply, so an override can
    // refuse more hits but does not let in those the base refuses.
    bool acceptDamage(const DamageInfo& info) override { return !immune && AIHealth::acceptDamage(info); }
    // Runs for hits that take health, the fatal one included; vetoed hits and those of zero or
    // less do not get here.
    void OnDamage(const DamageInfo&) override { ++hitsSeen; }
    void OnDeath(const DamageInfo&) override { ++deathsSeen; }
};

class Death : public AIWorld {
protected:
    // Builds a victim with 30 health and listens to its death in four ways: the virtual, the
    // component's signal, the signal shared by all healths and the call list. Each has its own
    // counter, so a missing or doubled notice shows which way failed.
    void SetUp() override {
        floor();
        buildNav();
        FighterSpec spec({0, 0, 0}, 0, 1, AIIdleBehaviour::StandWatch, 30);
        // Makes the fixture build the counting subclass in place of the plain health.
        spec.healthType = &CountingHealth::staticType();
        f = fighter("Victim", spec);
        h = f->getComponent<CountingHealth>();
        // The hit volumes must have found the subclass through its base type, or the shots below
        // would not reach the counters.
        ASSERT_EQ(part(*f, "Head").getComponent<AIHitBox>()->health.get(), h);
        h->died.subscribe([this](AIHealth&, const DamageInfo& info) {
            ++diedSignals;
            killerId = info.shooterId;
        });
        // This signal belongs to no single object and outlasts the test's world. The callback
        // holds this fixture's pointer, so the id is kept and TearDown must unsubscribe it.
        allDeaths = AIHealth::deaths().subscribe([this](AIHealth&) { ++globalDeaths; });
        h->onDeath.addListener([this] { ++callListDeaths; });
        // At 60 m the fighter does not notice the player unaided, which the veto test relies on
        // when it expects no target.
        player = dummy("Player", {0, 0, 60});
        frames(2);
    }
    void TearDown() override { AIHealth::deaths().unsubscribe(allDeaths); }

    int deaths() const { return h->deathsSeen; }

    AIFighter* f = nullptr;
    CountingHealth* h = nullptr;
    AITarget* player = nullptr;
    // killerId keeps -2 until the died signal delivers a shooter.
    int diedSignals = 0, globalDeaths = 0, callListDeaths = 0, killerId = -2;
    Signal<AIHealth&>::Id allDeaths = 0;
};

TEST_F(Death, HealthReachesZeroOnceAndTheDeathRunsOnce) {
    // 30 - 20 leaves 10, so the first hit wounds without setting off any part of the death.
    shoot(part(*f, "Body"), 20, &player->object(), 5);
    EXPECT_FLOAT_EQ(h->health, 10.f);
    EXPECT_FALSE(h->isDead());
    EXPECT_EQ(deaths(), 0);

    // The second 20 exceeds the 10 left, and health stops at 0 instead of going to -10.
    shoot(part(*f, "Body"), 20, &player->object(), 5);
    EXPECT_TRUE(h->isDead());
    EXPECT_FLOAT_EQ(h->health, 0.f) << "not below";
    // No frame has passed since the shot, so everything checked from here on has to happen inside
    // the damage call itself.
    EXPECT_EQ(deaths(), 1);
    EXPECT_EQ(diedSignals, 1);
    EXPECT_EQ(globalDeaths, 1);
    EXPECT_EQ(callListDeaths, 1);
    EXPECT_EQ(killerId, 5);
    EXPECT_EQ(h->hitsSeen, 2);
    EXPECT_TRUE(f->isStopped());
    EXPECT_FALSE(f->isActiveAndEnabled());
    EXPECT_FALSE(h->isActiveAndEnabled()) << "the health disables itself";
    EXPECT_FALSE(f->getComponent<AITarget>()->isActiveAndEnabled()) << "nobody aims at the dead";

    // Hit again, headshot and all, killed again: nothing changes.
    shoot(part(*f, "Head"), 50, &player->object(), 6);
    part(*f, "Body").sendMessageUpwards(Name("Damage"), 50.f);
    h->kill();
    h->heal(100.f);
    frames(30);
    EXPECT_FLOAT_EQ(h->health, 0.f);
    EXPECT_EQ(h->lastShooterId(), 5);
    EXPECT_EQ(h->hitsSeen, 2);
    EXPECT_EQ(deaths(), 1);
    EXPECT_EQ(diedSignals, 1);
    EXPECT_EQ(globalDeaths, 1);
    EXPECT_EQ(callListDeaths, 1);

    // Re-enabling the behaviour of a dead fighter does not bring it back.
    f->setEnabled(true);
    frames(5);
    EXPECT_TRUE(f->isStopped());
}

TEST_F(Death, HealthSetToZeroFromOutsideDiesAtTheNextFrame) {
    // Writing the field goes round the damage path, so no notice is sent at once. The health finds
    // the zero in its next frame and runs the usual death, with no shooter to name.
    h->health = 0.f;
    EXPECT_EQ(deaths(), 0);
    frames(1);
    EXPECT_EQ(deaths(), 1);
    EXPECT_EQ(killerId, kNoShooter);
    // The zero is still there in these frames and must not be taken for a new death.
    frames(10);
    EXPECT_EQ(deaths(), 1);
}

TEST_F(Death, AVetoedHitChangesNothingAtAll) {
    h->immune = true;
    // This would kill three times over without the veto. The veto is settled before any reaction,
    // so the fighter does not learn of the attacker either.
    shoot(part(*f, "Head"), 100, &player->object());
    EXPECT_FLOAT_EQ(h->health, 30.f);
    EXPECT_EQ(h->hitsSeen, 0);
    EXPECT_EQ(f->target(), nullptr) << "not even noticed";
}

TEST_F(Death, AHitOfNothingOrLessHealsNothingButIsNoticed) {
    // Subtracting -50 plainly would raise the health to 80. Such a hit leaves the health alone and
    // skips OnDamage, yet still tells the fighter who sent it.
    shoot(part(*f, "Body"), -50, &player->object());
    shoot(part(*f, "Body"), 0, &player->object());
    EXPECT_FLOAT_EQ(h->health, 30.f);
    EXPECT_EQ(h->hitsSeen, 0);
    EXPECT_EQ(f->target(), player);
}

TEST_F(Death, TheBodyBecomesARagdollAndFalls) {
    auto* ragdoll = f->getComponent<AIRagdoll>();
    // This fighter's two bones are the body and the head, joined by the neck.
    ASSERT_EQ(ragdoll->bones.size(), 2u);
    for (const auto& bone : ragdoll->bones)
        EXPECT_TRUE(bone->isKinematic);
    auto* neck = part(*f, "Head").getComponent<CharacterJoint>();
    EXPECT_FALSE(neck->isMade()) << "kinematic bones need no joint";
    // Half a second or so to settle, so the height taken next is that of a standing fighter.
    frames(30);
    const float headBefore = part(*f, "Head").transform().position().y;

    // Enough to kill from 30 health; the bones have to turn dynamic within this call.
    shoot(part(*f, "Head"), 100, &player->object());
    ASSERT_TRUE(ragdoll->ragdolled());
    for (const auto& bone : ragdoll->bones)
        EXPECT_FALSE(bone->isKinematic);
    // A live agent would go on steering the object while physics moves its bones.
    EXPECT_FALSE(f->getComponent<NavMeshAgent>()->isActiveAndEnabled());
    // Gives the joint time to be made and the body time to come to rest before the heights are
    // compared.
    seconds(3);
    EXPECT_TRUE(neck->isMade()) << "the neck holds the head to the body";
    const float headAfter = part(*f, "Head").transform().position().y;
    EXPECT_LT(headAfter, headBefore - 0.8f) << "the body fell";
    EXPECT_GT(headAfter, 0.f) << "onto the floor, not through it";
    EXPECT_LT(glm::length(part(*f, "Head").transform().position() - part(*f, "Body").transform().position()),
              1.2f)
        << "still in one piece";
}

TEST_F(AIWorld, ADeadFightersObjectGoesAfterItsDestroyDelay) {
    floor();
    buildNav();
    AIFighter* f = fighter("Victim", {{0, 0, 0}});
    health(*f).destroyDelay = 2.f;
    // The handle turns false when the object is destroyed, whereas the fighter pointer would be
    // left dangling.
    ObjectHandle body(&f->object());
    frames(2);
    health(*f).kill();
    // The delay of 2 s is tested from both sides: the body is still there at 1.5 s and gone by 2.5
    // s.
    seconds(1.5);
    EXPECT_TRUE(body);
    seconds(1);
    EXPECT_FALSE(body);
}

// --- Determinism ---------------------------------------------------------------------------------

struct FirefightRun : AIWorld {
    // The struct is created by hand and not by the test runner, so the abstract test body needs an
    // empty definition, and SetUp is not called for it.
    void TestBody() override {}
    // Two against two with cover about; a hash of where everyone is and how they are.
    uint64_t run() {
        floor();
        wall("CrateA", {-3, 1.25f, 0}, {3, 2.5f, 1});
        wall("CrateB", {4, 1.25f, 2}, {1, 2.5f, 3});
        buildNav();
        std::vector<AIFighter*> all;
        // Fighters 0 and 1 are team 1 at z = -12, facing the crates; 2 and 3 are team 2 at z = 12,
        // facing back. Their x runs -6, -2, 2, 6.
        for (int i = 0; i < 4; ++i)
            all.push_back(
                fighter(("F" + std::to_string(i)).c_str(), {{-6.f + 4.f * i, 0, i < 2 ? -12.f : 12.f},
                                                            i < 2 ? 0.f : 180.f,
                                                            i < 2 ? 1 : 2,
                                                            AIIdleBehaviour::Wander,
                                                            200,
                                                            [](AIFighter& f) {
                                                                f.coverChance = 0.5f;
                                                                f.difficulty = 0.4f;
                                                            }}));
        uint64_t h = 1469598103934665603ull;
        // Folds in the exact bits of the float, so the smallest drift changes the hash. Each step
        // builds on the last, so order matters too, and the unsigned product simply wraps.
        auto mix = [&h](float v) {
            uint32_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            h = (h ^ bits) * 1099511628211ull;
        };
        for (int frame = 0; frame < 900; ++frame) {
            frames(1);
            // Samples every thirtieth frame, from 0 to 870: 30 samples of four values for four
            // fighters. The pointers are read until the end, so the fighters' objects have to last
            // the whole run.
            if (frame % 30) continue;
            for (AIFighter* f : all) {
                const glm::vec3 p = f->transform().position();
                mix(p.x), mix(p.y), mix(p.z);
                mix(health(*f).health);
            }
        }
        // Four fighters who never met would also repeat exactly, so the run must show that
        // somebody was hurt.
        int deadOrHurt = 0;
        for (AIFighter* f : all)
            deadOrHurt += health(*f).health < 200.f;
        EXPECT_GT(deadOrHurt, 0) << "they did fight";
        return h;
    }
};

TEST(AIFirefight, RepeatsExactlyUnderOneSeed) {
    uint64_t first = 0, second = 0;
    {
        // Each run has its own scope, so the first world is gone before the second is made. State
        // that leaked from one to the next would show up as a different hash.
        FirefightRun run;
        first = run.run();
    }
    {
        FirefightRun run;
        second = run.run();
    }
    EXPECT_EQ(first, second);
}

} // namespace
} // namespace kit::test
