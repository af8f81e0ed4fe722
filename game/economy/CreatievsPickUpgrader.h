// CreatievsPickUpgrader: a staging button that jumps the pick five levels at once and swaps in the
// upgraded pick model. Debug-tools builds only (DEEPISLE_DEBUG_TOOLS).
#pragma once

#if DEEPISLE_DEBUG_TOOLS

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class CreatievsPickUpgrader : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> defaultPick, upgradePick;
    void OnClick();
};

}  // namespace game

#endif
