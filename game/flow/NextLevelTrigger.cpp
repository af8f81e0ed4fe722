#include "game/flow/NextLevelTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene_render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdController.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelComplite.h"
#include "game/flow/StartNewLevel.h"
#include "game/movement/CameraFollow.h"
#include "game/movement/PlayerController.h"
#include "game/movement/StickmanController.h"
#include "game/presentation/GamePanel.h"
#include "game/presentation/PanelController.h"
#include "game/presentation/ScreenFader.h"
#include "game/presentation/UISounds.h"
#include "game/presentation/WorldSounds.h"

namespace game {

namespace {

void ShowGameScreen(bool on) {
    if (GamePanel* panel = GamePanel::instance.Get()) panel->gameObject().SetActive(on);
}

}  // namespace

// The ship's place is remembered before anything moves it, because OnBoatArrived puts the ship
// back there.
void NextLevelTrigger::Start() {
    if (engine::GameObject* boat = ship.Get()) shipDefaultPoint = boat->transform().position();
    if (engine::GameObject* hint = skipHint.Get()) hint->SetActive(false);
}

StartNewLevel* NextLevelTrigger::Panel() {
    // Searching and subscribing happen together and once, so entering the dock repeatedly never
    // adds a second click handler. The handler holds a Ref rather than a bare pointer, as the
    // panel may outlive this trigger.
    if (!panelFound_) {
        panelFound_ = true;
        if (auto* controller = engine::Runtime::FindFirst<PanelController>())
            panel_ = engine::Ref<StartNewLevel>(controller->gameObject().GetComponentInChildren<StartNewLevel>(true));
        if (StartNewLevel* panel = panel_.Get()) {
            engine::Ref<NextLevelTrigger> self(this);
            panel->OnClick.Add([self] {
                if (NextLevelTrigger* trigger = self.Get()) trigger->OnClickButton();
            });
        } else {
            engine::Log::Warning("NextLevelTrigger: the scene has no dock panel; the dock offers nothing");
        }
    }
    return panel_.Get();
}

void NextLevelTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player") || isAnimation) return;
    if (StartNewLevel* panel = Panel()) panel->EnablePanel();
}

// Unlike entering, leaving is not blocked during the voyage, so the panel can still close when the
// miner walks out of the dock.
void NextLevelTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (StartNewLevel* panel = Panel()) panel->DisablePanel();
}

void NextLevelTrigger::OnClickButton() {
    if (isAnimation || WaitingForSave()) return;
    AdController::IsNextLevelLoad = true;
    TakePassage();
}

void NextLevelTrigger::TakePassage() {
    // The passage is taken (and paid): the next island's record is written before the boat leaves,
    // so a quit during the voyage lands on the next island with the fare paid once. The miner waits
    // on the dock while the store commits it, without the frame waiting for the disk.
    if (PlayerController* player = PlayerController::Instance()) player->SetEnabled(false);
    switch (GameController::CommitLevelEnd()) {
        case GameController::LevelEndSave::Saved:
            answering_ = false;
            if (waitingForSave_) {
                waitingForSave_ = false;
                CancelInvoke("RetryPassage");
                engine::Log::Info("NextLevelTrigger: the next island's record is saved; the boat leaves");
            }
            StartVoyage();
            return;
        case GameController::LevelEndSave::Waiting: answering_ = true; return;
        case GameController::LevelEndSave::Refused: break;
    }
    answering_ = false;
    if (waitingForSave_) return;  // the retry already due goes on
    // No room for the record: the miner waits on the dock with the island as he has it, and the
    // boat leaves once a try goes through.
    engine::Log::Warning("NextLevelTrigger: the next island's record could not be saved; the boat waits");
    waitingForSave_ = true;
    engine::Ref<NextLevelTrigger> self(this);
    InvokeRepeating("RetryPassage", GameController::kSaveRetrySeconds, GameController::kSaveRetrySeconds, [self] {
        if (NextLevelTrigger* t = self.Get()) t->RetryPassage();
    });
}

void NextLevelTrigger::RetryPassage() {
    if (!answering_) TakePassage();
}

void NextLevelTrigger::StartVoyage() {
    PlayerController* player = PlayerController::Instance();
    if (player) player->SetEnabled(false);
    ShowGameScreen(false);
    if (StickmanController* stick = PlayerController::StickmanController()) {
        stick->SetStartRun();
        stick->SetSpeedMoveValue(1.0f);
    }
    if (engine::Rigidbody* body = PlayerController::Rigidbody()) body->SetIsKinematic(true);
    isAnimation = true;
    voyageFrame_ = engine::Time::frameCount();
    if (engine::GameObject* hint = skipHint.Get()) hint->SetActive(true);

    engine::GameObject* exit = firstExitPoint.Get();
    if (!player || !exit) {
        engine::Log::Warning("NextLevelTrigger: no miner or exit point; the voyage ends at once");
        EndLevel();
        return;
    }
    engine::Transform& miner = player->transform();
    const glm::vec3 to = exit->transform().position();
    miner.LookAt(glm::vec3(to.x, miner.position().y, to.z));
    ScreenFader::Fade(1.0f);
    UISounds::OnStartSwimToNewLevel();
    const float duration = glm::distance(miner.position(), to) / kWalkSpeed;
    engine::Ref<NextLevelTrigger> self(this);
    walk_ = engine::Tweens::Move(miner, to, duration).OnComplete([self] {
        if (NextLevelTrigger* t = self.Get()) t->OnArriveAtExit();
    });
}

