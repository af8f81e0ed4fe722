// Fuzz target: the stored game record and level state as the store hands them back. Whatever the
// text, reading never crashes, and what is read writes out as text that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/SaveDataManager.h"
#include "game/flow/StoreKeys.h"

namespace {

template <class T>
void ExpectStableText(const T& record) {
    const std::string text = engine::json::ToText(record);
    T again{};
    if (!engine::json::FromText(text, again) || engine::json::ToText(again) != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetLevel(engine::LogLevel::Off), true);
    (void)quiet;
    static std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::OpenInMemory();
    engine::Prefs::Bind(store.get());
    store->DeleteAll();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The first byte picks the record, the rest is its stored text.
    const bool level = size > 0 && (data[0] & 1);
    store->SetString(level ? game::StoreKeys::LevelData : game::StoreKeys::Game, size > 0 ? text.substr(1) : text);
    game::SaveDataManager::ResetCaches();
    if (level) {
        game::SaveDataManager::HasLevelData();
        ExpectStableText(game::SaveDataManager::GetLevelData());
    } else {
        game::SaveDataManager::IsFirstGameStarted();
        game::SaveData& record = game::SaveDataManager::GetSaveGameData();
        record.LastQuitTime();
        ExpectStableText(record);
    }
    game::SaveDataManager::AllPlayTime();
    game::SaveDataManager::ResetCaches();
    engine::Prefs::Bind(nullptr);
    return 0;
}
