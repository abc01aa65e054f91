#include "game/mission/enemy/friend_checker.h"
