// OilPumpTrigger (placeholder until the economy's pumps land): an oil pump's authored fields and
// the fill state the level reads (remaining fraction, the empty event, the bought flag). Lives on
// each pump object below its floor's parent; the layout pass sets its floorNumber.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/flow/Action.h"

namespace game {

class OilPumpTrigger : public engine::Behaviour {
public:
    int IndexOil = 0;      // oil kind
    int HoleIndex = 0;     // row of the pump-volume table
    int floorNumber = 0;   // floor + 1, set by the layout pass
    double MaxCountOil = 0.0;
    bool isBuy = false;
    Action<OilPumpTrigger*> OnOilIsNull;

    // Remaining / full, or 1 while the pump has not been filled yet.
    double GetNewValue() const;
    void SetValueFromSaveData(float value, bool open);
    // Takes up to `amount` oil; raises OnOilIsNull once when the pump runs dry. Returns what was taken.
    double TakeOil(double amount);
    double CurrentOil() const { return currentOil; }
    bool IsFilled() const { return filled; }

    // Volume from the balance tables for this floor and hole.
    void RefreshMaxCountOil();
    void Awake() override;

private:
    double currentOil = 0.0;
    bool filled = false;
    bool emptied = false;
};

}  // namespace game
