#include "game/mission/pickups/mine_damage.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/mission/game_manager_script.h"
#include "game/mission/pickups/pickup_sound.h"
#include "game/player/player_controller.h"

namespace game {

namespace {
const eng::Name kPlayerTag("Player");
}

void MineDamage::OnTriggerEnter(eng::Collider& other) {
    // The mine is removed at the end of the frame: a second contact before then must not count.
    if (exploded_ || !other.compareTag(kPlayerTag)) return;
    playercontroller* body = other.getComponent<playercontroller>();
    if (!body) return;
    exploded_ = true;
    if (SoundHandlerScript* shs = pickup_sound::audioManager()) shs->AtMineExplode();
    eng::World& w = eng::World::require();
    w.instantiate(explosion, transform().position(), transform().rotation());
    body->Damage(damage);
    if (GameManagerScript* gm = GameManagerScript::Instance.get())
        if (eng::SceneObject* flash = gm->mineDamageImg.get()) flash->setActive(true);
    w.destroy(&object());
}

} // namespace game
