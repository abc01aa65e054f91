/*
 * Plays the configured cue on enabling: no audio manager means silence, while an unknown cue name
 * logs a warning.
 */
#include "game/shell/scene_music.h"

#include "engine/core/log.h"
#include "game/shell/sound_handler_script.h"

namespace game {

void SceneMusic::OnEnable() {
    SoundHandlerScript* shs = SoundHandlerScript::Insatnce.get();
    if (!shs) return;
    if (!shs->call(eng::Name(cue))) eng::logWarning("the audio manager has no cue '", cue, "'");
}

}  // namespace game
