// PausePanel: the pause menu: a centred card over the dimmed, frozen world with Resume, Settings and
// Quit. On the always-active "PauseMenu" object of the game screen; the pause button and the desktop's
// Escape key toggle it. Game time stops while it is open and runs on as it was when it closes.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/flow/Singleton.h"

namespace game {

class SettingsPanel;

class PausePanel : public Singleton<PausePanel> {
public:
    engine::Ref<engine::GameObject> panel;  // the dim and the card, hidden while closed
    engine::Ref<SettingsPanel> settings;

    void Open();
    void Close();
    void Toggle();
    bool IsOpen() const { return open_; }
    // Bound to the card's buttons.
    void OnClickResume();
    void OnClickSettings();
    void OnClickQuit();

    void Awake() override;
    void OnDestroy() override;

private:
    bool open_ = false;
    float timeScaleBefore_ = 1.0f;
};

}  // namespace game
