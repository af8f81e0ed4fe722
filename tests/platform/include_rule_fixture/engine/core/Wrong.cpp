// Include-rule fixture: every include below but the first two is one the rule must refuse.
#include <SDL.h>
#include <vector>
#include "engine/core/Log.h"
#include "game/flow/GameController.h"
#include "platform/desktop/SdlWindow.h"
