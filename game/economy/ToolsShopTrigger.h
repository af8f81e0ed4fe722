// ToolsShopTrigger: the tool stand's volume on the surface; shows the tools panel while the miner
// stands in it. The panel is found once, under the scene's PanelController.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class ShoHidePanel;

class ToolsShopTrigger : public engine::Behaviour {
public:
    engine::Ref<ShoHidePanel> panel;
    ShoHidePanel* Panel();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
