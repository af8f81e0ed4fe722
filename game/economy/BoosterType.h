// BoosterType: the two timed boosters; 2 marks a booster without a type.
#pragma once

namespace game {

enum class BoosterType { Power = 0, Speed = 1, None = 2 };

}  // namespace game
