#include "game/mission/level/object_spawner.h"
