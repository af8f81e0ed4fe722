#include "game/ads/AdsParts.h"

#include "engine/core/GameObject.h"
#include "game/ads/AdController.h"
#include "game/analytics/TrackEventManager.h"
#include "game/flow/ABManager.h"
#include "game/flow/RemoteManager.h"
#include "game/level/IslandParts.h"

namespace game {

void RegisterAdsParts() {
    IslandParts::Register(
        "ads", 5,
        [](IslandBuildContext& context, const engine::json::Json&) {
            context.scene.CreateObject("AdController").AddComponent<AdController>();
            engine::GameObject& cohorts = context.scene.CreateObject("ABManager");
            cohorts.AddComponent<ABManager>().ABVersions = ABVersion::LoadAll(ABVersion::DefaultPath());
            cohorts.AddComponent<RemoteManager>();
            // The first-day counters run from the first level scene on and survive every load.
            TrackEventManager::Instance();
        },
        {}, true);
}

}  // namespace game
