// CreatievsBalonUpgrader: a staging button that swaps the pick for the pump-and-balloon look and
// stops the miner digging. Scene singleton set up by the panel controller; debug-tools builds only.
#pragma once

#if DEEPISLE_DEBUG_TOOLS

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/flow/Singleton.h"
#include "game/presentation/IEnvironmentPanel.h"

namespace game {

class CreatievsBalonUpgrader : public Singleton<CreatievsBalonUpgrader>, public IEnvironmentPanel {
public:
    engine::Ref<engine::GameObject> balonSpine, pump, pick;

    static engine::GameObject* Pump();
    void InitPanel() override;
    void OnClick();
};

}  // namespace game

#endif
