// Moved to the economy area; kept so older includes still build.
#pragma once
#include "game/economy/IdleIncomeTankOil.h"
