// The enemy templates in content/templates/ai, in the game's order: each loads, has its hit
// volumes where the game looks for them, fights, dies into a ragdoll, and looks like itself.

#include "ai_fixture.h"

#include "kits/ai/ai_shield.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/templates.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <set>
#include <string>

using namespace eng;

namespace kit::test {
namespace {

// Index i is the game's enemy type i.
const char* const kEnemies[] = {"ai/PistolEnemy", "ai/ShotgunEnemy", "ai/AssaultEnemy", "ai/BossEnemy",
                                "ai/RifleEnemy"};

// The parameter is an index into kEnemies, so each test runs once for every enemy type.
class Templates : public AIWorld, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        floor();
        buildNav();
        // Enemies with sounds are spawned into a world that has someone to hear them.
        object("Listener", {0, 1.7f, 8})->addComponent<AudioListener>(); // the player's ears
    }
    // Takes yaw in degrees. A failed load is only noted here, because a fatal assertion cannot be
    // used in a function that returns a value; callers must check for null before they go on.
    SceneObject* spawn(int index, glm::vec3 at = {0, 0, 0}, float yaw = 0.f) {
        SceneObject* o = world.instantiate(TemplateRef(kEnemies[index]), at,
                                           glm::quat(glm::radians(glm::vec3(0, yaw, 0))));
        EXPECT_NE(o, nullptr) << kEnemies[index];
        return o;
    }
};

TEST_P(Templates, HaveTheirPartsAndHitVolumes) {
    SceneObject* enemy = spawn(GetParam());
    ASSERT_NE(enemy, nullptr);
    // The agent needs to have started before it can be asked whether it stands on the mesh.
    frames(2);
    auto* fighter = enemy->getComponent<AIFighter>();
    auto* health = enemy->getComponent<AIHealth>();
    ASSERT_NE(fighter, nullptr);
    ASSERT_NE(health, nullptr);
    ASSERT_NE(enemy->getComponent<NavMeshAgent>(), nullptr);
    EXPECT_TRUE(enemy->getComponent<NavMeshAgent>()->isOnNavMesh());
    EXPECT_GT(health->health, 0.f);
    // A template that set one of the two and forgot the other would start wounded or overfull.
    EXPECT_EQ(health->health, health->maxHealth);
    EXPECT_GT(health->destroyDelay, 0.f) << "dead bodies go in time";
    EXPECT_EQ(enemy->getComponent<AITarget>()->team, 1);
    EXPECT_EQ(enemy->layer(), kEnemyLayer);

    AIGun* gun = fighter->gun.get();
    ASSERT_NE(gun, nullptr);
    EXPECT_GT(gun->damage, 0.f);
    EXPECT_TRUE(gun->muzzle);
    EXPECT_TRUE(gun->tracer);
    EXPECT_TRUE(gun->shotSound) << "the shot sound loaded";
    EXPECT_TRUE(gun->audioSource);

    std::vector<Collider*> colliders;
    enemy->getComponentsInChildren(colliders);
    // A body split into parts needs at least seven volumes; a collider lost from the template
    // shows here.
    ASSERT_GE(colliders.size(), 7u);
    int headshots = 0;
    for (Collider* c : colliders) {
        SceneObject& o = c->object();
        // Adds the object's path to any failure below, since the same checks run for every
        // collider.
        SCOPED_TRACE(o.path());
        EXPECT_EQ(o.layer(), kEnemyLayer);
        auto* volume = o.getComponent<AIHitBox>();
        ASSERT_NE(volume, nullptr) << "every collider is a hit volume";
        EXPECT_EQ(volume->health.get(), health);
        // A volume carries one of two tags. Headshot must go with a multiplier above 1, and
        // everything else must be tagged HitBox.
        if (o.compareTag(Name("Headshot"))) {
            ++headshots;
            EXPECT_GT(volume->damageMultiplier, 1.f);
        } else {
            EXPECT_TRUE(o.compareTag(Name("HitBox")));
        }
        EXPECT_FALSE(c->isTrigger) << "rays hit them with triggers ignored";
        // Damage messages travel upwards, so a second volume among the ancestors would stand
        // between this one and the health. The walk goes all the way to the root.
        for (SceneObject* up = o.parent(); up; up = up->parent())
            EXPECT_EQ(up->getComponent<AIHitBox>(), nullptr) << "nested inside " << up->path();
    }
    // Exactly one, so a template can neither lack a head nor count another part as one.
    EXPECT_EQ(headshots, 1);
    for (const auto& bone : enemy->getComponent<AIRagdoll>()->bones)
        EXPECT_TRUE(bone->isKinematic);
}

