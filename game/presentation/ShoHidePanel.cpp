/*
 * Drives a panel's opening and closing as a chain of scale tweens. Opening unfolds the background,
 * whose completion starts the parts; closing shrinks the parts, then folds the background and
 * switches the object off. Both directions first kill the tweens held in animation and
 * buttonAnimations, so one can interrupt the other midway. The touch lock works on the images that
 * InitPanel collects.
 */
#include "game/presentation/ShoHidePanel.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"

namespace game {

// Prefers each button's target graphic and falls back to an image on the button's own object. The
// list is rebuilt, so a second call adds no duplicates.
void ShoHidePanel::InitPanel() {
    buttonsPanel.clear();
    for (engine::Button* b : gameObject().GetComponentsInChildren<engine::Button>(true)) {
        engine::Image* image = dynamic_cast<engine::Image*>(b->TargetGraphic());
        if (!image) image = b->gameObject().GetComponent<engine::Image>();
        if (image) buttonsPanel.push_back(engine::Ref<engine::Image>(image));
    }
}

void ShoHidePanel::SetInteractableButton(bool value) {
    buttonsInteractable_ = value;
    for (auto& ref : buttonsPanel)
        if (auto* image = ref.Get()) image->raycastTarget = value;
}

bool ShoHidePanel::IsAnimating() const {
    if (animation.IsActive()) return true;
    for (const auto& t : buttonAnimations)
        if (t.IsActive()) return true;
    return false;
}

void ShoHidePanel::KillAll() {
    animation.Kill();
    for (auto& t : buttonAnimations) t.Kill();
    buttonAnimations.clear();
}

void ShoHidePanel::OnEnable() {
    // EnableAnimation starts the pop-in itself, so the one its SetActive would cause is held back.
    if (!inEnable_) RunPopIn();
}

void ShoHidePanel::EnableAnimation() {
    if (!gameObject().activeSelf()) {
        // Becoming active runs the pop-in through OnEnable (when the parents are active too).
        inEnable_ = true;
        gameObject().SetActive(true);
        inEnable_ = false;
    }
    RunPopIn();
}

void ShoHidePanel::RunPopIn() {
    SetInteractableButton(false);
    KillAll();
    for (auto& ref : partPanels)
        if (auto* part = ref.Get()) part->transform().SetLocalScale(glm::vec3(0.0f));
    auto* bg = background.Get();
    if (bg) bg->transform().SetLocalScale(glm::vec3(1.0f, 0.0f, 1.0f));
    engine::Ref<ShoHidePanel> self(this);
    auto popParts = [self] {
        if (!self) return;
        for (auto& ref : self->partPanels) {
            auto* part = ref.Get();
            if (!part) continue;
            engine::Tween t = engine::Tweens::Scale(part->transform(), 1.0f, kStepTime);
            t.SetUpdate(true).OnComplete([self] {
                if (self) self->SetInteractableButton(true);
            });
            self->buttonAnimations.push_back(t);
        }
        // With no parts there is no tween completion to unlock the buttons.
        if (self->partPanels.empty()) self->SetInteractableButton(true);
    };
    if (bg) {
        animation = engine::Tweens::ScaleAxis(bg->transform(), engine::TweenAxis::Y, 1.0f, kStepTime);
        animation.SetUpdate(true).OnComplete(popParts);
    } else {
        animation = {};
        popParts();
    }
}

void ShoHidePanel::DisableAnimation() {
    animation.Kill();
    SetInteractableButton(false);
    for (auto& t : buttonAnimations) t.Kill();
    buttonAnimations.clear();
    for (auto& ref : partPanels) {
        auto* part = ref.Get();
        if (!part) continue;
        // Time follows the length of the scale vector: a full part (1, 1, 1) has length 1.73 and
        // takes about 0.22 s, a half-grown one about 0.11 s.
        const float duration = glm::length(part->transform().localScale()) * kStepTime;
        engine::Tween t = engine::Tweens::Scale(part->transform(), 0.0f, duration);
        t.SetUpdate(true);
        buttonAnimations.push_back(t);
    }
    engine::Ref<ShoHidePanel> self(this);
    auto finish = [self] {
        if (!self) return;
        // Unlocked before switching off, so the flag is not left false on a hidden panel.
        self->SetInteractableButton(true);
        self->gameObject().SetActive(false);
    };
    // The fold starts 0.125 s after the parts begin to shrink, without waiting for them to end.
    // Delay and fold are both stored in animation, so a new pop-in can cancel either.
    animation = engine::Tweens::DelayedCall(
        kStepTime,
        [self, finish] {
            if (!self) return;
            auto* bg = self->background.Get();
            if (!bg) {
                finish();
                return;
            }
            const float duration = glm::length(bg->transform().localScale()) * kStepTime;
            self->animation = engine::Tweens::ScaleAxis(bg->transform(), engine::TweenAxis::Y, 0.0f, duration);
            self->animation.SetUpdate(true).OnComplete(finish);
        },
        true, this);
}

}  // namespace game