void NextLevelTrigger::OnArriveAtExit() {
    if (isSkip) return;
    ScreenFader::Unfade(1.0f);
    PlayerController* player = PlayerController::Instance();
    engine::GameObject* seat = shipPoint.Get();
    if (player && seat) {
        player->transform().SetParent(&seat->transform());
        player->transform().SetLocalPosition(glm::vec3(0.0f));
        player->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // The view goes out over the water while the screen is still dark: back past the boat at the
    // shore the dock stands on.
    CameraFollow::FrameVoyage(transform().position());
    if (StickmanController* stick = PlayerController::StickmanController()) stick->SetSpeedMoveValue(0.0f);
    if (LevelComplite* prompt = LevelComplite::Instance()) {
        prompt->SetLineDisable();
        prompt->SetMarkersDisable();
    }
    engine::Ref<NextLevelTrigger> self(this);
    engine::Tweens::DelayedCall(
        1.0f,
        [self] {
            if (NextLevelTrigger* t = self.Get()) t->Sail();
        },
        true, this);
}

void NextLevelTrigger::Sail() {
    if (isSkip) return;
    engine::GameObject* boat = ship.Get();
    if (!boat) {
        OnBoatArrived();
        return;
    }
    if (engine::GameObject* seat = shipPoint.Get()) CameraFollow::SetParent(&seat->transform());
    WorldSounds::OnSwimBoard(kSailSeconds);
    if (engine::MeshRenderer* foam = wake.Get()) foam->SetEnabled(true);
    engine::Transform& t = boat->transform();
    const glm::vec3 to = t.position() - t.right() * sailDistance;
    engine::Ref<NextLevelTrigger> self(this);
    sail_ = engine::Tweens::Move(t, to, kSailSeconds).SetEase(engine::Ease::InCubic).OnComplete([self] {
        if (NextLevelTrigger* trigger = self.Get()) trigger->OnBoatArrived();
    });
    engine::Tweens::DelayedCall(
        kSailSeconds / 2.0f,
        [self] {
            if (NextLevelTrigger* trigger = self.Get(); trigger && !trigger->isSkip) ScreenFader::Fade(3.0f);
        },
        true, this);
}

void NextLevelTrigger::OnBoatArrived() {
    if (isSkip) return;
    CameraFollow::SetDefaultParent();
    CameraFollow::EndVoyage();
    if (PlayerController* player = PlayerController::Instance()) {
        player->transform().SetParent(nullptr);
        if (engine::Rigidbody* body = PlayerController::Rigidbody()) body->SetIsKinematic(false);
        PlayerController::SetPosition(glm::vec3(0.0f));
        player->SetEnabled(true);
    }
    ShowGameScreen(true);
    ScreenFader::Unfade(1.0f);
    if (engine::GameObject* boat = ship.Get()) boat->transform().SetPosition(shipDefaultPoint);
    if (engine::MeshRenderer* foam = wake.Get()) foam->SetEnabled(false);
    LevelComplite::SetDisable();
    EndLevel();
}

void NextLevelTrigger::Update() {
    if (answering_) TakePassage();  // asks after the record: the boat leaves on its answer
    if (!isAnimation || isSkip || levelEnded_) return;
    // The press that took the passage is not also a skip: only a later one is.
    if (engine::Time::frameCount() <= voyageFrame_ || !engine::Input::GetPointerDown()) return;
    // A press on something on the screen (the advert's close button, the banner) is meant for it.
    if (auto* ui = engine::Runtime::Current().FindModule<engine::UiSystem>(); ui && ui->IsPointerOverUi()) return;
    CameraFollow::SetDefaultParent();
    CameraFollow::EndVoyage();
    isSkip = true;
    walk_.Kill();
    sail_.Kill();
    engine::Log::Info("NextLevelTrigger: voyage skipped");
    EndLevel();
}

void NextLevelTrigger::EndLevel() {
    // Arrival, a skip and a voyage without an exit point all end here, and only the first one
    // reports the level end.
    if (levelEnded_) return;
    levelEnded_ = true;
    GameController::OnLevelEnd();
}

}  // namespace game
