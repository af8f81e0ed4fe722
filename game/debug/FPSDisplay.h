// FPSDisplay: the small frame-rate label a scene may carry ("FPS:{0}" at the top centre).
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class FPSDisplay : public engine::Behaviour {
public:
    float updateInterval = 0.5f;
    bool showMedian = false;
    float medianLearnrate = 0.05f;

    float CurrentFPS() const { return currentFPS; }
    float FPSMedian() const { return median; }
    float FPSAverage() const { return average; }
    int Fps() const { return fps; }

    void Update() override;
    void OnGUI() override;
    // One frame of the count, with its scaled-time factor and frame times (testable alone).
    void Count(float timeScale, float deltaTime, float unscaledDeltaTime);

private:
    float accum = 0.0f;
    int frames = 0;
    float timeleft = 0.0f;
    float currentFPS = 0.0f;
    float median = 0.0f;
    float average = 0.0f;
    int fps = 0;
};

}  // namespace game
