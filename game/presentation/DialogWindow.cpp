/*
 * Turns event-bus signals into a window that shows one text object at a time. InitPanel hides the
 * texts and subscribes in two stages: messages at once, hints after a delay. The handlers end in
 * EnableText, which starts the window's animation and swaps the visible object. Unsubscribe undoes
 * both stages, and runs on destruction as well as before a new subscription.
 */
#include "game/presentation/DialogWindow.h"

#include "engine/locale/Localization.h"
#include "engine/tween/Tweens.h"
#include "game/flow/EventManager.h"

namespace game {

void DialogWindow::InitPanel() {
    for (auto* ref : {&teleport, &speed, &power})
        if (auto* go = ref->Get()) go->SetActive(false);
    if (auto* m = message.Get()) m->gameObject().SetActive(false);
    animator = engine::Ref<ShoHidePanel>(gameObject().GetComponent<ShoHidePanel>());
    // Drops earlier subscriptions first: a repeated InitPanel would otherwise overwrite their ids
    // and leave handlers that can't be removed.
    Unsubscribe();
    engine::Ref<DialogWindow> self(this);
    messageId_ = EventManager::ShowDialogMessage.Add([self](const std::string& text) {
        if (self) self->ShowMessage(text);
    });
    // Later, so the state pushed to every subscriber at scene start shows no hint.
    subscribeLater_ = engine::Tweens::DelayedCall(
        kHintSubscribeDelay,
        [self] {
            if (!self) return;
            self->teleportId_ = EventManager::OnFirstTakeTeleport.Add([self] {
                if (self) self->ShowTeleport();
            });
            self->speedId_ = EventManager::OnFirstTakeSpeed.Add([self] {
                if (self) self->ShowSpeed();
            });
            self->powerId_ = EventManager::OnFirstTakePower.Add([self] {
                if (self) self->ShowPower();
            });
        },
        true, this);
}

void DialogWindow::Unsubscribe() {
    // The pending call goes first, so it can't add hint handlers after the ids are cleared. An id
    // of 0 means not subscribed.
    subscribeLater_.Kill();
    if (messageId_) EventManager::ShowDialogMessage.Remove(messageId_);
    if (teleportId_) EventManager::OnFirstTakeTeleport.Remove(teleportId_);
    if (speedId_) EventManager::OnFirstTakeSpeed.Remove(speedId_);
    if (powerId_) EventManager::OnFirstTakePower.Remove(powerId_);
    messageId_ = teleportId_ = speedId_ = powerId_ = 0;
}

void DialogWindow::OnDestroy() { Unsubscribe(); }

void DialogWindow::EnableText(engine::GameObject* object) {
    if (auto* a = animator.Get()) a->EnableAnimation();
    // Hiding comes before showing because both may be the same object; the reverse order would
    // leave a repeated hint hidden.
    if (auto* last = lastSelectText.Get()) last->SetActive(false);
    if (object) object->SetActive(true);
    lastSelectText = engine::Ref<engine::GameObject>(object);
}

void DialogWindow::ShowTeleport() { EnableText(teleport.Get()); }
void DialogWindow::ShowSpeed() { EnableText(speed.Get()); }
void DialogWindow::ShowPower() { EnableText(power.Get()); }

void DialogWindow::ShowMessage(const std::string& text) {
    engine::Text* m = message.Get();
    if (!m) return;
    m->text = engine::Localization::Text(idleIncomeMessage) + text;
    EnableText(&m->gameObject());
}

}  // namespace game
