// RemoteManager: asks the remote-configuration service for settings when its level scene starts
// and only reports where the settings came from (a scene singleton). No fetched value is read.
#pragma once

#include "game/flow/Singleton.h"

namespace game {

class RemoteManager : public Singleton<RemoteManager> {
public:
    enum class ConfigOrigin { Default, Cached, Remote };

    void Start() override;
    void OnFetchCompleted(ConfigOrigin origin);
    bool fetchCompleted = false;
};

}  // namespace game
