// Time: frame and physics-step clocks of the running Runtime (static accessors).
// Scaled time follows timeScale; unscaled (real) time does not. The fixed step is 0.02 s.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0.0;          // scaled seconds since start
    double unscaledTime = 0.0;  // real seconds since start (frame-stepped)
    double fixedTime = 0.0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    // Inside FixedUpdate this is the fixed step, as game code expects.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup() { return unscaledTime(); }
    static double fixedTime();
    static int64_t frameCount();
};

// Application-level settings and notifications the game reads.
enum class RuntimePlatform { Desktop, Android };

class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static int vSyncCount();
    static void SetVSyncCount(int count);
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform p);
    static bool isFocused();
    // Asks the app loop to stop at the end of this frame through the quit path.
    static void Quit();
    static bool quitRequested();
};

}  // namespace engine
