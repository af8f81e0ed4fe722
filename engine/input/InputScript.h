// InputScript: a parsed `--input-script` file, replayed by ScriptedInput. Built once at start-up by the
// app, which prints the parse error and exits non-zero on a bad file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct InputScriptEvent {
    enum class Type { Joystick, Tap };
    double time = 0.0;
    Type type = Type::Joystick;
    float x = 0.0f;  // joystick horizontal, or tap x (0..1)
    float y = 0.0f;  // joystick vertical, or tap y from the bottom (0..1)
    int line = 0;
};

// One event a line: `<seconds> <horizontal> <vertical>` holds the joystick at that value (each -1..1)
// until the next joystick line; `<seconds> tap <x> <y>` taps the screen at x, y in 0..1 of its width
// and height, y measured from the BOTTOM edge like every pointer position. `#` starts a comment (whole
// line or trailing); blank lines are allowed; times are game seconds and must not decrease.
class InputScript {
public:
    // On a malformed line returns nothing and sets `error` to "input script line N: <what>".
    static std::optional<InputScript> Parse(std::string_view text, std::string* error);
    // Reads and parses a file; an unreadable file gives "input script: cannot read '<path>'".
    static std::optional<InputScript> Load(const std::string& path, std::string* error);

    const std::vector<InputScriptEvent>& Events() const { return events_; }
    // Time of the last event (0 when empty).
    double Duration() const { return events_.empty() ? 0.0 : events_.back().time; }

private:
    std::vector<InputScriptEvent> events_;
};

}  // namespace engine
