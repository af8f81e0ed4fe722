/*
 * Shows the one panel that matches the chosen tool type and hides the other two. GetType falls
 * back to Default when the scene has no settings object.
 */
#include "game/economy/CreatievsToolsSettings.h"

#if DEEPISLE_DEBUG_TOOLS

namespace game {

ToolsPanelType CreatievsToolsSettings::GetType() {
    CreatievsToolsSettings* s = Instance();
    return s ? s->type : ToolsPanelType::Default;
}

void CreatievsToolsSettings::Start() {
    const auto show = [](const engine::Ref<engine::GameObject>& go, bool on) {
        if (go) go->SetActive(on);
    };
    // A type outside these three cases would leave the panels as the scene has them.
    switch (type) {
        case ToolsPanelType::Default:
        case ToolsPanelType::Hummer:
        case ToolsPanelType::Balon:
            show(defaultPanel, type == ToolsPanelType::Default);
            show(hummerPanel, type == ToolsPanelType::Hummer);
            show(balonPanel, type == ToolsPanelType::Balon);
            break;
    }
}

}  // namespace game

#endif
