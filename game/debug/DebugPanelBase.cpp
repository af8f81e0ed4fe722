/*
 * Draws a panel from the virtual title() and Parameter(), so a derived class supplies the data and
 * can extend Gui with its own controls.
 */
#include "game/debug/DebugPanelBase.h"

#include <fmt/format.h>

#include "engine/ui/DebugGui.h"

namespace game {

void DebugPanelBase::Gui() {
    GuiLabel(fmt::format("[{0}]", title()));
    for (const auto& [key, value] : Parameter()) GuiLabel(fmt::format("{0}:  {1}", key, value));
    GuiLabel(std::string(40, '-'));
}

void DebugPanelBase::GuiLabel(const std::string& text) { engine::DebugGui::Label(text); }

void DebugPanelBase::GuiButton(const std::string& text, const std::function<void()>& action) {
    if (engine::DebugGui::Button(text) && action) action();
}

std::string DebugPanelBase::Masked(const std::string& key) {
    if (key.size() <= 4) return std::string(key.size(), '*');
    // The mask keeps the key's length: abcdefghi, nine characters, becomes *****fghi.
    return std::string(key.size() - 4, '*') + key.substr(key.size() - 4);
}

}  // namespace game
