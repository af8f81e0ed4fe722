#include "platform/android/AndroidUrlOpener.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/host/HostBridge.h"
#include "platform/android/JniHost.h"

namespace platform {

bool AndroidUrlOpener::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        engine::Log::Warning("Not opening a page that is not https: {}", engine::HostBridge::Printable(url));
        return false;
    }
    engine::HostBridge& bridge = engine::HostBridge::Current();
    std::optional<engine::HostObject> activity, uri, intent;
    activity = bridge.GetStaticObject(JniHost::kPlayerClass, "currentActivity", "Landroid/app/Activity;");
    if (activity)
        uri = bridge.CallStaticObject("android.net.Uri", "parse", "(Ljava/lang/String;)Landroid/net/Uri;", {url});
    if (uri)
        intent = bridge.CallStaticObject("android.content.Intent", "<init>", "(Ljava/lang/String;Landroid/net/Uri;)V",
                                         {std::string(kViewAction), *uri});
    if (intent) bridge.Call(*activity, "startActivity", "(Landroid/content/Intent;)V", {*intent});
    const bool asked = intent.has_value();
    if (!asked) engine::Log::Warning("The phone could not be asked to open {}", engine::HostBridge::Printable(url));
    for (auto* object : {&activity, &uri, &intent}) engine::HostBridge::Drop(*object);
    return asked;
}

}  // namespace platform
