#include "game/mission/scripting/double_doors.h"
