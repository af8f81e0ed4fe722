#include "game/economy/BoosterController.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/economy/BoosterSettings.h"
#include "game/mining/FindsTally.h"

#include <algorithm>

namespace game {

void BoosterController::AddNewBooster(BoosterType type) {
    BoosterController* self = Instance();
    BoosterSettings* settings = BoosterSettings::Instance();
    if (!self || !settings) {
        engine::Log::Warning("BoosterController: no booster controller or settings in the scene; booster not started");
        return;
    }
    ++FindsTally::boostersUsed;
    const auto running = std::count_if(self->boosters.begin(), self->boosters.end(),
                                       [type](const Booster* b) { return b->Type == type; });
    // A second use extends the first: with 12 seconds left and a DefaultTime of 30, the timer
    // becomes 42. The effects are not started again.
    if (running == 1) {
        for (Booster* b : self->boosters)
            if (b->Type == type) b->timer += b->DefaultTime;
        return;
    }
    Booster& booster = settings->GetBooster(type);
    engine::Ref<BoosterController> owner(self);
    Booster* record = &booster;
    // The record belongs to the settings, so its callback holds the controller through a Ref and
    // does nothing once that is gone. Each start replaces the callback of the previous use.
    booster.OnDestroyBonus = [owner, record] {
        if (BoosterController* c = owner.Get()) c->removeItems.push_back(record);
    };
    booster.Initialize(type == BoosterType::Power ? self->power : self->speed);
    self->boosters.push_back(&booster);
}

bool BoosterController::IsRunning(BoosterType type) {
    BoosterController* self = Instance();
    if (!self) return false;
    return std::any_of(self->boosters.begin(), self->boosters.end(),
                       [type](const Booster* b) { return b->Type == type; });
}

void BoosterController::Update() {
    const float step = engine::Time::deltaTime();
    const std::vector<Booster*> running = boosters;
    for (Booster* b : running) b->Update(step);
    for (Booster* ended : removeItems)
        boosters.erase(std::remove(boosters.begin(), boosters.end(), ended), boosters.end());
    removeItems.clear();
}

void BoosterController::OnDestroy() {
    // The records belong to the settings, which may already be gone: only forget them.
    boosters.clear();
    removeItems.clear();
}

}  // namespace game
