// TrolleysItem: the gems a trolley carries: fixed counts per gem kind, paid when the first gem
// model reaches the miner. Rises for a second whatever the opener asks.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/mining/ChestItem.h"

#include <cstdint>
#include <vector>

namespace game {

class TrolleysItem : public ChestItem {
public:
    std::vector<engine::Ref<engine::GameObject>> gems;  // the gem models inside
    std::vector<int32_t> countGemOnIndex;               // gems to pay, indexed by gem kind
    bool isAddedGem = false;

    void OnEndMoveUp() override;

protected:
    void PayRemainder() override;
    float RiseSeconds(bool) const override { return kRiseSeconds; }

private:
    engine::Routine FlyGems();
    engine::Routine AddGems();
    void AddKind(size_t kind);
    size_t nextKind_ = 0;
};

}  // namespace game
