#include "game/debug/DebugMenuController.h"
#include "game/economy/StagingParts.h"

#include <glm/glm.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/DebugGui.h"
#include "game/debug/DebugCamera.h"
#include "game/debug/DebugOptions.h"
#include "game/economy/BalonVisualController.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSettings.h"
#include "game/flow/InventoryController.h"
#include "game/flow/SaveDataManager.h"
#include "game/mining/GroundDetector.h"
#include "game/mining/ToolsUpgradeEffectController.h"

namespace game {

void DebugMenuController::PickLevel(int count) {
    // Raised first, because the damage below is looked up from the new level; with no detector in
    // the scene the level still rises.
    GameController::GamePickLevel += count;
    if (GroundDetector* detector = GroundDetector::Instance())
        detector->damage = static_cast<float>(GameSettings::GetPick(GameController::GamePickLevel).ProductionUpgrade);
    ToolsUpgradeEffectController::PickUpgrade();
}

void DebugMenuController::BalonLevel(int count) {
    GameController::GameBalonLevel += count;
    InventoryController::MaxOilVolume(GameSettings::GetBalon(GameController::GameBalonLevel).ProductionUpgrade);
    BalonVisualController::UpgradeScaleBalon();
    ToolsUpgradeEffectController::BalonUpgrade();
    // The amount of oil has not changed, only its maximum, so the update is raised by hand, after
    // the new maximum is set.
    InventoryController::Oil.InvokeUpdate();
}

void DebugMenuController::AddMoney(int count) {
    InventoryController::Money.Value(InventoryController::Money.Value() + count);
}

void DebugMenuController::ChangeGroundCollider() { EventManager::GroundColliderActive.Invoke(groundCollider); }

void DebugMenuController::SkipLevel() { GameController::OnLevelEnd(); }

void DebugMenuController::ClearPrefs() {
    // Set before the wipes and the scene load, so code that reads the flag during them already
    // sees it.
    GameController::IsClearPrefs = true;
    SaveDataManager::ClearLevelPrefs();
    SaveDataManager::ClearPlayerPrefs();
    engine::Runtime::Current().scenes().LoadScene(1);
}

void DebugMenuController::OnGUI() {
    if (!engine::DebugGui::Available()) return;
    engine::DebugGui::SetNextWindowPosition({20.0f, 200.0f});
    engine::DebugGui::SetNextWindowSize({440.0f, 420.0f});
    if (engine::DebugGui::BeginWindow("Debug menu")) {
        if (engine::DebugGui::Button("PickLevel +1")) PickLevel(1);
        if (engine::DebugGui::Button("BalonLevel +1")) BalonLevel(1);
        if (engine::DebugGui::Button("AddMoney +1000")) AddMoney(1000);
        if (engine::DebugGui::Checkbox("GroundCollider", groundCollider)) ChangeGroundCollider();
        if (engine::DebugGui::Button("SkipLevel")) SkipLevel();
        if (engine::DebugGui::Button("ClearPrefs")) ClearPrefs();
        if (engine::DebugGui::Button("GoToNextLevel")) DebugOptions::Current().GoToNextLevel();
        if (engine::DebugGui::Button("Staging: pick +5")) StagingParts::UpgradePick();
        if (engine::DebugGui::Button("Staging: balloon look")) StagingParts::ShowBalonLook();
        if (DebugCamera* camera = gameObject().GetComponent<DebugCamera>()) camera->Gui();
    }
    engine::DebugGui::EndWindow();
}

}  // namespace game
