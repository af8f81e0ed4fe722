#include "engine/ui/DebugGui.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace engine {
namespace {

int ResizeCallback(ImGuiInputTextCallbackData* data) {
    if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
        auto* s = static_cast<std::string*>(data->UserData);
        // BufTextLen is the length ImGui needs without the terminator, which std::string adds
        // itself. Resizing may move the storage, so Buf must be pointed at it again or ImGui would
        // go on writing to the old block.
        s->resize(static_cast<size_t>(data->BufTextLen));
        data->Buf = s->data();
    }
    return 0;
}

}  // namespace

bool DebugGui::Available() {
    const ImGuiContext* ctx = ImGui::GetCurrentContext();
    // A context alone is not enough: WithinFrameScope is set only between NewFrame and EndFrame,
    // where widgets may be submitted.
    return ctx && ctx->WithinFrameScope;
}

void DebugGui::SetNextWindowPosition(glm::vec2 topLeft) {
    // FirstUseEver applies the position only while ImGui has no stored one for the window, so a
    // window the user has dragged stays where it was put.
    if (Available()) ImGui::SetNextWindowPos({topLeft.x, topLeft.y}, ImGuiCond_FirstUseEver);
}

void DebugGui::SetNextWindowSize(glm::vec2 size) {
    if (Available()) ImGui::SetNextWindowSize({size.x, size.y}, ImGuiCond_FirstUseEver);
}

bool DebugGui::BeginWindow(const std::string& title, bool* open) {
    // ImGui requires an End for every Begin, even when Begin returns false for a collapsed window.
    return Available() && ImGui::Begin(title.c_str(), open);
}

void DebugGui::EndWindow() {
    if (Available()) ImGui::End();
}

void DebugGui::Label(std::string_view text) {
    // The end pointer is passed because a string_view need not be null-terminated; no format
    // characters are interpreted either.
    if (Available()) ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

void DebugGui::ColoredLabel(const Color& color, std::string_view text) {
    if (!Available()) return;
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(color.r, color.g, color.b, color.a));
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    // The style stack must be balanced, or the colour would leak into later widgets.
    ImGui::PopStyleColor();
}

bool DebugGui::Button(const std::string& label) { return Available() && ImGui::Button(label.c_str()); }

bool DebugGui::Button(const std::string& label, glm::vec2 size) {
    return Available() && ImGui::Button(label.c_str(), ImVec2(size.x, size.y));
}

bool DebugGui::Checkbox(const std::string& label, bool& value) {
    return Available() && ImGui::Checkbox(label.c_str(), &value);
}

bool DebugGui::SliderFloat(const std::string& label, float& value, float min, float max) {
    return Available() && ImGui::SliderFloat(label.c_str(), &value, min, max);
}

bool DebugGui::SliderInt(const std::string& label, int& value, int min, int max) {
    return Available() && ImGui::SliderInt(label.c_str(), &value, min, max);
}

bool DebugGui::InputText(const std::string& label, std::string& value) {
    if (!Available()) return false;
    // ImGui edits in place and grows the buffer through the resize callback.
    return ImGui::InputText(label.c_str(), value.data(), value.capacity() + 1, ImGuiInputTextFlags_CallbackResize,
                            ResizeCallback, &value);
}

bool DebugGui::CollapsingHeader(const std::string& label) {
    return Available() && ImGui::CollapsingHeader(label.c_str());
}

void DebugGui::SameLine() {
    if (Available()) ImGui::SameLine();
}

void DebugGui::Separator() {
    if (Available()) ImGui::Separator();
}

}  // namespace engine
