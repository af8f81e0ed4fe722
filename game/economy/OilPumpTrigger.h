// OilPumpTrigger: an oil pump over one hole of a floor, on the pump's trigger volume. A ghost until
// bought; once bought it ticks oil into the miner's balloon while he stands there with room in it,
// until it runs dry. The layout pass numbers its floor; the level watches its empty event.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderFrame.h"
#include "engine/tween/Tween.h"
#include "game/flow/Action.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class BoxMeshCreator;

class OilPumpTrigger : public engine::Behaviour {
public:
    // Seconds of ticking in which a full pump would empty (sets the tick portion).
    static constexpr float maxTakeTime = 5.0f;

    engine::Material shadow;                 // the ghost's paint and see-through while not bought
    engine::Ref<engine::GameObject> parent;  // holder of the visible parts
    engine::Ref<engine::GameObject> oilStreamEffect;
    int HoleIndex = 0;    // row of the pump-volume table
    int IndexOil = 0;     // oil kind
    int floorNumber = 0;  // floor + 1, set by the layout pass
    engine::Tween particleAnim;
    std::vector<engine::Ref<engine::MeshRenderer>> model;
    bool isBought = false;
    bool isPumping = false;
    bool isPlayer = false;
    engine::Ref<BoxMeshCreator> box;
    double countOil = -1.0;  // -1: not filled yet
    Action<OilPumpTrigger*> OnOilIsNull;
    Action<double> OnChangeCounOil;
    Action<> OnBuyPump;
    float timerOilTake = 0.0f;
    double maxCountOil = 0.0;  // 0: still to be read from the balance tables
    std::vector<engine::Material> defaultMaterial;
    bool isShowCounterBeforeBuy = false;
    std::vector<engine::Ref<engine::GameObject>> listPartPump;

    double MaxCountOil() const { return maxCountOil; }
    void MaxCountOil(double value) { maxCountOil = value; }
    bool IsBought() const { return isBought; }
    // Fill fraction: countOil / maxCountOil, 1 while not filled yet, 0 for a pump without capacity.
    double GetNewValue() const;

    // Paid for by the panel (money, credit or a video). A second call does nothing.
    void BuyPump();
    // Level restore and secret floors: the fill fraction and whether it was bought.
    void SetValueFromSaveData(float percent, bool bought);
    // Takes up to `amount` oil out of the pump (never more than it holds); a pump left with less
    // than a unit runs dry and raises OnOilIsNull once. Returns what was taken.
    double TakeOil(double amount);

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Seconds after a purchase before the pump starts ticking.
    static constexpr float kBuildSeconds = 1.5f;

private:
    void ComputeCapacity();
    void FindBox();
    void FillPartsList();
    // The parts shown, each in its own paint washed toward the ghost's.
    void ShowGhost();
    void RestoreMaterials();
    void ScaleStream(float value, float duration, bool keepUntilDone);
    void SetStreamScale(float value);
    void PlayBuildUp();
    void Tick();

    bool emptyRaised_ = false;
};

}  // namespace game
