#include "game/mission/scripting/look_at_player_script.h"
