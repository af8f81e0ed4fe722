// ToolsPanelType: which tool set-up a staging scene shows (debug-tools builds only).
#pragma once

namespace game {

enum class ToolsPanelType { Default = 0, Hummer = 1, Balon = 2 };

}  // namespace game
