/*
 * Drives a fighter's health bar, its death effects and its exit from capture the flag. Damage
 * arrives through ShowHealth, which stores the health, rescales the bar and restarts its hide
 * timer. Death arrives through DropEnemyGun, which acts at once on body, weapon and layers and
 * leaves the blast, the coins and the weapon's removal to delayed calls by name. Separately,
 * Update watches the health in capture-the-flag levels and takes the fighter out of the roster
 * once.
 */
#include "game/mission/enemy/enemy_wrapper_script.h"

#include "game/mission/enemy/roster_lists.h"
#include "game/mission/peer_lookup.h"
#include "game/shell/mm_stats_holder.h"

#include "kits/ai/ai_health.h"
#include "kits/ai/ai_target.h"
#include "kits/effects/mesh_shatter.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera_component.h"

#include <algorithm>

namespace game {

namespace {

constexpr float kHealthStatusDelay = 1.5f;
constexpr float kCanvasShowTime = 2.f;
constexpr float kWeaponLifetime = 3.f;
constexpr float kBlastDelay = 0.1f;
constexpr float kCoinsDelay = 0.15f;
constexpr float kBlastLifetime = 3.f;
constexpr float kCoinsLifetime = 3.f;
constexpr int kCtfPlayerTeam = 1;
constexpr int kCtfEnemyTeam = 3;

struct Names {
    eng::Name setHealthStatus{"SetHealthStatus"}, autoDisableCanvas{"AutoDisableCanvas"},
        destroyWeapon{"DestroyEnemyWeapon"}, explosion{"Explosion"}, coins{"Coinsdelay"},
        playerList{"playerList"}, enemyList{"enemyList"}, attackers{"totalEnemyAttacker"};
    static const Names& get() {
        static const Names n;
        return n;
    }
};

void setActive(const eng::ObjectHandle& h, bool on) {
    if (eng::SceneObject* o = h.get()) o->setActive(on);
}

} // namespace

void EnemyWrapperScript::Awake() {
    playerHealthHandler = eng::Handle<kit::AIHealth>(getComponent<kit::AIHealth>());
    invoke(Names::get().setHealthStatus, kHealthStatusDelay);
    // Left as a child, the route would move along with the fighter that is meant to follow it.
    if (eng::SceneObject* route = patrolPoints.get()) route->transform().setParent(nullptr, true);
    // The full width has to be read before updateBar first shrinks the fill. Without a fill it
    // stays at -1 and updateBar returns early.
    if (eng::SceneObject* fill = hBar.get()) barWidth_ = fill->transform().localScale().x;
}

// The health found now becomes both maximum and current value, so a fighter with 240 starts with a
// full bar. Until this runs, the bar is measured against the maxAmount set on the component.
void EnemyWrapperScript::SetHealthStatus() {
    if (const kit::AIHealth* h = playerHealthHandler.get()) maxAmount = currentHealth = h->health;
    updateBar();
}

void EnemyWrapperScript::ShowHealth(float health) {
    currentHealth = health;
    updateBar();
    // At 0 the bar hides at once instead of staying for its 2 s.
    if (health > 0.f)
        EnablingPlayerHBCanvas();
    else
        setActive(HBCanvas, false);
}

void EnemyWrapperScript::updateBar() {
    eng::SceneObject* fill = hBar.get();
    if (!fill || barWidth_ <= 0.f) return;
    // A maximum of 0 or less gives an empty bar instead of a division by zero. With 60 of 240
    // left, f is 0.25.
    const float f = maxAmount > 0.f ? std::clamp(currentHealth / maxAmount, 0.f, 1.f) : 0.f;
    eng::Transform& t = fill->transform();
    glm::vec3 scale = t.localScale();
    scale.x = barWidth_ * f;
    t.setLocalScale(scale);
    // The bar empties towards its left end.
    glm::vec3 at = t.localPosition();
    // For a fill one unit wide around its centre, a full width of 2 and f = 0.25 give a scale of
    // 0.5 and a centre at -0.75, so the left end stays at -1.
    at.x = -0.5f * barWidth_ * (1.f - f);
    t.setLocalPosition(at);
}

void EnemyWrapperScript::EnablingPlayerHBCanvas() {
    setActive(HBCanvas, true);
    // Without the cancel, the timer of an earlier hit would hide the bar less than 2 s after the
    // latest one.
    cancelInvoke(Names::get().autoDisableCanvas);
    invoke(Names::get().autoDisableCanvas, kCanvasShowTime);
}

void EnemyWrapperScript::AutoDisableCanvas() {
    setActive(HBCanvas, false);
}

void EnemyWrapperScript::DropEnemyGun() {
    DroppingGun();
}

void EnemyWrapperScript::DroppingGun() {
    eng::World& world = eng::World::require();
    // The weapon falls whole; the rest of the body breaks.
    if (eng::SceneObject* body = Enemy.get())
        kit::MeshShatter::of(world).shatter(*body, glm::vec3(0.f), enemyWeapon.get());

    // Detaching comes after the shatter call, which is given the weapon as the part to spare. A
    // weapon without a rigid body gets one here, since it needs one to fall.
    if (eng::SceneObject* weapon = enemyWeapon.get()) {
        eng::Rigidbody* rb = weapon->getComponent<eng::Rigidbody>();
        if (!rb) rb = weapon->addComponent<eng::Rigidbody>();
        // Its colliders stay off while it is held, so that shots and the body's own parts
        // do not catch on it.
        colliders_.clear();
        weapon->getComponentsInChildren(colliders_, true);
        for (eng::Collider* c : colliders_)
            c->setEnabled(true);
        colliders_.clear();
        weapon->transform().setParent(nullptr, true);
        rb->setIsKinematic(false);
        // The delayed call takes no argument, so the handle carries the weapon over to
        // DestroyEnemyWeapon.
        droppedWeapon_ = weapon->handle();
        invoke(Names::get().destroyWeapon, kWeaponLifetime);
    }

    // The weapon has been detached by now, so it keeps its own layer.
    ChangeLayers(Enemy.get(), 0);

    const MMStatsHolder* msh = MMStatsHolder::Instance.get();
    // Only coinExplosion is detached, and only when the mode is known. Coinsdelay later gives a
    // lifetime only to a burst that has no parent.
    if (msh && msh->selectedMode != kModeTdm)
        if (eng::SceneObject* coins = coinExplosion.get()) coins->transform().setParent(nullptr, true);

    invoke(Names::get().explosion, kBlastDelay);
    invoke(Names::get().coins, kCoinsDelay);
}

void EnemyWrapperScript::DestroyEnemyWeapon() {
    if (eng::SceneObject* weapon = droppedWeapon_.get()) eng::destroy(weapon);
}

// Walks the whole tree below go, depth first, and does nothing for null.
void EnemyWrapperScript::ChangeLayers(eng::SceneObject* go, int layer) {
    if (!go) return;
    go->setLayer(layer);
    for (eng::Transform* child : go->transform().children())
        ChangeLayers(&child->object(), layer);
}

// The blast appears where the fighter stands when the delay ends, unrotated, and removes itself
// after 3 s.
void EnemyWrapperScript::Explosion() {
    if (explosionObject.empty()) return;
    eng::World& world = eng::World::require();
    if (eng::SceneObject* blast =
            world.instantiate(explosionObject, transform().position(), glm::quat(1, 0, 0, 0)))
        eng::destroy(blast, kBlastLifetime);
}

void EnemyWrapperScript::Coinsdelay() {
    const eng::ObjectHandle& coins = isPrticle ? coinExplosion : coinExplosion2;
    if (eng::SceneObject* o = coins.get()) {
        o->setActive(true);
        // A detached burst would otherwise stay in the scene after every kill.
        if (!o->parent()) eng::destroy(o, kCoinsLifetime);
    }
}

void EnemyWrapperScript::Update() {
    if (!isCTF || leftRoster_) return;
    const kit::AIHealth* h = playerHealthHandler.get();
    if (h && h->health == 0.f) leaveCaptureTheFlagRoster();
}

// The spawner is reached by component and field name, so those strings must match its own. The
// attacker count drops by 1 whichever team the fighter was on, provided the field can be read.
// Model and fighter are destroyed even when no spawner exists.
void EnemyWrapperScript::leaveCaptureTheFlagRoster() {
    leftRoster_ = true; // the object goes at the end of this frame; once is enough
    const Names& n = Names::get();
    if (eng::Component* spawner = peers::findFirst("CaptureTheFlagSpawner")) {
        const kit::AITarget* target = kit::AITarget::of(object());
        const int team = target ? target->team : kit::kNoTeam;
        if (team == kCtfPlayerTeam) rosters::removeFromList(spawner, n.playerList, &object());
        if (team == kCtfEnemyTeam) rosters::removeFromList(spawner, n.enemyList, &object());
        float attackers = 0.f;
        if (peers::readNumber(spawner, n.attackers, attackers))
            peers::writeNumber(spawner, n.attackers, attackers - 1.f);
    }
    if (eng::SceneObject* m = model.get()) eng::destroy(m);
    eng::destroy(&object());
}

void EnemyWrapperScript::LateUpdate() {
    // The health bar faces the camera while it shows.
    eng::SceneObject* canvas = HBCanvas.get();
    if (!canvas || !canvas->activeInHierarchy()) return;
    if (const eng::Camera* cam = eng::Camera::main()) {
        const glm::vec3 to = canvas->transform().position() - cam->transform().position();
        // Copying the camera's rotation keeps the bar parallel to the screen, rather than turned
        // towards the camera's position. It is skipped when the two practically coincide.
        if (glm::dot(to, to) > 1e-6f) canvas->transform().setRotation(cam->transform().rotation());
    }
}

} // namespace game
