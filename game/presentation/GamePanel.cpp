#include "game/presentation/GamePanel.h"

#include "game/movement/PlayerInput.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game {

void GamePanel::Awake() {
    if (GamePanel* live = instance.Get(); live && live != this) {
        engine::Runtime::Destroy(gameObject());
        return;
    }
    instance = engine::Ref<GamePanel>(this);
}

void GamePanel::OnDestroy() {
    // A destroyed duplicate must not clear the reference to the live panel.
    if (instance.Get() == this) instance.Reset();
}

void GamePanel::LateUpdate() {
    auto* view = joystickView.Get();
    // Fetched on first use, so the getters report 0 until this has run, unless the stick was
    // assigned earlier.
    if (!joystick) joystick = &PlayerInput::Joystick();
    if (!view || !joystick) return;
    view->SetState(joystick->IsDragging(), joystick->PressPosition(), joystick->KnobPosition(),
                   joystick->RadiusPixels());
}

float GamePanel::GetJoystickHorizontal() {
    GamePanel* p = instance.Get();
    return p && p->joystick ? p->joystick->Horizontal() : 0.0f;
}

float GamePanel::GetJoystickVertical() {
    GamePanel* p = instance.Get();
    return p && p->joystick ? p->joystick->Vertical() : 0.0f;
}

void GamePanel::OnClickButtonRestart() { engine::Runtime::Current().scenes().LoadScene(1); }

}  // namespace game
