// TypeAnim: where a pick model hangs: in the hand at rest, in the hand mid-swing (authoring
// preview only), or on the miner's back.
#pragma once

namespace game {

enum class TypeAnim { HandIdle = 0, HandAttack = 1, Spine = 2 };

}  // namespace game
