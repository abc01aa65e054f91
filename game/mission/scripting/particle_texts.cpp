#include "game/mission/scripting/particle_texts.h"
