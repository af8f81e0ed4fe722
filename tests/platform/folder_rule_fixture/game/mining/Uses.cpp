// Allowed: its own folder and flow; a commented include is no include.
#include "game/flow/Record.h"
#include "game/mining/LevelController.h"
// #include "game/presentation/Popups.h"
