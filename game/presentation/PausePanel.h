// PausePanel: the pause menu: a centred card over the dimmed, frozen world with Resume, Settings and
// Quit, and the card that asks before quitting. On the always-active "PauseMenu" object of the game
// screen; the pause button opens it, the back key (Escape on desktop) opens it and then asks to quit. Game time stops
// while it is open and runs on as it was when it closes.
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
    engine::Ref<engine::GameObject> quitConfirm;  // "quit the game?" over the pause card, hidden until asked

    void Open();
    void Close();
    void Toggle();
    // The back key: closes the settings or the quit question, else opens the pause menu, else (the
    // menu already open) asks before quitting.
    void Back();
    bool IsOpen() const { return open_; }
    bool IsAskingQuit() const;
    // Bound to the card's buttons.
    void OnClickResume();
    void OnClickSettings();
    // Asks first; only the question's Quit ends the game.
    void OnClickQuit();
    void OnClickQuitConfirmed();
    void OnClickQuitCancel();

    void Awake() override;
    void OnDestroy() override;

private:
    bool open_ = false;
    float timeScaleBefore_ = 1.0f;
};

}  // namespace game
