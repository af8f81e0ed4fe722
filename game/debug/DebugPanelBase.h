// DebugPanelBase: one text panel of the hidden information overlay: a title, rows of key and value
// read once when the panel is made, and its drawing in the overlay's GUI pass.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game {

class DebugPanelBase {
public:
    using Rows = std::vector<std::pair<std::string, std::string>>;  // in insertion order

    virtual ~DebugPanelBase() = default;
    virtual std::string title() const = 0;
    virtual const Rows& Parameter() const = 0;
    virtual void Gui();

    static void GuiLabel(const std::string& text);
    static void GuiButton(const std::string& text, const std::function<void()>& action);
    // A key shown on screen: only its last four characters, the rest as asterisks; a key of four
    // characters or fewer is masked whole, so a short key is never shown in full.
    static std::string Masked(const std::string& key);
};

}  // namespace game
