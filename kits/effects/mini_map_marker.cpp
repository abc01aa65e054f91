#include "kits/effects/mini_map_marker.h"
