#include "game/economy/OilPumpTrigger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene_render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/economy/BoxMeshCreator.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameSettings.h"
#include "game/flow/InventoryController.h"
#include "game/mining/ParticleValuesSpawner.h"
#include "game/movement/PlayerController.h"
#include "game/presentation/GameplaySounds.h"
#include "game/presentation/WorldSounds.h"

namespace game {

double OilPumpTrigger::GetNewValue() const {
    if (countOil < 0.0) return 1.0;
    // A pump without capacity holds nothing: it reads empty rather than dividing by zero.
    if (!(maxCountOil > 0.0)) return 0.0;
    return std::clamp(countOil / maxCountOil, 0.0, 1.0);
}

void OilPumpTrigger::ComputeCapacity() {
    // A capacity that is already set is kept, so later calls change nothing.
    if (maxCountOil != 0.0) return;
    maxCountOil = GameSettings::GetOilQuantityByFloorAndHoleIndex(floorNumber, HoleIndex);
    // A non-finite or negative capacity would spread into every count and fill derived from it, so
    // it becomes zero.
    if (!std::isfinite(maxCountOil) || maxCountOil < 0.0) {
        engine::Log::Warning("OilPumpTrigger {}: capacity {} from the tables is unusable; the pump holds nothing",
                             gameObject().name(), maxCountOil);
        maxCountOil = 0.0;
    }
}

void OilPumpTrigger::FindBox() {
    if (box) return;
    if (engine::GameObject* p = parent.Get())
        box = engine::Ref<BoxMeshCreator>(p->GetComponentInChildren<BoxMeshCreator>(true));
}

void OilPumpTrigger::FillPartsList() {
    if (!listPartPump.empty()) return;
    if (engine::GameObject* p = parent.Get())
        for (engine::Transform* child : p->transform().children()) listPartPump.emplace_back(&child->gameObject());
}

void OilPumpTrigger::Awake() {
    if (defaultMaterial.empty())
        for (auto& r : model)
            if (r) defaultMaterial.push_back(r->material);
    FindBox();
    ComputeCapacity();
    if (countOil < 0.0) countOil = maxCountOil;
    // Not bought yet, the pump stands as its own ghost: where one can be bought.
    if (!isBought) ShowGhost();
    FillPartsList();
}

void OilPumpTrigger::ShowGhost() {
    if (engine::GameObject* p = parent.Get()) p->SetActive(true);
    for (size_t i = 0; i < model.size(); ++i) {
        engine::MeshRenderer* r = model[i].Get();
        if (!r) continue;
        if (defaultMaterial.size() <= i) defaultMaterial.push_back(r->material);
        // Each part keeps a trace of its own paint, washed toward the ghost's and see-through, so
        // the ghost is this pump's silhouette rather than a dark block.
        engine::Material ghost = shadow;
        const glm::vec3 own(defaultMaterial[i].colour);
        ghost.colour = glm::vec4(glm::mix(own, glm::vec3(shadow.colour), 0.6f), shadow.colour.a);
        ghost.castsShadow = false;
        r->material = ghost;
    }
}

void OilPumpTrigger::RestoreMaterials() {
    for (size_t i = 0; i < model.size() && i < defaultMaterial.size(); ++i)
        if (engine::MeshRenderer* r = model[i].Get()) r->material = defaultMaterial[i];
}

void OilPumpTrigger::SetStreamScale(float value) {
    if (engine::GameObject* s = oilStreamEffect.Get()) s->transform().SetLocalScale(glm::vec3(value));
}

void OilPumpTrigger::ScaleStream(float value, float duration, bool clearWhenDone) {
    engine::GameObject* s = oilStreamEffect.Get();
    if (!s) return;
    particleAnim = engine::Tweens::Scale(s->transform(), value, duration);
    // Update starts its own shrink only while particleAnim is empty. Passing true empties the
    // handle when the tween ends; passing false leaves it in place.
    if (clearWhenDone) {
        engine::Ref<OilPumpTrigger> self(this);
        particleAnim.OnComplete([self] {
            if (OilPumpTrigger* p = self.Get()) p->particleAnim = engine::Tween();
        });
    }
}

void OilPumpTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    isPlayer = true;
    if (!isBought) {
        // The purchase panel listens to this event. The pump's parts are then shown as a preview
        // while the miner stands here.
        EventManager::OnEnterPumpTrigger.Invoke(this);
        if (engine::GameObject* p = parent.Get()) p->SetActive(true);
        return;
    }
    // A stream animation left from the last visit would fight the new one over the same scale, so
    // it is stopped first.
    if (particleAnim.IsActive()) particleAnim.Kill();
    particleAnim = engine::Tween();
    if (InventoryController::OilTake()) {
        WorldSounds::OnExitOilTakeUp();
        return;
    }
    const auto& holes = GameSettings::Data().OilValues();
    const double base = HoleIndex >= 0 && HoleIndex < static_cast<int>(holes.size()) ? holes[HoleIndex] : 0.0;
    // A count of 50 over a base of 100 gives a fill of 0.5 and a stream scale of 0.75. A hole
    // index outside the table leaves the base at zero and the stream closed, without a division.
    const float fill = base > 0.0 ? static_cast<float>(countOil / base) : 0.0f;
    ScaleStream(fill * 1.5f, 0.2f, true);
}

void OilPumpTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    isPlayer = false;
    if (!isBought) {
        EventManager::OnExitPumpTrigger.Invoke();
        return;
    }
    if (particleAnim.IsActive()) particleAnim.Kill();
    WorldSounds::OnExitOilTakeUp();
    ScaleStream(0.0f, 0.2f, true);
}

void OilPumpTrigger::Update() {
    if (isPumping && isBought && isPlayer && countOil > 0.0 && InventoryController::OilTake()) {
        // The timer is left where it is when the miner walks away, and resumes on his return.
        if (timerOilTake >= 0.0f) {
            timerOilTake -= engine::Time::deltaTime();
            return;
        }
        Tick();
        return;
    }
    if (countOil > 0.0 && isPlayer && !InventoryController::OilTake() && particleAnim.IsEmpty()) {
        // Passing false keeps the handle set, which stops the next frame from starting the same
        // shrink again.
        ScaleStream(0.0f, 0.2f, false);
        WorldSounds::OnExitOilTakeUp();
    }
}

void OilPumpTrigger::Tick() {
    const float multiply = PlayerController::Multiply();
    const float t = GameSettings::Data().PauseTick() / (multiply > 0.0f ? multiply : 1.0f);
    // Set before the early returns, so a tick that moves nothing still waits a full period before
    // the next try.
    timerOilTake = t;
    // The portion follows the period: capacity 600, a maxTakeTime of 6 and a period of 0.1 ask for
    // 10, and a multiplier of 2 halves both period and portion. At least one unit is asked for, so
    // small pumps still empty.
    const double portion = std::max(maxCountOil * t / maxTakeTime, 1.0);
    // Never more than the balloon can take, nor more than the pump still holds.
    const double amount = std::min({portion, InventoryController::GetUnusedOil(), countOil});
    // Written as a negation so that a NaN amount is turned away along with zero and negative ones.
    if (!(amount > 0.0)) return;
    const double taken = TakeOil(amount);

    if (IndexOil >= 0 && IndexOil < static_cast<int>(InventoryController::Oil.Value().size())) {
        InventoryController::Oil.Edit()[IndexOil] += taken;
    } else {
        engine::Log::Warning("OilPumpTrigger {}: oil kind {} is not carried; the oil stays in the pump",
                             gameObject().name(), IndexOil);
        countOil += taken;
        return;
    }
    ParticleValuesSpawner::SpawnOilParticles(taken);
    if (countOil <= 0.0) {
        WorldSounds::OnExitOilTakeUp();
    } else {
        WorldSounds::OnStartOilTakeUp();
    }
    // The count and cargo events go out after both sides hold their new amounts, so their
    // listeners read matching numbers.
    OnChangeCounOil.Invoke(countOil);
    InventoryController::Oil.InvokeUpdate();
    const float fill = static_cast<float>(GetNewValue());
    if (BoxMeshCreator* b = box.Get()) b->SetValue(fill);
    SetStreamScale(fill * 1.5f);
}

