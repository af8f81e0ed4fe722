// DebugPanelCfg: whether the hidden information overlay is drawn (process-wide).
#pragma once

namespace game {

class DebugPanelCfg {
public:
    static inline bool IsShowPanel = false;
};

}  // namespace game
