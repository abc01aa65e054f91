#include "game/player/weapons/crossbow.h"
