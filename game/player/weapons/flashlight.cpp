/*
 * Ties the beam to the draw: drawing the weapon lights it, and stopping its effects puts it out,
 * after the knife's own clean-up.
 */
#include "game/player/weapons/flashlight.h"

#include "engine/render/light_component.h"

namespace game {

void flashlight::Awake() {
    knife::Awake();
    if (!beam)
        if (eng::Transform* b = transform().find("Beam")) beam = b->object().handle();
}

void flashlight::setBeam(bool on) {
    // The light is touched only when its state differs, and a missing beam is ignored.
    if (eng::SceneObject* b = beam.get())
        if (eng::Light* light = b->getComponent<eng::Light>(); light && light->enabled() != on)
            light->setEnabled(on);
}

void flashlight::onDrawn() {
    setBeam(true);
}

void flashlight::stopEffects() {
    knife::stopEffects();
    setBeam(false);
}

} // namespace game
