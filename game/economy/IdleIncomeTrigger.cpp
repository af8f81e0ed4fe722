#include "game/economy/IdleIncomeTrigger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "game/economy/IdleIncomeTankOil.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSettings.h"
#include "game/flow/InventoryController.h"
#include "game/flow/SaveRecords.h"
#include "game/mining/ParticleValuesSpawner.h"
#include "game/presentation/GameplaySounds.h"

namespace game {

// Derived from the first build part, so an empty list or an empty first entry yields null and
// callers skip the switch.
engine::GameObject* IdleIncomeTrigger::StationRoot() const {
    if (pumpPartAnimation.empty() || !pumpPartAnimation.front()) return nullptr;
    engine::Transform* parent = pumpPartAnimation.front()->transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

void IdleIncomeTrigger::Start() {
    if (GameController::IdleOpen) return;
    if (engine::GameObject* root = StationRoot()) root->SetActive(false);
    // The tank is built up with the rest of the station when it is bought.
    if (IdleIncomeTankOil* t = tank.Get())
        if (engine::Transform* body = t->transform().parent(); body && body->parent())
            body->parent()->gameObject().SetActive(false);
}

void IdleIncomeTrigger::Update() {
    if (!GameController::IdleOpen) return;
    IdleIncomeTankOil* t = tank.Get();
    if (!t) return;
    if (t->IsFitOil()) {
        const float perHour =
            static_cast<float>(GameSettings::Data().GetIdleIncome(GameController::LevelIdleIncoming).ProductionUpgrade);
        income += engine::Time::deltaTime() * (perHour / 3600.0f);
        if (income > 1.0f) {
            engine::Log::Info("Oil income {0}", income);
            const float whole = std::floor(income);
            t->IncomeValue(whole);
            income -= whole;
        }
    }
    Collect();
}

void IdleIncomeTrigger::Collect() {
    IdleIncomeTankOil* t = tank.Get();
    if (!isPlayer || !t || t->IsNullOil() || !InventoryController::OilTake()) return;
    auto& oil = InventoryController::Oil;
    if (OilIndex < 0 || OilIndex >= static_cast<int>(oil.Value().size())) {
        engine::Log::Warning("IdleIncomeTrigger: oil kind {} is not in the oil tables; nothing collected", OilIndex);
        return;
    }
    const double share = std::clamp(static_cast<double>(GameSettings::Data().ShopCost()), 0.0, 1.0);
    double a = t->GetCountIncome() * share;
    a = std::max(a, 1.0);
    a = std::min(a, InventoryController::GetUnusedOil());
    const double whole = std::floor(a);
    if (whole < 1.0) return;
    oil.Edit()[static_cast<size_t>(OilIndex)] += whole;
    t->IncomeValue(-whole);
    GameplaySounds::OnIdleTakeOil();
    oil.InvokeUpdate();
    ParticleValuesSpawner::SpawnOilParticles(whole);
}

double IdleIncomeTrigger::HoursAway(const engine::DateTime& lastQuit, const engine::DateTime& now) {
    const double seconds =
        static_cast<double>(now.ToSeconds() - lastQuit.ToSeconds()) + (now.millisecond - lastQuit.millisecond) / 1000.0;
    return seconds > 0.0 ? seconds / 3600.0 : 0.0;
}

// At 120 per hour, 2.5 hours make 300 units, cut to 200 if that is the room left. Rounding down
// after the cap keeps the result within the room, and rates or times that are not finite or not
// positive give 0.
double IdleIncomeTrigger::OfflineUnits(double perHour, double hours, double room) {
    if (!std::isfinite(perHour) || !std::isfinite(hours) || perHour <= 0.0 || hours <= 0.0) return 0.0;
    const double units = std::min(perHour * hours, std::max(room, 0.0));
    return std::floor(units);
}

void IdleIncomeTrigger::SetIncomeValue(const SaveData& data) {
    IdleIncomeTankOil* t = tank.Get();
    if (!t) return;
    // At once, not after a delay: a pause or quit in between would lose the gain.
    const double hours = HoursAway(data.LastQuitTime(), engine::WallClock::LocalNow());
    const double perHour = GameSettings::Data().GetIdleIncome(GameController::LevelIdleIncoming).ProductionUpgrade;
    // The room depends on the content held now, so saved content has to be in the tank before this
    // call. Capacity is computed afresh because maxSizeTank is updated only in Awake and
    // IncomeValue.
    const double room = IdleIncomeTankOil::Capacity(GameController::LevelIdleIncoming) - t->GetCountIncome();
    const double units = OfflineUnits(perHour, hours, room);
    engine::Log::Info("IdleIncomeTrigger: {:.2f} h away at {} per hour: {} units", hours, perHour, units);
    t->IncomeValue(units, true);
}

void IdleIncomeTrigger::BuyIncome() {
    if (engine::GameObject* root = StationRoot()) root->SetActive(true);
    // A working copy: parts are erased from it as they are built, while StationRoot still needs
    // the original list.
    building_ = pumpPartAnimation;
    IdleIncomeTankOil* t = tank.Get();
    engine::GameObject* tankRoot = nullptr;
    if (t && t->transform().parent() && t->transform().parent()->parent())
        tankRoot = &t->transform().parent()->parent()->gameObject();
    // A tank that is already switched on is left out of the construction and stays as it is.
    // Otherwise its drawn fill is reset so that it rises empty.
    if (tankRoot && tankRoot->activeSelf()) {
        building_.erase(std::remove_if(building_.begin(), building_.end(),
                                       [&](const engine::Ref<engine::GameObject>& p) { return p.Get() == tankRoot; }),
                        building_.end());
    } else if (t) {
        t->setValue = 0.0f;
        t->lastValue = 0.0f;
    }
    for (auto& part : building_)
        if (engine::GameObject* go = part.Get()) {
            glm::vec3 s = go->transform().localScale();
            // Only the height is flattened; width and depth stay, as the tween restores y alone.
            go->transform().SetLocalScale({s.x, 0.0f, s.z});
            go->SetActive(false);
        }
    income = 0.0f;
    BuildNextPart();
}

void IdleIncomeTrigger::BuildNextPart() {
    while (!building_.empty() && !building_.front()) building_.erase(building_.begin());
    if (building_.empty()) return;
    engine::GameObject* part = building_.front().Get();
    building_.erase(building_.begin());
    part->SetActive(true);
    engine::Ref<IdleIncomeTrigger> self(this);
    buildTween_ =
        engine::Tweens::ScaleAxis(part->transform(), engine::TweenAxis::Y, 1.0f, kPartBuildSeconds).OnComplete([self] {
            if (IdleIncomeTrigger* trigger = self.Get()) trigger->BuildNextPart();
        });
}

void IdleIncomeTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag("Player")) isPlayer = true;
}

void IdleIncomeTrigger::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag("Player")) isPlayer = false;
}

}  // namespace game
