#include "game/player/weapons/melee_weapon.h"
