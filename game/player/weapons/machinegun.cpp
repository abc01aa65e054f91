#include "game/player/weapons/machinegun.h"
