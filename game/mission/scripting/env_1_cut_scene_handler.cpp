#include "game/mission/scripting/env_1_cut_scene_handler.h"
