/*
 * Gathers frame rates in Count over spans of updateInterval, then refreshes every figure at once.
 * The label shows fps, the rate of the span's last frame alone; the span's mean, the running
 * average and the median estimate are reached through the getters.
 */
#include "game/debug/FPSDisplay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/DebugGui.h"

namespace game {

void FPSDisplay::Update() {
    Count(engine::Time::timeScale(), engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
}

void FPSDisplay::Count(float timeScale, float deltaTime, float unscaledDeltaTime) {
    // The span runs down in scaled time, so slow motion lengthens it and a pause holds the
    // figures.
    timeleft -= deltaTime;
    // A frame of no time (a paused or first frame) adds nothing rather than an infinite rate.
    if (deltaTime > 0.0f) accum += timeScale / deltaTime;
    ++frames;
    if (timeleft > 0.0f) return;
    currentFPS = frames > 0 ? accum / static_cast<float>(frames) : 0.0f;
    average += (std::fabs(currentFPS) - average) * 0.1f;
    const float diff = currentFPS - median;
    // Caps the median's move, and never overshoots: a first span at 60 gives average 6, so the
    // step is min(60, 0.3) = 0.3.
    const float step = std::min(std::fabs(diff), average * medianLearnrate);
    median += (diff > 0.0f ? 1.0f : diff < 0.0f ? -1.0f : 0.0f) * step;
    fps = unscaledDeltaTime > 0.0f ? static_cast<int>(1.0f / unscaledDeltaTime) : 0;
    timeleft = updateInterval;
    accum = 0.0f;
    frames = 0;
}

void FPSDisplay::OnGUI() {
    if (!engine::DebugGui::Available()) return;
    const float width = static_cast<float>(engine::Input::GetScreenSize().x);
    engine::DebugGui::SetNextWindowPosition({width * 0.5f - 100.0f, 100.0f});
    engine::DebugGui::SetNextWindowSize({200.0f, 50.0f});
    if (engine::DebugGui::BeginWindow("##fps")) engine::DebugGui::Label(fmt::format("FPS:{0}", fps));
    engine::DebugGui::EndWindow();
}

}  // namespace game
