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
#include "game/presentation/PanelBuilder.h"
#include "game/presentation/ScreenLayers.h"

namespace game {
namespace {
// Above the game screen, below the window build's advert panels: only for a scene without the game
// screen, whose layers otherwise keep the card under the dock, the pause menu and the fade.
constexpr int kCrossPromoSortOrder = 50;

void BuildCrossPromo(IslandBuildContext& context, const engine::json::Json&) {
    // The card in its own holder, which the first island removes whole.
    if (engine::GameObject* layer = ScreenLayers::Of(context.scene, ScreenLayer::Banners)) {
        CrossPromoManager::Build(PanelBuilder::Fill("CrossPromoCanvas", *layer));
        return;
    }
    engine::GameObject& promo = context.scene.CreateObject("CrossPromoCanvas");
    promo.AddComponent<engine::RectTransform>();
    promo.AddComponent<engine::Canvas>().sortOrder = kCrossPromoSortOrder;
    CrossPromoManager::Build(promo);
}
}  // namespace

void RegisterAdsParts() {
    IslandParts::Register(
        "ads", 5,
        [](IslandBuildContext& context, const engine::json::Json&) {
            context.scene.CreateObject("AdController").AddComponent<AdController>();
            engine::GameObject& cohorts = context.scene.CreateObject("ABManager");
            cohorts.AddComponent<ABManager>().ABVersions = ABVersion::LoadAll(ABVersion::DefaultPath());
            cohorts.AddComponent<RemoteManager>();
            // The first-day counters and the lifecycle reports run from the first level scene on
            // and survive every load.
            TrackEventManager::Instance();
            UmengAndroidLifeCycleCallBack::Instance();
        },
        {}, true);
    // After the game screen exists (presentation, 800).
    IslandParts::Register("crossPromo", 870, BuildCrossPromo, {}, true);
}

}  // namespace game
