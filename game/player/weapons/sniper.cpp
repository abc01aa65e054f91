#include "game/player/weapons/sniper.h"
