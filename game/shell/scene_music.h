#pragma once
// Starts a scene's music: on activation calls one cue of the audio manager by name
// ("TriggerMMSelectionBG" for a menu). Screens that own their music call the cues themselves.

#include "engine/core/reflect.h"

#include <string>

namespace game {

class SceneMusic : public eng::Component {
public:
    std::string cue = "TriggerMMSelectionBG";

    void OnEnable() override;

    ENG_COMPONENT(SceneMusic, eng::Component, ENG_FIELDS(cue))
};

}  // namespace game
