#include "app/AppLifecycle.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/Prefs.h"
#include "game/economy/IdleIncomeTrigger.h"
#include "game/flow/GameController.h"
#include "game/flow/SaveDataManager.h"
#include "game/mining/LevelController.h"
#include "game/presentation/PausePanel.h"

namespace deepisle {

void AppLifecycle::EnterBackground() {
    if (InBackground()) return;
    engine::Log::Info("App: going to the background; pausing and saving");
    runtime_.SendApplicationFocus(false);
    runtime_.SendApplicationPause(true);
    if (auto* pause = game::PausePanel::Instance()) pause->Open();
    // The system may end a game in the background without a word: the save must be on the disk.
    if (engine::PrefsStore* store = engine::Prefs::Current()) store->WaitForCommits();
    backgroundSince_ = engine::WallClock::LocalNow();
}

void AppLifecycle::EnterForeground() {
    if (!InBackground()) return;
    const engine::DateTime since = *backgroundSince_;
    backgroundSince_.reset();
    engine::Log::Info("App: back in the foreground");
    runtime_.SendApplicationPause(false);
    runtime_.SendApplicationFocus(true);
    PayIdleIncome(since);
}

void AppLifecycle::PayIdleIncome(const engine::DateTime& since) {
    if (!game::GameController::IdleOpen) return;
    auto* level = engine::Runtime::FindFirst<game::LevelController>();
    game::IdleIncomeTrigger* station = level ? level->IdleIncomeBase.Get() : nullptr;
    if (!station) return;
    // The station counts from the record's last quit; the time away starts at the background, which
    // is also when that save was written (a save skipped then must not pay for older time again).
    game::SaveData away = game::SaveDataManager::GetSaveGameData();
    away.lastQuit = since.ToText();
    station->SetIncomeValue(away);
}

void AppLifecycle::Terminate() {
    engine::Log::Info("App: the system is ending the game; saving");
    runtime_.quitRequested = true;
}

void AppLifecycle::LowMemory(engine::AudioSystem* audio) {
    engine::Log::Warning("App: the system is low on memory; freeing unused sound buffers and heap");
    if (audio && audio->Device()) audio->Device()->CollectUnusedBuffers();
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace deepisle
