#pragma once
// Plays a cut-scene shot by shot on game time: shot 0, then the skip button with shot 1, then
// shots 2..9, each for its `duration`; at the end (or on skip) every shot and `cutScene` go and
// `gameData` comes up. The scene usually has ten shots; any count plays (a missing duration is 0).

#include "engine/core/reflect.h"

#include <vector>

namespace game {

class CutSceneHandler : public eng::Component {
public:
    using Objects = std::vector<eng::ObjectHandle>;

    eng::ObjectHandle cutScene;
    eng::ObjectHandle gameData;  // shown after the cut-scene
    Objects shotObjects;         // ten shots, 0..9
    std::vector<float> duration; // seconds each shot stays
    eng::ObjectHandle skipbutton;
    Objects cutScenePos, cs1, cs2, cs3, cs4, cs5, cs6, cs7, cs8, cs9, cs10; // not read

    void Start() override;

    eng::Sequence StartCutScene();
    void skipCutscene();

    // The shot on screen now, -1 before the first and after the last.
    int currentShot() const { return current_; }

    ENG_COMPONENT(CutSceneHandler, eng::Component,
                  ENG_FIELDS(cutScene, gameData, shotObjects, duration, skipbutton, cutScenePos, cs1, cs2,
                             cs3, cs4, cs5, cs6, cs7, cs8, cs9, cs10),
                  ENG_OPS(StartCutScene, skipCutscene))

private:
    float durationOf(size_t shot) const;
    void showShot(size_t shot, bool shown);
    void finish();

    eng::SequenceId playing_ = 0;
    int current_ = -1;
};

} // namespace game
