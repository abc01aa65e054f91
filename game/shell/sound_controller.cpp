#include "game/shell/sound_controller.h"
