// ChestMoney: the money inside a money chest: a share of the value of the floor it was found on,
// paid in equal portions, one per bill model. The portions not yet delivered are paid at once if
// the app pauses or quits first.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/mining/ChestItem.h"

#include <vector>

namespace game {

class ChestMoney : public ChestItem {
public:
    bool isRigidbodyMoney = false;                       // thrown as physical bills rather than flown as its own models
    std::vector<engine::Ref<engine::GameObject>> money;  // the bill models inside the item
    float percentFromFloorCost = 0.1f;                   // a plain factor on the floor's full value

    // The full value of the floor whose ground block is nearest, times percentFromFloorCost.
    double CostInChest() const;

    void StartMoveObject(bool moveImmediately = false) override;
    void OnEndMoveUp() override;

    double Owed() const { return owed_; }

protected:
    void PayRemainder() override;
    float RiseSeconds(bool) const override { return isRigidbodyMoney ? 0.0f : kRiseSeconds; }

private:
    engine::Routine ThrowBills();
    engine::Routine FlyBills();
    // Takes up to `portion` off what the item still owes (marking it paid at the end); the amount taken.
    double Take(double portion);
    void Deliver(double portion);
    double owed_ = 0.0;
    bool priced_ = false;
};

}  // namespace game
