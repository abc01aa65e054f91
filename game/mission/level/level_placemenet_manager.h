#pragma once
// The level layout of one environment's holder: the table of its levels (objects, enemy and bomb
// counts, which levels are won by killing everyone), the wave spawner it starts, the ambient
// sound loops, and the win test of Solo and bomb levels. One per active holder, reached through
// Instance.
//
// On creation it brings up the selected level (Solo and bomb levels also its content, child 1,
// and the wave spawner after `duration` seconds); every frame it checks whether the level is
// won and, once, starts the victory sequence. In bomb levels it also runs the level manager's
// timer, which nothing else advances.

#include "engine/core/reflect.h"

#include <vector>

namespace game {

class LevelPlacemenetManager : public eng::Component {
public:
    static inline eng::Handle<LevelPlacemenetManager> Instance;

    using Objects = std::vector<eng::ObjectHandle>;

    Objects levels;                  // by level id
    std::vector<int> EnemiesInLevel; // by level id: enemies to kill in bomb levels
    std::vector<int> bombInDiffusal; // by level id: bombs in bomb levels
    std::vector<bool> isKillBAse;    // by level id: the Solo level is won by killing everyone
    Objects bombModelTransforms;     // kept for the scene; nothing reads it
    int SelectedLevelID = 0;
    int enemyInSelectedLevel = 0; // the level manager's target, copied before the first frame
    int bombInSelectedLevel = 0;
    eng::ObjectHandle currentLevel;
    eng::ObjectHandle explosionPos; // where the bomb blast goes when the timer runs out
    eng::ObjectHandle spawnerObj;   // the wave spawner; inactive until the level starts
    float duration = 0.5f;          // seconds before the wave spawner comes on
    bool isCompleted = false;
    std::vector<float> time{10.f, 25.f, 40.f};       // first delay of each ambient loop, s
    std::vector<float> repeatTime{45.f, 60.f, 75.f}; // period of each ambient loop, s
    // The scene's own ambience objects, used when the audio manager has none: it came with an
    // earlier scene and lists that scene's objects, or nothing.
    Objects ambianceSounds;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ActiveSpawner();
    void GenerateAmbianceSound1() { generateAmbianceSound(0); }
    void GenerateAmbianceSound2() { generateAmbianceSound(1); }
    void GenerateAmbianceSound3() { generateAmbianceSound(2); }
    // An item pickup turned the level into one won by killing everyone.
    void SetKIllBAseInLevel(int levelID);

    // The level object of the selected level, or null.
    eng::SceneObject* selectedLevel() const;

    // clang-format off
    ENG_COMPONENT(LevelPlacemenetManager, eng::Component,
        ENG_FIELDS(levels, EnemiesInLevel, bombInDiffusal, isKillBAse, bombModelTransforms, SelectedLevelID,
                   enemyInSelectedLevel, bombInSelectedLevel, currentLevel, explosionPos, spawnerObj, duration,
                   isCompleted, time, repeatTime, ambianceSounds),
        ENG_OPS(ActiveSpawner, GenerateAmbianceSound1, GenerateAmbianceSound2, GenerateAmbianceSound3,
                SetKIllBAseInLevel))
    // clang-format on

private:
    void bringUpLevel(bool withContent);
    void startAmbience();
    void generateAmbianceSound(size_t index);
    void updateSolo();
    void updateBombDiffusal();
    void startVictory();

    int mode_ = 0; // the mode the level was entered in
};

} // namespace game
