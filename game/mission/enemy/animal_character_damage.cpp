/*
 * Forwards a hit to AiHit on the controller, which Awake looks up unless one is already assigned;
 * without a controller nothing happens.
 */
#include "game/mission/enemy/animal_character_damage.h"

#include "game/mission/enemy/my_animal_controller.h"

#include "engine/core/scene_object.h"

namespace game {

void AnimalCharacterDamage::Awake() {
    if (!AIComponent)
        AIComponent = eng::Handle<MyAnimalController>(getComponentInParent<MyAnimalController>());
}

void AnimalCharacterDamage::ApplyDamage() {
    if (MyAnimalController* ai = AIComponent.get()) ai->AiHit();
}

} // namespace game
