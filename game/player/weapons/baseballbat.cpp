#include "game/player/weapons/baseballbat.h"
