#include "game/presentation/PausePanel.h"

#include "engine/core/Time.h"
#include "game/presentation/SettingsPanel.h"
#include "game/presentation/UISounds.h"

namespace game {

void PausePanel::Awake() {
    if (auto* p = panel.Get()) p->SetActive(false);
    if (auto* q = quitConfirm.Get()) q->SetActive(false);
}

void PausePanel::Open() {
    if (open_) return;
    open_ = true;
    timeScaleBefore_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    if (auto* p = panel.Get()) p->SetActive(true);
}

void PausePanel::Close() {
    if (!open_) return;
    open_ = false;
    if (auto* s = settings.Get()) s->Close();
    if (auto* q = quitConfirm.Get()) q->SetActive(false);
    if (auto* p = panel.Get()) p->SetActive(false);
    engine::Time::SetTimeScale(timeScaleBefore_);
}

void PausePanel::Toggle() {
    // Escape on the settings card steps back to the pause card first.
    if (auto* s = settings.Get(); s && s->IsOpen()) {
        s->Close();
        return;
    }
    if (open_) Close();
    else Open();
}

void PausePanel::Back() {
    if (auto* s = settings.Get(); s && s->IsOpen()) {
        s->Close();
    } else if (IsAskingQuit()) {
        OnClickQuitCancel();
    } else if (!open_) {
        Open();
    } else {
        OnClickQuit();
    }
}

bool PausePanel::IsAskingQuit() const {
    const auto* q = quitConfirm.Get();
    return open_ && q && q->activeSelf();
}

void PausePanel::OnClickResume() {
    UISounds::OnClickClosePanel();
    Close();
}

void PausePanel::OnClickSettings() {
    if (auto* s = settings.Get()) s->Open();
}

void PausePanel::OnClickQuit() {
    // A menu without the question (a scene built without it) quits as before.
    if (auto* q = quitConfirm.Get()) {
        q->SetActive(true);
        return;
    }
    OnClickQuitConfirmed();
}

void PausePanel::OnClickQuitConfirmed() {
    // The normal quit path: the game saves before it closes.
    engine::Application::Quit();
}

void PausePanel::OnClickQuitCancel() {
    UISounds::OnClickClosePanel();
    if (auto* q = quitConfirm.Get()) q->SetActive(false);
}

void PausePanel::OnDestroy() {
    // A scene unloaded while paused must not leave the next one frozen.
    if (open_) engine::Time::SetTimeScale(timeScaleBefore_);
    open_ = false;
}

}  // namespace game
