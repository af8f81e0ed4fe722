#include "game/economy/IdleIncomeTankOil.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/flow/EventManager.h"
#include "game/flow/GameController.h"
#include "game/flow/GameSettings.h"
#include "game/flow/Helper.h"

namespace game {

double IdleIncomeTankOil::Capacity(int level) {
    const float capacity =
        static_cast<float>(GameSettings::Data().MaxSizeTank()) * std::pow(1.2f, static_cast<float>(level));
    // A level beyond any reachable one must not give an endless tank.
    if (!std::isfinite(capacity)) return static_cast<double>(std::numeric_limits<float>::max());
    return static_cast<double>(capacity);
}

void IdleIncomeTankOil::Awake() {
    maxSizeTank = Capacity(GameController::LevelIdleIncoming);
    lastValue = setValue;
}

void IdleIncomeTankOil::IncomeValue(double value, bool isFirstEnabled) {
    maxSizeTank = Capacity(GameController::LevelIdleIncoming);
    if (std::isnan(value)) {
        engine::Log::Warning("IdleIncomeTankOil: a NaN amount for the tank is taken as 0");
        value = 0.0;
    }
    double current = std::isnan(oilIncomeValue) ? 0.0 : oilIncomeValue;
    // The clamp is done in single precision, as the tank has always been tuned.
    const float sum = static_cast<float>(current + value);
    oilIncomeValue = static_cast<double>(std::clamp(sum, 0.0f, static_cast<float>(maxSizeTank)));
    setValue = maxSizeTank > 0.0 ? static_cast<float>(oilIncomeValue / maxSizeTank) : 0.0f;

    if (isFirstEnabled && setValue >= GameSettings::Data().BarrierShowWindow() &&
        !EventManager::ShowDialogMessage.Empty()) {
        const std::string text = " " + Helper::ToShortView(oilIncomeValue) + "/" +
                                 Helper::ToShortView(std::floor(maxSizeTank)) + "<sprite index=0>";
        EventManager::ShowDialogMessage.Invoke(text);
    }
}

void IdleIncomeTankOil::Update() {
    if (lastValue != setValue) {
        const float step = GameSettings::Data().OilSpeedAnimation() * engine::Time::deltaTime();
        lastValue = lastValue < setValue ? std::min(setValue, lastValue + step) : std::max(setValue, lastValue - step);
    }
    DrawSurface(static_cast<float>(engine::Time::time()));
}

void IdleIncomeTankOil::DrawSurface(float time) {
    const bool visible = lastValue > 0.0f;
    const float height = std::clamp(lastValue, 0.0f, 1.0f) * tankHeight;
    // A gentle rise and fall of the surface, plus a quicker shimmer.
    const float wave = visible ? waveHeight * 0.1f * std::sin(time * speed * 2.0f / waveLength) +
                                     randomHeight * std::sin(time * randomSpeed + noiseOffset)
                               : 0.0f;
    if (engine::MeshRenderer* b = body.Get()) {
        // The authored width and depth stay; only the height and its centre follow the fill.
        b->SetEnabled(visible);
        b->localOffset[1][1] = std::max(height, 0.001f);
        b->localOffset[3] = glm::vec4(0.0f, height * 0.5f, 0.0f, 1.0f);
    }
    if (engine::MeshRenderer* s = surface.Get()) {
        s->SetEnabled(visible);
        s->localOffset[1][1] = 0.04f;
        s->localOffset[3] = glm::vec4(0.0f, height + baseHeightValue + wave, 0.0f, 1.0f);
    }
}

void IdleIncomeTankOil::OnDisable() {
    // Back to the rest shape: no wave left over when the tank shows again.
    if (engine::MeshRenderer* s = surface.Get())
        s->localOffset[3] =
            glm::vec4(0.0f, std::clamp(lastValue, 0.0f, 1.0f) * tankHeight + baseHeightValue, 0.0f, 1.0f);
}

}  // namespace game
