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
    const engine::UiPointer& pointer = ui->framePointer();
    // Without a finger on the screen (a phone has no hover) the pointer is over nothing; reading the
    // rect would lay it out where the UI lays out on demand, every frame, for nothing.
    if (!pointer.held && !pointer.released) {
        isNotExit = false;
        return;
    }
    auto* rect = b->gameObject().GetComponent<engine::RectTransform>();
    if (!rect || !rect->laidOut()) return;
    isNotExit = rect->screenRect().Contains(pointer.position);
    if (pointer.released && isNotExit && !b->IsInteractable()) PlayDisabledSound();
}

}  // namespace game
