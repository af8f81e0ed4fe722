// DebugGui: the immediate-mode calls debug overlays make from OnGUI, over Dear ImGui, so that game code
// never includes ImGui itself. Valid only inside the UiSystem's GUI pass; elsewhere every call does
// nothing and returns false, so headless runs without drawing stay safe.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/ui/Color.h"

namespace engine {

class DebugGui {
public:
    // Inside a GUI pass.
    static bool Available();

    // Window placement for the next BeginWindow, in window pixels from the top-left corner.
    static void SetNextWindowPosition(glm::vec2 topLeft);
    static void SetNextWindowSize(glm::vec2 size);
    // Returns whether the window's contents are visible; call EndWindow either way (when Available).
    static bool BeginWindow(const std::string& title, bool* open = nullptr);
    static void EndWindow();

    static void Label(std::string_view text);
    static void ColoredLabel(const Color& color, std::string_view text);
    static bool Button(const std::string& label);
    // A button of that size in pixels (0 along an axis: fitted to the label).
    static bool Button(const std::string& label, glm::vec2 size);
    static bool Checkbox(const std::string& label, bool& value);
    static bool SliderFloat(const std::string& label, float& value, float min, float max);
    static bool SliderInt(const std::string& label, int& value, int min, int max);
    static bool InputText(const std::string& label, std::string& value);
    static bool CollapsingHeader(const std::string& label);
    static void SameLine();
    static void Separator();
};

}  // namespace engine
