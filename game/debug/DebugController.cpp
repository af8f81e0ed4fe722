#include "game/debug/DebugController.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "game/debug/IEnableDebugSettings.h"
#include "game/flow/CharacterLoaders.h"
#include "game/flow/SaveDataManager.h"
#include "game/net/PrivacyPolicyButton.h"

namespace game {

void DebugController::InitPanel() {
    if (engine::GameObject* p = panel.Get()) p->SetActive(false);
    const bool unlocked = SaveDataManager::GetSaveGameData().isOpenDebug;
    if (engine::GameObject* b = button.Get()) b->SetActive(unlocked);
}

void DebugController::OnOpenDebugMenu() {
    gameObject().SetActive(true);
    if (engine::GameObject* p = panel.Get()) p->SetActive(true);
    if (engine::GameObject* b = button.Get()) b->SetActive(true);
    // Before the first save the cached record is the bare first-start one: complete it with what
    // the player has now, so the store never holds a record with its nested records left out.
    SaveData record = SaveDataManager::GetSaveGameData();
    if (!record.currency) record.currency = CharacterCurrencyLoader::GetDataCharacter();
    if (!record.characterUpgrade) record.characterUpgrade = CharacterUpgradeLoader::GetDataCharacter();
    if (!record.randomLevelData) record.randomLevelData = RandomLevelData{};
    record.isOpenDebug = true;
    SaveDataManager::SetNewGameData(record);
}

void DebugController::Update() {
    // On desktop F10 unlocks too.
    if (engine::Input::GetKeyDown(engine::Key::F10)) OnOpenDebugMenu();
    BindPrivacyButton();
}

void DebugController::BindPrivacyButton() {
    if (privacyButton_ || --framesToLook_ > 0) return;
    framesToLook_ = 60;  // looked for about once a second until it exists
    PrivacyPolicyButton* button = engine::Runtime::FindFirst<PrivacyPolicyButton>(true);
    if (!button) return;
    privacyButton_ = engine::Ref<PrivacyPolicyButton>(button);
    engine::Ref<DebugController> self(this);
    privacySubscription_ = button->OnPressedButtonTimeEnd.Add([self] {
        if (DebugController* c = self.Get()) c->OnOpenDebugMenu();
    });
}

void DebugController::OnDestroy() {
    if (PrivacyPolicyButton* button = privacyButton_.Get()) button->OnPressedButtonTimeEnd.Remove(privacySubscription_);
}

void DebugController::ToggleMenu() {
    engine::GameObject* p = panel.Get();
    if (!p) return;
    const bool open = !p->activeSelf();
    // A closed menu leaves no debug setting behind: the camera goes back to its own offset.
    if (!open)
        for (IEnableDebugSettings* settings : p->GetComponentsInChildren<IEnableDebugSettings>(true))
            settings->DisableSettings();
    p->SetActive(open);
}

}  // namespace game
