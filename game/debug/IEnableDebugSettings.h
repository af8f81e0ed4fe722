// IEnableDebugSettings: a debug panel whose settings take over a part of the game while they are on
// and hand it back when they are switched off.
#pragma once

namespace game {

class IEnableDebugSettings {
public:
    virtual ~IEnableDebugSettings() = default;
    virtual void EnableSettings() = 0;
    virtual void DisableSettings() = 0;
};

}  // namespace game
