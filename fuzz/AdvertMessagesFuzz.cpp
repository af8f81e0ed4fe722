// Fuzz target: the host's advert messages to the game, in any order and number, between rewarded
// requests and frames. One line each: "OBJECT MESSAGE" is a message from the host, "? any" asks for
// a rewarded video, "~ N" steps N frames of a second. Nothing crashes, and no rewarded request is
// ever answered twice nor more requests paid than were made.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/host/HostBridge.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/ads/MiProxy.h"
#include "game/flow/SaveDataManager.h"
#include "platform/desktop/host/ScriptedHost.h"

namespace {

constexpr size_t kMaxLines = 4000;
constexpr int kMaxFrames = 30;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetLevel(engine::LogLevel::Off), true);
    (void)quiet;
    static std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::OpenInMemory();
    engine::Prefs::Bind(store.get());
    store->DeleteAll();
    game::SaveDataManager::ResetCaches();
    {
        engine::Runtime rt;
        auto host = std::make_shared<platform::ScriptedHost>(platform::AdvertEnd::Silent);
        rt.Module<engine::HostBridge>().SetHost(host);
        engine::GameObject& asker = rt.scenes().Survivors().CreateObject("Asker");
        game::MiProxy* proxy = game::MiProxy::getInstance();
        int requests = 0, answers = 0;
        std::string_view rest(reinterpret_cast<const char*>(data), size);
        for (size_t line = 0; line < kMaxLines && !rest.empty(); ++line) {
            const size_t end = std::min(rest.find('\n'), rest.size());
            const std::string_view text = rest.substr(0, end);
            rest.remove_prefix(std::min(end + 1, rest.size()));
            const size_t space = text.find(' ');
            const std::string_view head = text.substr(0, space);
            const std::string_view tail = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
            if (head == "?") {
                if (!proxy->IsRewardPending()) ++requests;
                auto answered = std::make_shared<bool>(false);
                proxy->ShowRewardedVideo(asker, [answered, &answers](bool) {
                    if (*answered) std::abort();  // one request, two answers
                    *answered = true;
                    ++answers;
                });
            } else if (head == "~") {
                const int frames = std::clamp(static_cast<int>(tail.size()), 1, kMaxFrames);
                for (int i = 0; i < frames; ++i) rt.Tick(1.0f);
            } else {
                rt.Module<engine::HostBridge>().PostMessage(std::string(head), std::string(tail));
                rt.Module<engine::HostBridge>().DispatchQueued();
            }
            if (answers > requests) std::abort();
        }
        rt.Quit();
    }
    engine::Prefs::Bind(nullptr);
    return 0;
}
