#include "app/BotFinds.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/economy/BoosterController.h"
#include "game/economy/PowerBonusUI.h"
#include "game/economy/SpeedBonusUI.h"
#include "game/flow/InventoryController.h"
#include "game/mining/LevelController.h"
#include "game/mining/MainTriggerSecretMine.h"
#include "game/mining/SecretFloorRandomize.h"
#include "game/mining/TeleportPanel.h"
#include "game/movement/PlayerInput.h"

namespace deepisle {

namespace {

template <class UI>
void TapBooster(UI* ui, game::BoosterType type, int32_t charges) {
    // A booster that is still running is left to finish before another charge is spent.
    if (!ui || charges <= 0 || game::BoosterController::IsRunning(type) || !ui->ButtonShown()) return;
    if (engine::Button* button = ui->button.Get()) button->Click();
}

}  // namespace

void BotFinds::Push(float horizontal, float vertical) { game::PlayerInput::SetScripted(horizontal, vertical); }

bool BotFinds::TapButtons() {
    TapBooster(game::PowerBonusUI::instance(), game::BoosterType::Power, game::InventoryController::PowerBonus.Value());
    TapBooster(game::SpeedBonusUI::instance(), game::BoosterType::Speed, game::InventoryController::SpeedBonus.Value());
    game::TeleportPanel* panel = engine::Runtime::FindFirst<game::TeleportPanel>();
    // The flag stays set, so there is one teleport for each fresh Bot; later calls only report
    // whether it is still under way.
    if (teleported_) return panel && panel->IsTeleporting();  // hold still until he is up
    if (!game::InventoryController::TeleportStone.Value() || step_ != Step::None) return false;
    // Only a click that was accepted sets the flag; a refused one is tried again next frame.
    if (!panel || !panel->button || !panel->button->Click()) return false;
    teleported_ = true;
    engine::Log::Info("Bot: teleport to the surface");
    return true;
}

bool BotFinds::VisitSecretFloor(int floor, const glm::vec3& p, double now, bool stuck,
                                const std::function<bool(float x)>& reachable) {
    if (step_ == Step::None) {
        if (visited_.count(floor)) return false;
        visited_.insert(floor);
        game::LevelController* level = game::LevelController::Instance();
        game::SecretFloorRandomize* secrets = level ? level->SecretFloorRandomize.Get() : nullptr;
        const game::SecretFloorDTO* wall = secrets ? secrets->CurrentBackground() : nullptr;
        if (!wall) return false;
        for (const auto& entrance : wall->teleport)
            if (entrance && entrance->FloorNumber == floor && entrance->exitPoint &&
                entrance->gameObject().activeInHierarchy()) {
                if (!reachable(entrance->transform().position().x)) {
                    engine::Log::Info("Bot: the secret floor of floor {} is behind ground out of reach", floor);
                    return false;
                }
                entranceX_ = entrance->transform().position().x;
                exitX_ = entrance->exitPoint->transform().position().x;
                floor_ = floor;
                step_ = Step::ToEntrance;
                engine::Log::Info("Bot: to the secret floor of floor {}", floor);
                break;
            }
        if (step_ == Step::None) return false;
    }
    const bool moving = game::TriggerSecretMine::IsTransporting();
    switch (step_) {
        case Step::ToEntrance:
        case Step::ToExit: {
            const float target = step_ == Step::ToEntrance ? entranceX_ : exitX_;
            // On the way back he may have to dig through what is left: only time ends that walk.
            const bool givenUp = step_ == Step::ToEntrance ? stuck : now - since_ > kDigSeconds * 2.0;
            if (std::abs(p.x - target) > 0.7f && !givenUp) {  // well inside the passage end's trigger
                Push(p.x < target ? 1.0f : -1.0f, 0.0f);
                break;
            }
            step_ = step_ == Step::ToEntrance ? Step::Entering : Step::Leaving;
            since_ = now;
            Push(0.0f, 1.0f);
            break;
        }
        case Step::Entering:
        case Step::Leaving:
            if (moving) {
                Push(0.0f, 0.0f);
                break;
            }
            if (now - since_ < 1.0) {
                Push(0.0f, 1.0f);  // up until the passage takes him
                break;
            }
            if (step_ == Step::Entering) {
                step_ = Step::InSecretFloor;
                since_ = now;
            } else {
                engine::Log::Info("Bot: back from the secret floor of floor {}", floor_);
                step_ = Step::None;
                Push(0.0f, 0.0f);
                return false;
            }
            break;
        case Step::InSecretFloor:
            Push(1.0f, 0.0f);  // into its ground
            if (now - since_ > kDigSeconds) {
                step_ = Step::ToExit;
                since_ = now;
            }
            break;
        case Step::None: break;
    }
    return true;
}

}  // namespace deepisle
