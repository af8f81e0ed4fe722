// GamePanel: the game screen (one live instance): the on-screen joystick that the miner, lifts and
// stairs read, drawn where the finger is, and the restart button.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/ui/JoystickView.h"

namespace game {

class GamePanel : public engine::Behaviour {
public:
    static inline engine::Ref<GamePanel> instance;

    // Borrowed: the stick the app updates each frame (the movement area's PlayerInput joystick).
    engine::VirtualJoystick* joystick = nullptr;
    engine::Ref<engine::JoystickView> joystickView;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    static float GetJoystickHorizontal();
    static float GetJoystickVertical();
    // Loads the first island in place of the current scene.
    static void OnClickButtonRestart();
};

}  // namespace game