// Returns what really left the pump, which can be less than asked. With 10.5 held and 10 asked, it
// returns 10 and the remaining 0.5 is dropped, leaving the pump at zero.
double OilPumpTrigger::TakeOil(double amount) {
    if (countOil < 0.0) countOil = maxCountOil;
    if (!(amount > 0.0) || countOil <= 0.0) return 0.0;
    const double taken = std::min(amount, countOil);
    countOil -= taken;
    // Less than a unit left is a remainder the pump cannot hand out: it is dry.
    if (countOil < 1.0) {
        countOil = 0.0;
        // Listeners hear of the empty pump once, however often it is asked for more.
        if (!emptyRaised_) {
            emptyRaised_ = true;
            OnOilIsNull.Invoke(this);
            GameplaySounds::OnOilPoolEmpty();
        }
    }
    return taken;
}

void OilPumpTrigger::BuyPump() {
    if (isBought) return;  // a second press, or a video answer for a pump bought meanwhile
    EventManager::OnExitPumpTrigger.Invoke();
    isBought = true;
    GameplaySounds::OnInstallationPump();
    engine::Ref<OilPumpTrigger> self(this);
    engine::Tweens::DelayedCall(
        kBuildSeconds,
        [self] {
            if (OilPumpTrigger* p = self.Get()) p->isPumping = true;
        },
        true, this);
    RestoreMaterials();
    if (engine::GameObject* p = parent.Get()) p->SetActive(true);
    PlayBuildUp();
    OnChangeCounOil.Invoke(countOil);
    OnBuyPump.Invoke();
}

// Works on a copy of the list, since the steps use theirs up and listPartPump must stay whole. At
// half a second each, four parts take two seconds.
void OilPumpTrigger::PlayBuildUp() {
    FillPartsList();
    std::vector<engine::Ref<engine::GameObject>> parts = listPartPump;
    for (auto& part : parts)
        if (part) part->SetActive(false);
    // One part after the other pops up from nothing, each when the one before has finished.
    struct Step {
        // Each call raises the first part that still exists and hands the rest by value to its
        // completion, which calls Run again; an empty list ends the chain.
        static void Run(std::vector<engine::Ref<engine::GameObject>> rest) {
            while (!rest.empty() && !rest.front()) rest.erase(rest.begin());
            if (rest.empty()) return;
            engine::GameObject& part = *rest.front();
            rest.erase(rest.begin());
            part.SetActive(true);
            part.transform().SetLocalScale(glm::vec3(0.0f));
            engine::Tweens::Scale(part.transform(), 1.0f, 0.5f).OnComplete([rest] { Run(rest); });
        }
    };
    Step::Run(parts);
}

void OilPumpTrigger::SetValueFromSaveData(float percent, bool bought) {
    isBought = isPumping = bought;
    if (!bought) {
        ShowGhost();
        return;
    }
    const float fraction = std::isfinite(percent) ? std::clamp(percent, 0.0f, 1.0f) : 1.0f;
    if (fraction != percent)
        engine::Log::Warning("OilPumpTrigger {}: stored fill {} read as {}", gameObject().name(), percent, fraction);
    FindBox();
    ComputeCapacity();
    countOil = maxCountOil * fraction;
    if (BoxMeshCreator* b = box.Get()) b->SetValue(fraction);
    if (defaultMaterial.empty())
        for (auto& r : model)
            if (r) defaultMaterial.push_back(r->material);
    RestoreMaterials();
    if (engine::GameObject* p = parent.Get()) p->SetActive(true);
    FillPartsList();
    for (auto& part : listPartPump)
        if (part) {
            part->SetActive(true);
            part->transform().SetLocalScale(glm::vec3(1.0f));
        }
    SetStreamScale(fraction * 1.5f);
    OnChangeCounOil.Invoke(countOil);
    if (fraction == 0.0f) {
        if (!emptyRaised_) {
            emptyRaised_ = true;
            OnOilIsNull.Invoke(this);
        }
    }
}

}  // namespace game
