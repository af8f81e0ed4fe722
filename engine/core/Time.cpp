/*
 * Static accessors that read and write the clocks and application settings of whichever Runtime is
 * current, keeping no state of their own. The frame loop's inFixedStep flag decides which clock
 * the scaled readings come from.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {

float Time::deltaTime() {
    const TimeState& t = Runtime::Current().time();
    // With a 0.016 s frame and the default step, this gives 0.02 inside a fixed step and 0.016
    // outside it.
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Runtime::Current().time().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Runtime::Current().time().fixedDeltaTime; }
float Time::timeScale() { return Runtime::Current().time().timeScale; }
// A negative scale is stored as 0, so scaled time can stop but not run backwards.
void Time::SetTimeScale(float scale) { Runtime::Current().time().timeScale = scale < 0 ? 0 : scale; }
double Time::time() {
    const TimeState& t = Runtime::Current().time();
    // Switches together with deltaTime, so both describe the same clock within a step.
    return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::unscaledTime() { return Runtime::Current().time().unscaledTime; }
double Time::fixedTime() { return Runtime::Current().time().fixedTime; }
int64_t Time::frameCount() { return Runtime::Current().time().frameCount; }

int Application::targetFrameRate() { return Runtime::Current().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { Runtime::Current().targetFrameRate = fps; }
int Application::vSyncCount() { return Runtime::Current().vSyncCount; }
void Application::SetVSyncCount(int count) { Runtime::Current().vSyncCount = count; }
RuntimePlatform Application::platform() { return Runtime::Current().platform; }
void Application::SetPlatform(RuntimePlatform p) { Runtime::Current().platform = p; }
bool Application::isFocused() { return Runtime::Current().focused; }
// Only raises a flag; the caller carries on running after this returns.
void Application::Quit() { Runtime::Current().quitRequested = true; }
bool Application::quitRequested() { return Runtime::Current().quitRequested; }

}  // namespace engine
