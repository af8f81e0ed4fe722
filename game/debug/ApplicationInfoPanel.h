// ApplicationInfoPanel: the overlay's application rows: product, package, version and the
// analytics keys (masked), read once when the overlay starts.
#pragma once

#include "game/debug/DebugPanelBase.h"

namespace game {

class ApplicationInfoPanel : public DebugPanelBase {
public:
    ApplicationInfoPanel();
    std::string title() const override { return "Application_Info"; }
    const Rows& Parameter() const override { return parameter; }

    static int GetVersionCode();
    static std::string GetVersionName();

private:
    Rows parameter;
};

}  // namespace game
