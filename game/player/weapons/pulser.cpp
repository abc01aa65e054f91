#include "game/player/weapons/pulser.h"
