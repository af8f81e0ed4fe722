#include "game/presentation/DialogWindow.h"

#include "engine/core/Runtime.h"
#include "engine/locale/Localization.h"
#include "engine/scene_render/RenderSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/EventManager.h"
#include "game/movement/PlayerController.h"
#include "game/presentation/ScreenLayers.h"
#include "game/presentation/ScreenPlacement.h"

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

engine::UiRect DialogWindow::MinerOnScreen() {
    auto* render =
        engine::Runtime::HasCurrent() ? engine::Runtime::Current().FindModule<engine::RenderSystem>() : nullptr;
    if (!render || !PlayerController::Instance()) return {};
    const glm::vec3 feet = PlayerController::Position();
    bool any = false;
    engine::UiRect box{glm::vec2(1e9f), glm::vec2(-1e9f)};
    // The miner's height with his tank and a little room for the pick's swing.
    for (const glm::vec3 corner : {glm::vec3(-0.7f, 0.0f, 0.0f), glm::vec3(0.7f, 0.0f, 0.0f),
                                   glm::vec3(-0.7f, 2.1f, 0.0f), glm::vec3(0.7f, 2.1f, 0.0f)}) {
        const engine::ScreenPoint p = render->WorldToScreen(feet + corner);
        if (p.behind) continue;
        box.min = glm::min(box.min, p.pixel);
        box.max = glm::max(box.max, p.pixel);
        any = true;
    }
    return any ? box : engine::UiRect{};
}

std::vector<engine::UiRect> DialogWindow::OpenWorldPanels(engine::GameObject& canvas) {
    // What is drawn, piece by piece: a layer's holder may span the screen with only a button in it.
    std::vector<engine::UiRect> drawn;
    engine::GameObject& layer = ScreenLayers::Of(canvas, ScreenLayer::WorldPanels);
    if (!layer.activeInHierarchy()) return drawn;
    for (engine::Graphic* g : layer.GetComponentsInChildren<engine::Graphic>(false)) {
        if (!g->isActiveAndEnabled() || g->color.a <= 0.02f) continue;
        if (auto* rect = g->gameObject().GetComponent<engine::RectTransform>();
            rect && rect->screenRect().width() > 0.0f)
            drawn.push_back(rect->screenRect());
    }
    return drawn;
}

void DialogWindow::LateUpdate() {
    auto* placement = gameObject().GetComponent<ScreenPlacement>();
    auto* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (!placement || !canvas) return;
    const engine::UiRect miner = MinerOnScreen();
    const std::vector<engine::UiRect> panels = OpenWorldPanels(canvas->gameObject());
    auto taken = [&](const engine::UiRect& at) {
        if (at.width() <= 0.0f) return false;
        if (miner.width() > 0.0f && at.Overlaps(miner)) return true;
        for (const engine::UiRect& panel : panels)
            if (at.Overlaps(panel)) return true;
        return false;
    };
    // The first place while it is free; the second only when that one is free itself.
    const bool aside =
        taken(placement->RectAt(placement->PlaceFor(false))) && !taken(placement->RectAt(placement->PlaceFor(true)));
    if (aside != placement->aside) {
        placement->aside = aside;
        placement->Apply();
    }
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
