#pragma once
// Weapon models and arms draw with whichever camera shows the holder they were placed in: on
// creation they take its layer (the first-person layer of the rig, usually).

namespace eng {
class SceneObject;
}

namespace game {

// Gives the object and everything below it the layer of the object's parent (if any).
void adoptParentLayer(eng::SceneObject& object);

} // namespace game
