#include "game/presentation/SaveFailedNotice.h"

#include "game/flow/SaveDataManager.h"

namespace game {

void SaveFailedNotice::Awake() {
    if (engine::GameObject* c = card.Get()) c->SetActive(SaveDataManager::SavesFailing());
}

void SaveFailedNotice::LateUpdate() {
    engine::GameObject* c = card.Get();
    const bool failing = SaveDataManager::SavesFailing();
    if (c && c->activeSelf() != failing) c->SetActive(failing);
}

}  // namespace game
