#include "game/ads/AdsParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdController.h"
#include "game/ads/CrossPromoManager.h"
#include "game/analytics/TrackEventManager.h"
#include "game/analytics/UmengAndroidLifeCycleCallBack.h"
#include "game/flow/ABManager.h"
#include "game/flow/RemoteManager.h"
#include "game/level/IslandParts.h"

namespace game {
namespace {
// Above the game screen, below the window build's advert panels.
constexpr int kCrossPromoSortOrder = 50;
}  // namespace

void RegisterAdsParts() {
    IslandParts::Register(
        "ads", 5,
        [](IslandBuildContext& context, const engine::json::Json&) {
            context.scene.CreateObject("AdController").AddComponent<AdController>();
            engine::GameObject& cohorts = context.scene.CreateObject("ABManager");
            cohorts.AddComponent<ABManager>().ABVersions = ABVersion::LoadAll(ABVersion::DefaultPath());
            cohorts.AddComponent<RemoteManager>();
            // The cross-promotion card on its own canvas, which the first island removes whole.
            engine::GameObject& promo = context.scene.CreateObject("CrossPromoCanvas");
            promo.AddComponent<engine::RectTransform>();
            promo.AddComponent<engine::Canvas>().sortOrder = kCrossPromoSortOrder;
            CrossPromoManager::Build(promo);
            // The first-day counters and the lifecycle reports run from the first level scene on
            // and survive every load.
            TrackEventManager::Instance();
            UmengAndroidLifeCycleCallBack::Instance();
        },
        {}, true);
}

}  // namespace game
