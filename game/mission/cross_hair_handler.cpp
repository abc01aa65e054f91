#include "game/mission/cross_hair_handler.h"
