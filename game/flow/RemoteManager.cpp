#include "game/flow/RemoteManager.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace game {

void RemoteManager::Start() {
    // No remote-configuration service is wired on desktop: the fetch completes on the next frame
    // with the defaults, as a device without network would.
    StartCoroutine([](RemoteManager* self) -> engine::Routine {
        co_await engine::NextFrame{};
        self->OnFetchCompleted(ConfigOrigin::Default);
    }(this));
}

void RemoteManager::OnFetchCompleted(ConfigOrigin origin) {
    fetchCompleted = true;
    switch (origin) {
        case ConfigOrigin::Default: engine::Log::Info("No settings loaded this session; using default values."); break;
        case ConfigOrigin::Cached:
            engine::Log::Info("No settings loaded this session; using cached values from a previous session.");
            break;
        case ConfigOrigin::Remote:
            engine::Log::Info("New settings loaded this session; update values accordingly.");
            break;
    }
}

}  // namespace game
