// CreatievsToolsSettings: a staging scene's choice of which tool set-up it shows. Scene singleton,
// built only into debug-tools builds (DEEPISLE_DEBUG_TOOLS): its controls grant free levels.
#pragma once

#if DEEPISLE_DEBUG_TOOLS

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/economy/ToolsPanelType.h"
#include "game/flow/Singleton.h"

namespace game {

class CreatievsToolsSettings : public Singleton<CreatievsToolsSettings> {
public:
    ToolsPanelType type = ToolsPanelType::Default;
    engine::Ref<engine::GameObject> defaultPanel, hummerPanel, balonPanel;

    static ToolsPanelType GetType();
    void Start() override;
};

}  // namespace game

#endif
