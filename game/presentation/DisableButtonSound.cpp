#include "game/presentation/DisableButtonSound.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace game {

void DisableButtonSound::Awake() {
    if (!button) button = engine::Ref<engine::Button>(gameObject().GetComponent<engine::Button>());
}

void DisableButtonSound::Update() {
    auto* ui = engine::Runtime::Current().FindModule<engine::UiSystem>();
    engine::Button* b = button.Get();
    if (!ui || !b) return;
    auto* rect = b->gameObject().GetComponent<engine::RectTransform>();
    if (!rect || !rect->laidOut()) return;
    const engine::UiPointer& pointer = ui->framePointer();
    isNotExit = rect->screenRect().Contains(pointer.position);
    if (pointer.released && isNotExit && !b->IsInteractable()) PlayDisabledSound();
}

}  // namespace game
