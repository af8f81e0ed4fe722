// SdlWindow: the game's window and GL context through SDL2 and libepoxy; on a phone SDL gives the same
// window over the activity's surface. Owned by the app's main loop; PumpEvents and Swap run once per
// frame on the main thread.
#pragma once

#include "engine/app/Window.h"

namespace platform {

class SdlWindow final : public engine::Window {
public:
    SdlWindow() = default;
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // True when DISPLAY or WAYLAND_DISPLAY is set and SDL video initialises.
    static bool DisplayAvailable();

    bool Open(const engine::WindowOptions& options) override;
    void Close() override;
    bool IsOpen() const override { return window_ != nullptr; }

    int PumpEvents(const EventCallback& onEvent = {}, const RawEventCallback& onRaw = {}) override;
    void WaitEvent(int milliseconds) override;

    bool QuitRequested() const override { return quitRequested_; }
    void ClearQuitRequest() override { quitRequested_ = false; }
    bool HasFocus() const override { return hasFocus_; }

    void ToggleFullscreen() override;
    bool IsFullscreen() const override { return fullscreen_; }
    void SetTitle(std::string_view title) override;
    void Swap() override;

    glm::ivec2 DrawableSize() const override;
    glm::ivec2 WindowSize() const override;

    void* NativeWindow() const override { return window_; }
    void* GlContext() const override { return context_; }

private:
    void* window_ = nullptr;
    void* context_ = nullptr;
    bool videoInitialised_ = false;
    bool quitRequested_ = false;
    bool hasFocus_ = true;
    bool fullscreen_ = false;
};

}  // namespace platform
