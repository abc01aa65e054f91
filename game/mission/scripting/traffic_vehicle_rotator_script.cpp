/*
 * Adds a fixed turn per frame: 2 degrees become 120 a second at 60 frames.
 */
#include "game/mission/scripting/traffic_vehicle_rotator_script.h"

#include "engine/core/scene_object.h"

namespace game {

void TrafficVehicleRotatorScript::Update() {
    if (isRotate) transform().rotate(rotations);
}

} // namespace game
