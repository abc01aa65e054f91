#include "game/mission/scripting/clamp.h"
