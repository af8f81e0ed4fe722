// Every area may call level.
#include "game/level/IslandParts.h"
