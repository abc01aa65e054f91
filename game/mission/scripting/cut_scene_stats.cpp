#include "game/mission/scripting/cut_scene_stats.h"
