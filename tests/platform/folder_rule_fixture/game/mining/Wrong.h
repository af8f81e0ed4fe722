// A pair the table never names.
#pragma once
#include "game/presentation/Popups.h"
