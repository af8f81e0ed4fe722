// The two panels of the information overlay.
#include "game/debug/AdvInfoPanel.h"
#include "game/debug/ApplicationInfoPanel.h"
#include "game/debug/DebugPanelCfg.h"
#include "game/debug/DebugSources.h"
#include "game/debug/GUIDebugBehaviour.h"

namespace game {

ApplicationInfoPanel::ApplicationInfoPanel() {
    const DebugSources::Application app = DebugSources::ApplicationValues();
    parameter = {{"ProductName", app.productName}, {"ApplicationIdentifier", app.identifier},
                 {"Version", app.version},         {"VersionCode", std::to_string(GetVersionCode())},
                 {"UM_Key", Masked(app.umKey)},    {"Adjust_AppToken", Masked(app.adjustToken)}};
}

// Gathers the whole application record again for one field, so the constructor reads the sources
// twice: once for app, once for the VersionCode row.
int ApplicationInfoPanel::GetVersionCode() { return DebugSources::ApplicationValues().versionCode; }

std::string ApplicationInfoPanel::GetVersionName() { return DebugSources::ApplicationValues().version; }

AdvInfoPanel::AdvInfoPanel() {
    const DebugSources::Advertising adv = DebugSources::AdvertisingValues();
    // Identifiers of the build's own accounts are masked like the keys: a screenshot of the overlay
    // must not hand them out.
    parameter = {{"Adv_AppId", Masked(adv.appId)},
                 {"Adv_AppKey", Masked(adv.appKey)},
                 {"UA_Channel", adv.channel},
                 {"Adv_SplashId", Masked(adv.splashId)},
                 {"Adv_BannerAdId", adv.bannerId},
                 {"Adv_InterstitiaId_VideoId", adv.interstitialVideoId},
                 {"Adv_InterstitiaId_ImgId", adv.interstitialImageId},
                 {"Adv_RewardedVideoId", adv.rewardedVideoId},
                 {"ATMediation_App_id", adv.mediationAppId},
                 {"ATMediation_SlotId", adv.mediationSlotId},
                 {"ATMediation_AdSourceId", adv.mediationAdSourceId}};
}

std::string AdvInfoPanel::GetVersionName() { return DebugSources::AdvertisingValues().appId; }

void AdvInfoPanel::Gui() {
    DebugPanelBase::Gui();
    // Close only lowers the shared flag and the tap counts; the panel itself stays alive for the
    // next opening.
    GuiButton("关闭", [] { GUIDebugBehaviour::Close(); });
}

}  // namespace game
