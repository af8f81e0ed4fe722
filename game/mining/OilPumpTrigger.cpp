/*
 * Tracks how much oil one pump still holds: the first TakeOil fills it to capacity unless a save
 * has restored it, and the emptied flag keeps OnOilIsNull to a single call.
 */
#include "game/mining/OilPumpTrigger.h"

#include "game/flow/GameSettings.h"

namespace game {

void OilPumpTrigger::Awake() {
    if (MaxCountOil <= 0.0) RefreshMaxCountOil();
}

void OilPumpTrigger::RefreshMaxCountOil() {
    MaxCountOil = GameSettings::GetOilQuantityByFloorAndHoleIndex(floorNumber, HoleIndex);
}

double OilPumpTrigger::GetNewValue() const {
    if (!filled) return 1.0;
    return MaxCountOil > 0.0 ? currentOil / MaxCountOil : 0.0;
}

void OilPumpTrigger::SetValueFromSaveData(float value, bool open) {
    isBuy = open;
    filled = true;
    // The saved value is a fraction, so MaxCountOil must be set before this runs: 0.25 of 200
    // restores 50.
    currentOil = static_cast<double>(value) * MaxCountOil;
    emptied = currentOil <= 0.0;
}

double OilPumpTrigger::TakeOil(double amount) {
    if (!filled) {
        filled = true;
        currentOil = MaxCountOil;
    }
    const double taken = amount < currentOil ? amount : currentOil;
    currentOil -= taken;
    if (currentOil <= 0.0 && !emptied) {
        emptied = true;
        currentOil = 0.0;
        OnOilIsNull.Invoke(this);
    }
    return taken;
}

}  // namespace game
