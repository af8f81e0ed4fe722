// AdvInfoPanel: the overlay's advertising rows (the host's mediation app, key and splash placement,
// shown masked, then the channel's placements and mediation ids), read once when the overlay
// starts, and the "关闭" button that hides the overlay.
#pragma once

#include "game/debug/DebugPanelBase.h"

namespace game {

class AdvInfoPanel : public DebugPanelBase {
public:
    AdvInfoPanel();
    std::string title() const override { return "Adv_TopOn_Info"; }
    const Rows& Parameter() const override { return parameter; }
    void Gui() override;

    static std::string GetVersionName();

private:
    Rows parameter;
};

}  // namespace game
