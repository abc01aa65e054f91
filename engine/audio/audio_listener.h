#pragma once
// The ear of the scene, usually on the camera. Sound is heard while at least one listener is
// active and enabled; with none (disabled, deactivated or missing) every source is muted while
// its time goes on, so sounds pick up where they would be when a listener returns.
//
// The statics act on the current world's ear and last as long as that world (a new World
// starts at volume 1, unpaused).

#include "engine/core/reflect.h"

namespace eng {

class AudioListener : public Component {
public:
    // Scales everything heard, 0..1.
    static void setVolume(float volume);
    static float volume();
    // Freezes every source where it is and silences the device; unpausing continues them.
    static void setPaused(bool paused);
    static bool paused();

    void OnEnable() override;
    void OnDisable() override;

    ENG_COMPONENT(AudioListener, Component)
};

} // namespace eng
