/*
 * Steps through the shots in one sequence that shows a shot, waits out its duration and swaps it
 * for the next. The natural end and a skip both go through finish(), which hands over to the game.
 * playing_ keeps the sequence id so that a skip can stop the run first.
 */
#include "game/mission/scripting/cut_scene_handler.h"

#include "engine/core/scene_object.h"
#include "game/mission/scripting/script_util.h"

namespace game {

using scripting::setActive;

void CutSceneHandler::Start() {
    playing_ = startSequence(StartCutScene());
}

eng::Sequence CutSceneHandler::StartCutScene() {
    if (shotObjects.empty()) {
        finish();
        co_return;
    }
    showShot(0, true);
    co_await eng::WaitForSeconds(durationOf(0));
    for (size_t k = 1; k < shotObjects.size(); ++k) {
        showShot(k - 1, false);
        // With a single shot the loop body never runs, so the button is not raised here.
        if (k == 1) setActive(skipbutton, true);
        showShot(k, true);
        co_await eng::WaitForSeconds(durationOf(k));
    }
    showShot(shotObjects.size() - 1, false);
    finish();
}

void CutSceneHandler::skipCutscene() {
    // The skip button may sit outside the cut-scene object: stop the running shots so they do
    // not come back over the game.
    if (playing_) stopSequence(playing_);
    playing_ = 0;
    for (size_t k = 0; k < shotObjects.size(); ++k)
        showShot(k, false);
    finish();
}

float CutSceneHandler::durationOf(size_t shot) const {
    return shot < duration.size() ? duration[shot] : 0.f;
}

void CutSceneHandler::showShot(size_t shot, bool shown) {
    if (shot < shotObjects.size()) setActive(shotObjects[shot], shown);
    // Hiding any shot resets current_ to -1, so the old shot must be hidden before the new one is
    // shown.
    current_ = shown ? static_cast<int>(shot) : -1;
}

void CutSceneHandler::finish() {
    current_ = -1;
    setActive(cutScene, false);
    setActive(gameData, true);
}

} // namespace game
