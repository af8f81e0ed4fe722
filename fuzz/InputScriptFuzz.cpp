// Fuzz target: an --input-script file. Parsing never crashes, and a script that parses replays
// frame by frame into the input and the joystick, its values always within their ranges.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/VirtualJoystick.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto script = engine::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!script) return 0;
    engine::Input input;
    input.SetScreenSize(1280, 720);
    engine::VirtualJoystick joystick;
    engine::ScriptedInput replay(std::move(*script));
    const double end = replay.Finished() ? 0.0 : 2.0;
    for (double t = 0.0; t <= end; t += 1.0 / 120.0) {
        input.BeginFrame();
        replay.Apply(t, input, joystick);
        joystick.Update(input);
        const float h = joystick.Horizontal(), v = joystick.Vertical();
        if (!std::isfinite(h) || !std::isfinite(v) || std::fabs(h) > 1.0f || std::fabs(v) > 1.0f) std::abort();
    }
    return 0;
}
