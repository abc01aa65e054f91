#pragma once
// On a bystander's body part: passes a hit on to the bystander's reaction.

#include "game/mission/enemy/my_animal_controller.h"

#include "engine/core/reflect.h"

namespace game {

class AnimalCharacterDamage : public eng::Component {
public:
    eng::Handle<MyAnimalController> AIComponent; // default: the nearest one on the object or above

    void ApplyDamage();
    void Awake() override;

    ENG_COMPONENT(AnimalCharacterDamage, eng::Component, ENG_FIELDS(AIComponent), ENG_OPS(ApplyDamage))
};

} // namespace game
