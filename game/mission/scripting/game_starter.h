#pragma once
// Starts a gameplay scene before its first frame: normal game speed, the level music, and the
// content of the mode. Every mode but bomb defusal brings up `gamePlay` (the first TDM map
// excepted: it has its own set-up); a bomb level puts the bomb model at one of its
// environment's candidate spots (environments 0..4) or where it stands (5 and 6).

#include "engine/core/reflect.h"

#include <vector>

namespace game {

class GameStarter : public eng::Component {
public:
    using Objects = std::vector<eng::ObjectHandle>;

    eng::ObjectHandle gamePlay;
    eng::ObjectHandle cutScene; // not read
    eng::ObjectHandle bombModel;
    // Candidate bomb model spots of environments 0..4.
    Objects bombModelTransform1, bombModelTransform2, bombModelTransform3, bombModelTransform4,
        bombModelTransform5;

    void Start() override;

    ENG_COMPONENT(GameStarter, eng::Component,
                  ENG_FIELDS(gamePlay, cutScene, bombModel, bombModelTransform1, bombModelTransform2,
                             bombModelTransform3, bombModelTransform4, bombModelTransform5))

private:
    const Objects* bombSpots(int env) const;
    void placeBombModel(int env);
};

} // namespace game
