// InputField: a one-line text box. A click focuses it; while focused, typed text (FeedText on the
// UiSystem, from SDL text events) is appended and keys edit it; Enter, a press elsewhere or losing
// focus ends the edit and tells onEndEdit. Mirrors its text into its text and placeholder graphics.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiPointer.h"

namespace engine {

class Text;

enum class InputContentType {
    Standard,
    IntegerNumber,  // digits, and a minus sign first
    Alphanumeric,   // ASCII letters and digits (identity numbers end in X)
};

class InputField : public Selectable {
public:
    Ref<Text> textComponent;
    Ref<Text> placeholder;  // shown while the text is empty
    // In characters (code points); 0 means no limit.
    int characterLimit = 0;
    InputContentType contentType = InputContentType::Standard;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Applies the limit and content type; notifies onValueChanged when it changes.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);
    bool isFocused() const { return focused_; }

    void ActivateInputField();
    void DeactivateInputField();

    // While focused. Returns true when the input changed the text.
    bool AppendText(std::string_view utf8);
    void ProcessKey(UiKey key);

    void OnPointerClick(const UiPointerEvent& event) override;
    void OnDisable() override;
    void UpdateVisuals() override;

    // Engine internal: focus is owned by the UiSystem, which calls these.
    void BeginEdit();
    void EndEdit();

private:
    std::string Filter(std::string_view utf8, size_t existingCount) const;
    std::string text_;
    std::string textBeforeEdit_;
    bool focused_ = false;
};

}  // namespace engine
