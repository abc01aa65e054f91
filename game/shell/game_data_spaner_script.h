#pragma once
// In each environment scene: switches the environment's objects on for the chosen mode and
// brings in the shared gameplay data.

#include "engine/core/reflect.h"
#include "engine/core/templates.h"

#include <vector>

namespace game {

class GameDataSpanerScript : public eng::Component {
public:
    eng::ObjectHandle env;
    eng::ObjectHandle jungle;
    std::vector<eng::ObjectHandle> itemToDisable;
    eng::TemplateRef gamePlayData{"GamePlayData"};

    void OnEnable() override;

    ENG_COMPONENT(GameDataSpanerScript, eng::Component, ENG_FIELDS(env, jungle, itemToDisable, gamePlayData))
};

}  // namespace game
