// IdleIncomeTankOil: the oil inside the idle-income station's tank (on the tank's oil-surface mesh;
// the tank's root object is its grandparent). Holds the tank's content, clamped to the capacity of
// the station's income level, and draws a rippling surface that eases toward the fill.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene_render/MeshRenderer.h"

namespace game {

class IdleIncomeTankOil : public engine::Behaviour {
public:
    double oilIncomeValue = 0.0;  // the content
    double maxSizeTank = 0.0;     // the current capacity
    float setValue = 0.0f;        // content / capacity
    float lastValue = 0.0f;       // the fill drawn

    // Surface waves.
    float waveHeight = 0.31f;
    float speed = 1.18f;
    float waveLength = 2.0f;
    float noiseStrength = 0.0f;
    float noiseWalk = 1.0f;
    float randomHeight = 0.01f;
    float randomSpeed = 9.0f;
    float noiseOffset = 20.0f;
    float baseHeightValue = 0.0f;

    // The oil body and its surface; both are sized from the drawn fill.
    engine::Ref<engine::MeshRenderer> body;
    engine::Ref<engine::MeshRenderer> surface;
    float tankHeight = 1.6f;

    // Capacity of income level `level`: base times 1.2^level, in single precision.
    static double Capacity(int level);

    // Adds `value` (negative takes) to the content. With isFirstEnabled (the offline gain), a tank
    // filled past the show threshold raises the dialog message.
    void IncomeValue(double value, bool isFirstEnabled = false);

    double GetCountIncome() const { return oilIncomeValue; }
    bool IsNullOil() const { return oilIncomeValue == 0.0; }
    bool IsFitOil() const { return oilIncomeValue < maxSizeTank; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void DrawSurface(float time);
};

}  // namespace game
