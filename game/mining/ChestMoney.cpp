#include "game/mining/ChestMoney.h"

#include "engine/core/Log.h"
#include "game/flow/InventoryController.h"
#include "game/mining/LevelController.h"
#include "game/mining/MoneySpawner.h"
#include "game/presentation/GameplaySounds.h"

#include <limits>

namespace game {

// Scans the ground blocks of all floors for the nearest centre. With no level or no live block the
// price is zero. A floor worth 500 at the default factor of 0.1 gives 50.
double ChestMoney::CostInChest() const {
    LevelController* level = LevelController::Instance();
    if (!level) return 0.0;
    const glm::vec3 at = transform().position();
    int floor = -1;
    float best = std::numeric_limits<float>::infinity();
    for (auto& part : level->PartOfFloor)
        for (auto& b : part.Ground) {
            const RandomizeGemsSpawn* block = b.Get();
            if (!block) continue;
            const float d = glm::distance(at, block->CenterPosition());
            if (d < best) {  // the first of equally near blocks wins
                best = d;
                floor = block->floorNumber;
            }
        }
    if (floor < 0) return 0.0;
    return level->GetCostOnlyOpenFloor(floor) * static_cast<double>(percentFromFloorCost);
}

void ChestMoney::StartMoveObject(bool moveImmediately) {
    MarkReleased();
    // Priced once only: a second call must not refill a sum that has been partly paid.
    if (!priced_) {
        owed_ = CostInChest();
        priced_ = true;
    }
    if (isRigidbodyMoney) {
        StartCoroutine(ThrowBills());
        return;
    }
    ChestItem::StartMoveObject(moveImmediately);
}

void ChestMoney::OnEndMoveUp() { StartCoroutine(FlyBills()); }

double ChestMoney::Take(double portion) {
    if (IsPaid()) return 0.0;
    const double pay = std::min(portion, owed_);
    owed_ -= pay;
    if (owed_ <= 1e-9) {
        owed_ = 0.0;
        MarkPaid();
    }
    return pay;
}

void ChestMoney::Deliver(double portion) {
    const double pay = Take(portion);
    if (pay <= 0.0) return;
    InventoryController::Money.Value(InventoryController::Money.Value() + pay);
    GameplaySounds::OnMoneyTakeUp();
}

engine::Routine ChestMoney::ThrowBills() {
    // Each portion is the money spawner's to throw as a physical bill from where its model lay;
    // with flying bills switched off it goes to the purse at once with a pop-up.
    const size_t n = std::max<size_t>(money.size(), 1);
    const double portion = owed_ / static_cast<double>(n);
    const float step = 0.5f / static_cast<float>(n);
    for (size_t i = 0; i < n; ++i) {
        glm::vec3 at = transform().position();
        if (i < money.size())
            if (engine::GameObject* bill = money[i].Get()) {
                at = bill->transform().position();
                bill->SetActive(false);
            }
        const double pay = Take(portion);
        if (pay > 0.0) MoneySpawner::Pay(at, pay, 0.0);
        co_await engine::WaitSeconds{step};
    }
    engine::Runtime::Destroy(gameObject());
}

engine::Routine ChestMoney::FlyBills() {
    const size_t n = money.size();
    if (n == 0) {
        engine::Log::Warning("{}: a money chest item without bill models pays at once", gameObject().name());
        PayNow();
        engine::Runtime::Destroy(gameObject());
        co_return;
    }
    const double portion = owed_ / static_cast<double>(n);
    const float step = 0.25f / static_cast<float>(n);
    engine::Ref<ChestMoney> self(this);
    for (size_t i = 0; i < n; ++i) {
        if (engine::GameObject* bill = money[i].Get()) {
            FlyToPlayer(bill->transform(), [self, portion] {
                if (ChestMoney* m = self.Get()) m->Deliver(portion);
            });
        } else {
            // A missing bill has no flight to wait for, so its portion is paid at once.
            Deliver(portion);
        }
        if (i + 1 < n) co_await engine::WaitSeconds{step};
    }
    // The last bill has only just taken off; this wait is longer than the 0.35 seconds of a
    // flight.
    co_await engine::WaitSeconds{0.4f};
    PayNow();  // every flight has ended by now; rounding leaves nothing behind
    engine::Runtime::Destroy(gameObject());
}

void ChestMoney::PayRemainder() {
    if (owed_ > 0.0) InventoryController::Money.Value(InventoryController::Money.Value() + owed_);
    owed_ = 0.0;
}

}  // namespace game
