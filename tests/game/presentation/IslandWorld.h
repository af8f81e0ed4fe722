// IslandWorld: the game's state a presentation test builds a real island on: an in-memory store, the
// content folder and the island's parts registered, cleared again when the test is done.
#pragma once

#include <memory>

#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameContent.h"
#include "game/flow/SaveDataManager.h"
#include "game/level/IslandPartList.h"
#include "game/level/IslandParts.h"

class IslandWorld {
public:
    void Open() {
        store_ = engine::PrefsStore::OpenInMemory();
        engine::Prefs::Bind(store_.get());
        game::SaveDataManager::ResetCaches();
        game::GameContent::SetDirectory(DEEPISLE_CONTENT_DIR);
        game::EventManager::ClearAllActions();
        game::IslandParts::Clear();
        game::RegisterIslandParts();
    }
    // After the runtime is gone, so nothing it tears down finds the world cleared under it.
    void Close() {
        game::IslandParts::Clear();
        game::EventManager::ClearAllActions();
        game::SaveDataManager::ResetCaches();
        engine::Prefs::Bind(nullptr);
    }

private:
    std::unique_ptr<engine::PrefsStore> store_;
};
