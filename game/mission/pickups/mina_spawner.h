#pragma once
// Places a level's mines at start and, in Bomb Diffusal, the bombs to defuse 6 s later.
//
// Mines: `mineNumbers[selectedLevelID]` copies of `mine`, one on each of the first places of
// `mineTransforms` in order, each made a child of its place. Bombs: the bomb counts per level
// come from the level layout manager (LevelPlacemenetManager.bombInDiffusal) and the places from
// the current level's LevelHandlerScript.bombTransforms; each bomb is made a child of its place,
// numbered 1, 2, 3 ... in placement order on top of its template's `id` (PlantingBomb) and added
// to the level manager's `bombs`. A level asking for more mines or bombs than it has places gets
// one per place (the rest is reported once).

#include "engine/core/reflect.h"
#include "engine/core/templates.h"

#include <vector>

namespace game {

class MinaSpawner : public eng::Component {
public:
    static constexpr float kBombDelay = 6.f; // seconds of game time after the start

    std::vector<int> mineNumbers; // by level
    std::vector<eng::ObjectHandle> mineTransforms;
    eng::TemplateRef mine;
    int randomPicker = 0; // next mine place (places are used in order)
    int totalMines = 0;
    std::vector<int> totalBombToDiffuse; // by level
    std::vector<eng::ObjectHandle> bombTransforms;
    eng::TemplateRef bomb;
    int totalBombs = 0;

    void Awake() override;
    void Start() override;

    void Spawning();
    void SpawnBombs();

    ENG_COMPONENT(MinaSpawner, eng::Component,
                  ENG_FIELDS(mineNumbers, mineTransforms, mine, randomPicker, totalMines, totalBombToDiffuse,
                             bombTransforms, bomb, totalBombs),
                  ENG_OPS(Spawning, SpawnBombs))

private:
    void copyBombLayout();
    static int selectedLevel();
};

} // namespace game
