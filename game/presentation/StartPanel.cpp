/*
 * Swings the start text between two sizes and handles the press that starts the game. Awake looks
 * up unset references and launches the first swing; after that each tween's completion calls Pulse
 * for the next. OnClickHidePanel begins the fade and raises OnStartGame in the same call, without
 * waiting for the panel to vanish.
 */
#include "game/presentation/StartPanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/flow/EventManager.h"

namespace game {

void StartPanel::Awake() {
    if (!canvas) canvas = engine::Ref<engine::CanvasGroup>(gameObject().GetComponent<engine::CanvasGroup>());
    if (!textRectTransform)
        if (auto* text = gameObject().GetComponentInChildren<engine::Text>(true))
            textRectTransform = engine::Ref<engine::RectTransform>(text->gameObject().GetComponent<engine::RectTransform>());
    auto* text = textRectTransform.Get();
    if (!text) return;
    engine::Ref<StartPanel> self(this);
    // A shorter first leg up to 1.05; with isScale false by default, Pulse then goes down to 0.95
    // and alternates every 0.5 s.
    pulse_ = engine::Tweens::Scale(text->transform(), 1.05f, 0.25f);
    pulse_.SetUpdate(true).OnComplete([self] {
        if (self) self->Pulse();
    });
}

void StartPanel::Pulse() {
    auto* text = textRectTransform.Get();
    if (!text) return;
    engine::Ref<StartPanel> self(this);
    pulse_ = engine::Tweens::Scale(text->transform(), isScale ? 1.05f : 0.95f, 0.5f);
    pulse_.SetUpdate(true).OnComplete([self] {
        if (!self) return;
        self->isScale = !self->isScale;
        self->Pulse();
    });
}

void StartPanel::OnClickHidePanel() {
    engine::Ref<StartPanel> self(this);
    if (auto* group = canvas.Get()) {
        // The tween's callbacks check this reference, since the group may be destroyed during the
        // fade.
        engine::Ref<engine::CanvasGroup> g(group);
        hide_ = engine::Tweens::TweenValue(
            group, [g] { return g ? g->alpha : 0.0f; },
            [g](float a) {
                if (g) g->alpha = a;
            },
            0.0f, 0.5f);
        hide_.SetUpdate(true).OnComplete([self] {
            if (self) self->gameObject().SetActive(false);
        });
    } else {
        gameObject().SetActive(false);
    }
    EventManager::OnStartGame.Invoke();
}

}  // namespace game
