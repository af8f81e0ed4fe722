// Against the table's direction.
#include "game/flow/Record.h"
#include "game/mining/LevelController.h"
