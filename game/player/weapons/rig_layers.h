#pragma once
// Weapon models and arms draw with whichever camera shows the holder they were placed in: on
// creation they take its layer (the first-person layer of the rig, usually): that of the
// nearest ancestor not on the default layer, so a plain grouping object in between is no matter.

namespace eng {
class SceneObject;
}

namespace game {

// Gives the object and everything below it the layer of its nearest ancestor off layer 0.
void adoptParentLayer(eng::SceneObject& object);

} // namespace game
