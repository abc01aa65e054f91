#include "engine/ui/image.h"
