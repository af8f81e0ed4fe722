/*
 * Keeps the end screen inactive until a win or death call hides the other outcome's text and fades
 * the panel in through Show.
 */
#include "game/presentation/EndPanel.h"

#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"

namespace game {

void EndPanel::Awake() {
    if (!canvas) canvas = engine::Ref<engine::CanvasGroup>(gameObject().GetComponent<engine::CanvasGroup>());
    gameObject().SetActive(false);
}

void EndPanel::OnWinPlayer() {
    // The win text must already be active, since this call just hides the other one.
    if (auto* d = death.Get()) d->SetActive(false);
    Show();
}

void EndPanel::OnDeathPlayer() {
    if (auto* w = win.Get()) w->SetActive(false);
    Show();
}

void EndPanel::Show() {
    gameObject().SetActive(true);
    auto* group = canvas.Get();
    if (!group) return;
    group->alpha = 0.0f;
    engine::Ref<engine::CanvasGroup> g(group);
    // A second call restarts the fade from 0; stopping the old tween keeps two of them from
    // writing alpha at once.
    fade_.Kill();
    fade_ = engine::Tweens::TweenValue(
        group, [g] { return g ? g->alpha : 0.0f; },
        [g](float a) {
            if (g) g->alpha = a;
        },
        1.0f, 0.5f);
    fade_.SetUpdate(true);
}

void EndPanel::OnClickPanel() { engine::Runtime::Current().scenes().LoadScene(0); }

}  // namespace game
