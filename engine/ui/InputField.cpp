#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::string InputField::Filter(std::string_view utf8, size_t existingCount) const {
    std::u32string cps;
    if (!TextLayout::DecodeUtf8(utf8, cps))
        Log::Warning("InputField '{}': dropped malformed UTF-8 input", gameObject().name());
    std::string out;
    size_t count = existingCount;
    for (char32_t c : cps) {
        if (c == TextLayout::kReplacement || c < 0x20 || c == 0x7F) continue;  // control characters, newlines
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        bool ok = true;
        switch (contentType) {
            case InputContentType::Standard: break;
            case InputContentType::IntegerNumber: ok = (c >= U'0' && c <= U'9') || (c == U'-' && count == 0); break;
            case InputContentType::Alphanumeric:
                ok = (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
                break;
        }
        if (!ok) continue;
        TextLayout::AppendUtf8(out, c);
        ++count;
    }
    return out;
}

void InputField::SetText(std::string_view value) {
    std::string filtered = Filter(value, 0);
    // The comparison uses the filtered text, so input that differs only in rejected characters
    // notifies nobody.
    if (filtered == text_) return;
    text_ = std::move(filtered);
    UpdateVisuals();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string_view value) {
    text_ = Filter(value, 0);
    UpdateVisuals();
}

void InputField::ActivateInputField() { Runtime::Current().Module<UiSystem>().FocusInputField(this); }

void InputField::DeactivateInputField() {
    // Without this check, disabling an unfocused field would take the focus away from whichever
    // field holds it.
    if (!focused_) return;
    Runtime::Current().Module<UiSystem>().FocusInputField(nullptr);
}

bool InputField::AppendText(std::string_view utf8) {
    if (!focused_) return false;
    // The limit is in characters while size() counts bytes, hence CodepointCount.
    const std::string add = Filter(utf8, TextLayout::CodepointCount(text_));
    if (add.empty()) return false;
    text_ += add;
    UpdateVisuals();
    onValueChanged.Invoke(text_);
    return true;
}

void InputField::ProcessKey(UiKey key) {
    if (!focused_) return;
    switch (key) {
        case UiKey::Backspace: {
            if (text_.empty()) return;
            // Step back over UTF-8 continuation bytes to drop one whole character.
            size_t cut = text_.size() - 1;
            while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
            text_.erase(cut);
            UpdateVisuals();
            onValueChanged.Invoke(text_);
            return;
        }
        case UiKey::Enter: DeactivateInputField(); return;
        case UiKey::Escape:
            if (text_ != textBeforeEdit_) {
                text_ = textBeforeEdit_;
                onValueChanged.Invoke(text_);
            }
            DeactivateInputField();
            return;
        default: return;  // the caret always sits at the end
    }
}

void InputField::OnPointerClick(const UiPointerEvent& /*event*/) {
    if (!focused_) ActivateInputField();
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::BeginEdit() {
    focused_ = true;
    // This snapshot is what Escape returns to.
    textBeforeEdit_ = text_;
    UpdateVisuals();
}

void InputField::EndEdit() {
    if (!focused_) return;
    // Focus is cleared before the redraw and the listeners run, so the caret disappears and a
    // listener that deactivates the field again returns early.
    focused_ = false;
    UpdateVisuals();
    onEndEdit.Invoke(text_);
}

void InputField::UpdateVisuals() {
    // A caret at the end while focused, blinking on real time.
    const bool caret = focused_ && std::fmod(Time::unscaledTime(), 1.0) < 0.5;
    if (Text* t = textComponent.Get()) t->text = caret ? text_ + "|" : text_;
    if (Text* p = placeholder.Get()) {
        const bool show = text_.empty() && !focused_;
        // SetEnabled is called only on a real change, because this method can run repeatedly with
        // the same state.
        if (p->enabled() != show) p->SetEnabled(show);
    }
}

}  // namespace engine
