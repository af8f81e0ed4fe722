// Window: the one desktop window with its OpenGL 3.3 core context (SDL2 + libepoxy).
// Owned by the app's main loop; PumpEvents and Swap run once per frame on the main thread.
#pragma once

#include <glm/vec2.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct WindowOptions {
    std::string title = "Deep Isle";
    int width = 1280;
    int height = 720;
    bool hidden = false;
    bool fullscreen = false;
    bool resizable = true;
};

enum class WindowEventType { Quit, FocusGained, FocusLost, Resized };

struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    // Drawable size in pixels after a resize; zero for other events.
    glm::ivec2 drawableSize{0, 0};
};

class Window {
  public:
    using EventCallback = std::function<void(const WindowEvent& event)>;
    // Receives every SDL event untouched (a `const SDL_Event*`), for input and the UI backend.
    using RawEventCallback = std::function<void(const void* sdlEvent)>;

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // True when DISPLAY or WAYLAND_DISPLAY is set and SDL video initialises.
    static bool DisplayAvailable();

    // Creates the window and a current GL 3.3 core context with vsync off; false (logged) on failure.
    bool Open(const WindowOptions& options);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    // Drains the SDL queue: raw events first go to onRaw, then window-level ones become WindowEvents.
    // Returns the number of SDL events handled.
    int PumpEvents(const EventCallback& onEvent = {}, const RawEventCallback& onRaw = {});

    bool QuitRequested() const { return quitRequested_; }
    void ClearQuitRequest() { quitRequested_ = false; }
    bool HasFocus() const { return hasFocus_; }

    void ToggleFullscreen();
    bool IsFullscreen() const { return fullscreen_; }
    void SetTitle(std::string_view title);
    void Swap();

    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;

    // The SDL_Window* and SDL_GLContext, for the UI backend; null when closed.
    void* NativeWindow() const { return window_; }
    void* GlContext() const { return context_; }

  private:
    void* window_ = nullptr;
    void* context_ = nullptr;
    bool videoInitialised_ = false;
    bool quitRequested_ = false;
    bool hasFocus_ = true;
    bool fullscreen_ = false;
};

}  // namespace engine
