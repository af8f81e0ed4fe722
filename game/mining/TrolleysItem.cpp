#include "game/mining/TrolleysItem.h"

#include "engine/core/Log.h"
#include "game/flow/InventoryController.h"
#include "game/mining/FindsTally.h"
#include "game/presentation/GameplaySounds.h"

namespace game {

void TrolleysItem::OnEndMoveUp() {
    GameplaySounds::OnChestItemFalling();
    StartCoroutine(FlyGems());
}

engine::Routine TrolleysItem::FlyGems() {
    const size_t n = gems.size();
    engine::Ref<TrolleysItem> self(this);
    auto arrived = [self] {
        TrolleysItem* t = self.Get();
        if (!t || t->isAddedGem) return;
        t->isAddedGem = true;
        GameplaySounds::OnChestItemTakeUp();
        t->StartCoroutine(t->AddGems());
    };
    if (n == 0) arrived();
    const float step = n ? 0.25f / static_cast<float>(n) : 0.0f;
    for (size_t i = 0; i < n; ++i) {
        if (engine::GameObject* gem = gems[i].Get()) FlyToPlayer(gem->transform(), arrived);
        else arrived();
        if (i + 1 < n) co_await engine::WaitSeconds{step};
    }
    co_await engine::WaitSeconds{0.4f};
    // Kinds still being counted in are paid together before the item goes.
    PayNow();
    engine::Runtime::Destroy(gameObject());
}

engine::Routine TrolleysItem::AddGems() {
    const size_t kinds = countGemOnIndex.size();
    const float pause = kinds ? 0.25f / static_cast<float>(kinds) : 0.0f;
    while (!IsPaid() && nextKind_ < kinds) {
        AddKind(nextKind_++);
        if (nextKind_ < kinds) co_await engine::WaitSeconds{pause};
    }
    if (nextKind_ >= kinds) MarkPaid();
}

void TrolleysItem::AddKind(size_t kind) {
    const int32_t count = countGemOnIndex[kind];
    std::vector<int32_t>& held = InventoryController::Gems.Edit();
    if (kind >= held.size()) {
        engine::Log::Warning("{}: gem kind {} outside the gem table ({} kinds); {} gems skipped", gameObject().name(),
                             kind, held.size(), count);
        return;
    }
    held[kind] += count;
    FindsTally::gemsFromFinds += count;
    InventoryController::Gems.InvokeUpdate();
}

void TrolleysItem::PayRemainder() {
    while (nextKind_ < countGemOnIndex.size()) AddKind(nextKind_++);
}

}  // namespace game
