#include "game/presentation/StartPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/flow/EventManager.h"
#include "game/presentation/GamePanel.h"

namespace game {

void StartPanel::Awake() {
    if (!canvas) canvas = engine::Ref<engine::CanvasGroup>(gameObject().GetComponent<engine::CanvasGroup>());
    if (!textRectTransform)
        if (auto* text = gameObject().GetComponentInChildren<engine::Text>(true))
            textRectTransform =
                engine::Ref<engine::RectTransform>(text->gameObject().GetComponent<engine::RectTransform>());
    auto* text = textRectTransform.Get();
    if (!text) return;
    engine::Ref<StartPanel> self(this);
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

void StartPanel::Update() {
    if (!started_ && AnyInput()) OnClickHidePanel();
}

bool StartPanel::AnyInput() {
    const engine::Input& input = engine::Input::Current();
    if (input.PointerPressed()) return true;
    for (int k = 1; k < static_cast<int>(engine::Key::Count); ++k)
        if (input.KeyDown(static_cast<engine::Key>(k))) return true;
    for (int b = 0; b < static_cast<int>(engine::GamepadButton::Count); ++b)
        if (input.GamepadButtonDown(static_cast<engine::GamepadButton>(b))) return true;
    return GamePanel::GetJoystickHorizontal() != 0.0f || GamePanel::GetJoystickVertical() != 0.0f;
}

bool StartPanel::Waiting() {
    const StartPanel* panel = engine::Runtime::FindFirst<StartPanel>();
    return panel && !panel->Started() && panel->gameObject().activeInHierarchy();
}

void StartPanel::OnClickHidePanel() {
    if (started_) return;
    started_ = true;
    engine::Ref<StartPanel> self(this);
    if (auto* group = canvas.Get()) {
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
