// Window: the screen the game draws to, with its OpenGL ES 3.0 context and the system's event queue, as the
// platform supplies it (an SDL window on desktop and phone). Owned by the app's main loop; PumpEvents
// and Swap run once per frame on the main thread.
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

// The app lifecycle a phone has: the system sends the game to the background (and may kill it there),
// brings it back, ends it, or asks it to give memory back.
enum class WindowEventType {
    Quit,
    FocusGained,
    FocusLost,
    Resized,
    WillEnterBackground,
    DidEnterForeground,
    Terminating,
    LowMemory,
};

struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    // Drawable size in pixels after a resize; zero for other events.
    glm::ivec2 drawableSize{0, 0};
};

class Window {
public:
    using EventCallback = std::function<void(const WindowEvent& event)>;
    // Receives every platform event untouched (a `const SDL_Event*`), for input and the UI backend.
    using RawEventCallback = std::function<void(const void* sdlEvent)>;

    virtual ~Window() = default;

    // Creates the window and a current GL context with vsync off; false (logged) on failure.
    virtual bool Open(const WindowOptions& options) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // Drains the event queue: raw events first go to onRaw, then window-level ones become WindowEvents.
    // Returns the number of events handled.
    virtual int PumpEvents(const EventCallback& onEvent = {}, const RawEventCallback& onRaw = {}) = 0;
    // Sleeps until an event arrives or `milliseconds` pass (a game in the background draws nothing).
    virtual void WaitEvent(int milliseconds) = 0;

    virtual bool QuitRequested() const = 0;
    virtual void ClearQuitRequest() = 0;
    virtual bool HasFocus() const = 0;

    virtual void ToggleFullscreen() = 0;
    virtual bool IsFullscreen() const = 0;
    virtual void SetTitle(std::string_view title) = 0;
    virtual void Swap() = 0;

    virtual glm::ivec2 DrawableSize() const = 0;
    virtual glm::ivec2 WindowSize() const = 0;

    // The native window and GL context handles (SDL_Window*, SDL_GLContext) for the UI backend;
    // null when closed.
    virtual void* NativeWindow() const = 0;
    virtual void* GlContext() const = 0;
};

}  // namespace engine
