#include "game/mining/TeleportPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameController.h"
#include "game/flow/InventoryController.h"
#include "game/movement/LiftController.h"
#include "game/movement/PlayerController.h"
#include "game/movement/StickmanController.h"
#include "game/presentation/ScreenFader.h"
#include "game/presentation/UISounds.h"

namespace game {

void TeleportPanel::InitPanel() {
    engine::Ref<TeleportPanel> self(this);
    // A repeated call replaces the earlier handler instead of adding a second one; an id of 0
    // means none is registered.
    if (interactableId_) EventManager::OnTeleportInteractable.Remove(interactableId_);
    interactableId_ = EventManager::OnTeleportInteractable.Add([self](bool value) {
        if (TeleportPanel* p = self.Get()) p->SetInteractable(value);
    });
    InventoryController::TeleportStone.SubscripeChanges([self](const bool& owned) {
        if (TeleportPanel* p = self.Get()) p->SetValue(owned);
    });
    if (engine::Button* b = button.Get()) {
        b->onClick.AddListener([self] {
            if (TeleportPanel* p = self.Get()) p->OnClickButton();
        });
    }
}

void TeleportPanel::OnDestroy() {
    if (interactableId_) EventManager::OnTeleportInteractable.Remove(interactableId_);
    interactableId_ = 0;
}

void TeleportPanel::SetInteractable(bool value) {
    if (engine::Button* b = button.Get()) b->interactable = value;
}

void TeleportPanel::SetValue(bool value) {
    const bool wasShown = gameObject().activeSelf();
    gameObject().SetActive(value);
    // Only a change from hidden to shown goes on to the event and the bounce; being told again
    // that the stone is owned leaves a visible panel as it is.
    if (!value || wasShown) return;
    EventManager::OnFirstTakeTeleport.Invoke();
    transform().SetLocalScale(glm::vec3(0.0f));
    engine::Tweens::Scale(transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBounce);
}

void TeleportPanel::OnClickButton() {
    if (teleporting_) return;
    teleporting_ = true;
    engine::Log::Info("Finds: the teleport takes the miner to the surface");
    if (PlayerController* player = PlayerController::Object()) player->SetEnabled(false);
    UISounds::OnClickUseTeleport();
    engine::Ref<TeleportPanel> self(this);
    auto arrive = [self] {
        if (TeleportPanel* p = self.Get()) p->ArriveOnSurface();
    };
    engine::Tween fade = ScreenFader::Fade(kFadeOutSeconds);
    if (fade.IsEmpty()) engine::Tweens::DelayedCall(kFadeOutSeconds, arrive, true, this);
    else fade.OnComplete(arrive);
}

void TeleportPanel::ArriveOnSurface() {
    teleporting_ = false;
    PlayerController* player = PlayerController::Object();
    // He leaves any parent with his world pose kept, so a moving parent no longer carries him.
    if (player) player->transform().SetParent(nullptr, true);
    PlayerController::StairAnimation.Complete();
    if (LiftController::IsHaveLift()) LiftController::ContinueTween();
    // The miner is on the surface before the game type switches: the switch saves, and the stored
    // surface game type must come with a surface position.
    PlayerController::SetPosition(kSurfacePoint);
    if (engine::Rigidbody* body = PlayerController::Rigidbody()) {
        body->SetIsKinematic(false);
        body->SetVelocity(glm::vec3(0.0f));
    }
    GameController::PlayerBase(false);
    ScreenFader::Unfade(kFadeInSeconds);
    if (player) player->SetEnabled(true);
    if (StickmanController* stickman = PlayerController::StickmanController()) stickman->SetIdle();
    if (LiftController::IsHaveLift()) LiftController::FindSelectLiftFloor();
}

}  // namespace game
