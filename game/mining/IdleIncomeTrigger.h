// IdleIncomeTrigger (placeholder until idle income lands): the idle-income building's collection
// volume, as the level's IdleIncomeBase.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class IdleIncomeTrigger : public engine::Behaviour {};

}  // namespace game
