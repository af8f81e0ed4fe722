#include "app/HostSetup.h"

#include <iostream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/host/HostBridge.h"
#include "engine/json/Json.h"
#include "game/ads/AdvMsg.h"
#include "game/ads/PlatformSettings.h"
#include "game/analytics/AdjustWrapper.h"
#include "game/analytics/JsonLinesSink.h"
#include "game/analytics/UMenEvent.h"
#include "game/presentation/Vibration.h"
#include "platform/desktop/host/DesktopHaptics.h"
#include "platform/desktop/host/DesktopHost.h"
#include "platform/desktop/host/ScriptedHost.h"
#include "platform/desktop/host/StandInMediationSdk.h"

namespace deepisle {
namespace {

// 0.1.0 → 100: the host's version code grows with every release.
int64_t VersionCode(const std::string& name) {
    // Parts the text lacks stay 0: "1.2.3" gives 10203 and "2.1" gives 20100. Minor and patch must
    // stay below 100 or codes overlap.
    int major = 0, minor = 0, patch = 0;
    std::sscanf(name.c_str(), "%d.%d.%d", &major, &minor, &patch);
    return static_cast<int64_t>(major) * 10000 + minor * 100 + patch;
}

}  // namespace

bool InstallHost(engine::Runtime& runtime, const AppOptions& options, bool windowed,
                 const std::filesystem::path& dataDir) {
    std::string adsText = options.ads.empty() ? "complete" : options.ads;
    auto end = platform::ScriptedHost::ParseAdvertEnd(adsText);
    if (!end) {
        std::cerr << "deepisle: --ads takes complete, skip, error or silent\n";
        return false;
    }
    // A player at a window answers the adverts himself, unless the run says how they end.
    std::shared_ptr<platform::StandInHost> host;
    if (windowed && options.ads.empty()) host = std::make_shared<platform::DesktopHost>();
    else host = std::make_shared<platform::ScriptedHost>(*end);

    const auto path = game::PlatformSettings::DefaultPath();
    engine::json::Json json;
    std::string error;
    if (engine::json::ReadFile(path, json, &error) && json.contains("host")) host->LoadConfig(json["host"]);
    else engine::Log::Warning("The host's configuration is not in {}; the host has no fields", path.string());
    const game::PlatformSettings channels = game::PlatformSettings::FromJson(json);
    host->SetAppInfo({channels.nowPlatformCfg.packageName, DEEPISLE_VERSION, VersionCode(DEEPISLE_VERSION)});
    host->SetCohort(options.cohort);
    runtime.Module<engine::HostBridge>().SetHost(host);
    // The desktop's stand-ins for the phone's vibrator and the mediation SDK.
    game::Vibration::SetHaptics(std::make_shared<platform::DesktopHaptics>());
    auto mediation = std::make_shared<platform::StandInMediationSdk>();
    if (options.headless || options.fixedFrameTime) mediation->AnswerInStep();
    game::AdvMsg::Instance()->SetSdk(mediation);

    auto sink = std::make_shared<game::JsonLinesSink>(dataDir / game::JsonLinesSink::kFileName);
    game::UMenEvent::SetSink(sink);
    game::AdjustWrapper::SetSink(sink);
    return true;
}

void UninstallHost() {
    game::Vibration::SetHaptics(nullptr);
    game::UMenEvent::SetSink(nullptr);
    game::AdjustWrapper::SetSink(nullptr);
}

}  // namespace deepisle
