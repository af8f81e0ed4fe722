// Level may call every area.
#include "game/flow/Record.h"
#include "game/mining/LevelController.h"
#include "game/presentation/Popups.h"
