// IEnvironmentPanel: a piece of the game screen that the scene's PanelController sets up once when
// the scene starts (inactive panels included), in hierarchy order.
#pragma once

namespace game {

class IEnvironmentPanel {
public:
    virtual ~IEnvironmentPanel() = default;
    virtual void InitPanel() = 0;
};

}  // namespace game