TEST_P(Templates, FightAndDieIntoARagdoll) {
    SceneObject* enemy = spawn(GetParam(), {0, 0, 0});
    ASSERT_NE(enemy, nullptr);
    auto* fighter = enemy->getComponent<AIFighter>();
    fighter->shooterId = 9;
    fighter->difficulty = 1.f;
    AITarget* player = dummy("Player", {0, 0, 8});
    // Waits for a recorded hit and not just a shot, so aim, muzzle and layers all have to work in
    // the template as loaded.
    ASSERT_TRUE(runUntil(6.0, [&] { return !recorder(*player).hits.empty(); })) << "it shoots the player";
    EXPECT_EQ(recorder(*player).hits.front().record.shooterId, 9);

    // Killed by a shot at the chest, from the player.
    SceneObject* chest =
        enemy->transform().find("Chest") ? &enemy->transform().find("Chest")->object() : nullptr;
    ASSERT_NE(chest, nullptr);
    // Far more than any of these enemies should survive, so one shot kills whatever the type's
    // health.
    shoot(*chest, 10000.f, &player->object());
    auto* ragdoll = enemy->getComponent<AIRagdoll>();
    EXPECT_TRUE(ragdoll->ragdolled());
    EXPECT_TRUE(fighter->isStopped());
    for (const auto& bone : ragdoll->bones)
        EXPECT_FALSE(bone->isKinematic);
    // Taken after the death and compared three seconds later, while the player is still standing
    // in front of the gun.
    const int shots = fighter->gun->shotsFired();
    seconds(3);
    EXPECT_EQ(fighter->gun->shotsFired(), shots) << "the dead do not shoot";
    const glm::vec3 head = enemy->transform().find("Head")->position();
    const glm::vec3 hips = enemy->transform().find("Hips")->position();
    // The head has to end up low but above the floor, and near the hips, which rules out a body
    // that stays up, falls through or comes apart.
    EXPECT_LT(head.y, 0.9f) << "down";
    EXPECT_GT(head.y, 0.f) << "on the floor";
    EXPECT_LT(glm::length(head - hips), 1.3f) << "in one piece";
}

// Range leaves out its end, so the indices are 0 to 4. Adding 3 skips "ai/", giving names such as
// PistolEnemy, because test names may not contain a slash.
INSTANTIATE_TEST_SUITE_P(Enemies, Templates, ::testing::Range(0, 5),
                         [](const auto& info) { return std::string(kEnemies[info.param] + 3); });

TEST_F(AIWorld, TheFiveEnemiesLookAndFightDifferently) {
    floor();
    buildNav();
    // Equal entries merge in a set, so five entries at the end mean that no two enemies match. The
    // inner multiset ignores the order of the parts but keeps repeats, so two equal arms count as
    // two.
    std::set<std::multiset<std::string>> looks;
    std::set<std::string> guns;
    for (int i = 0; i < 5; ++i) {
        SceneObject* enemy =
            world.instantiate(TemplateRef(kEnemies[i]), {i * 3.f, 0, 0}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(enemy, nullptr) << kEnemies[i];
        std::vector<MeshRenderer*> parts;
        enemy->getComponentsInChildren(parts);
        std::multiset<std::string> look;
        for (MeshRenderer* m : parts) {
            // Each part is described by primitive, colour and world height in hundredths: a scale
            // of 0.254 becomes 25, so tiny differences in size do not count as a different look.
            const glm::vec3 s = m->transform().lossyScale();
            look.insert(std::to_string(static_cast<int>(m->primitive)) + " " + std::to_string(m->color.r) +
                        " " + std::to_string(m->color.g) + " " + std::to_string(m->color.b) + " " +
                        std::to_string(std::lround(s.y * 100)));
        }
        looks.insert(look);
        const AIGun& gun = *enemy->getComponent<AIFighter>()->gun;
        // Damage is summed over the pellets, so 5 damage with 8 pellets reads as 40. Two guns
        // count as the same only if that total, the range and the interval all agree.
        guns.insert(std::to_string(gun.damage * gun.pellets) + "/" + std::to_string(gun.range) + "/" +
                    std::to_string(gun.fireInterval));
    }
    EXPECT_EQ(looks.size(), 5u);
    EXPECT_EQ(guns.size(), 5u);
}

} // namespace
} // namespace kit::test
