#include "platform/desktop/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "engine/core/Log.h"

namespace platform {

namespace Log = engine::Log;
using engine::WindowEvent;
using engine::WindowEventType;

namespace {
bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// SDL's X11 driver falls back to ":0" without DISPLAY, which would open a window on a display
// nobody asked for; only an explicit SDL_VIDEODRIVER goes ahead without the usual variables.
bool DisplayNamed() {
#ifdef __ANDROID__
    return true;  // the activity's surface is the display
#endif
    return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") || EnvSet("SDL_VIDEODRIVER");
}

// The game draws with OpenGL ES 3.0, as on a phone. SDL's X11 driver makes GLX contexts unless told
// to go through EGL, and the hint is read when video starts, so it is set before every video init.
void PreferEgl() { SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1"); }
}  // namespace

SdlWindow::~SdlWindow() { Close(); }

bool SdlWindow::DisplayAvailable() {
    if (!DisplayNamed()) return false;
    PreferEgl();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

bool SdlWindow::Open(const engine::WindowOptions& options) {
    if (IsOpen()) {
        Log::Warning("Window: already open, ignoring second Open of '{}'", options.title);
        return true;
    }
    if (!DisplayNamed()) {
        Log::Error("Window: no display to open '{}' on (DISPLAY and WAYLAND_DISPLAY are unset)", options.title);
        return false;
    }
    PreferEgl();
    // Fingers arrive as finger events; SDL's mouse copies of them would press twice, and a real
    // mouse stays a mouse (one finger) rather than becoming a touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Window: SDL video init failed: {}", SDL_GetError());
        return false;
    }
    videoInitialised_ = true;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Nothing draws with a stencil, and a software rasteriser keeps a depth buffer without one
    // cheaper: each depth write need not keep the stencil's bits beside it.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

    const int width = options.width > 0 ? options.width : 1280;
    const int height = options.height > 0 ? options.height : 720;
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window == nullptr) {
        Log::Error("Window: cannot create {}x{} window '{}': {}", width, height, options.title, SDL_GetError());
        Close();
        return false;
    }
    window_ = window;

    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        Log::Error("Window: cannot create an OpenGL ES 3.0 context: {}", SDL_GetError());
        Close();
        return false;
    }
    context_ = context;
    const int version = epoxy_gl_version();
    if (epoxy_is_desktop_gl() || version < 30) {
        Log::Error("Window: the context is {} {}.{}; OpenGL ES 3.0 is needed",
                   epoxy_is_desktop_gl() ? "OpenGL" : "OpenGL ES", version / 10, version % 10);
        Close();
        return false;
    }
    // Pacing is the FramePacer's job; vsync would fight it.
    // Some drivers (the virtual X server's among them) have no swap control; they never wait anyway.
    if (SDL_GL_SetSwapInterval(0) != 0) Log::Info("Window: no swap control, vsync left as is: {}", SDL_GetError());

    fullscreen_ = options.fullscreen;
    quitRequested_ = false;
    hasFocus_ = true;
    const glm::ivec2 size = DrawableSize();
    Log::Info("Window: opened '{}' {}x{} (drawable {}x{}), {} / {}", options.title, width, height, size.x, size.y,
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return true;
}

void SdlWindow::Close() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
        window_ = nullptr;
    }
    if (videoInitialised_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoInitialised_ = false;
    }
}

int SdlWindow::PumpEvents(const EventCallback& onEvent, const RawEventCallback& onRaw) {
    if (!videoInitialised_) return 0;
    int count = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        ++count;
        if (onRaw) onRaw(&event);
        auto emit = [&](WindowEventType type, glm::ivec2 size = {0, 0}) {
            if (onEvent) onEvent(WindowEvent{type, size});
        };
        // Closing the only window sends both a close and a quit event; report the request once.
        auto requestQuit = [&] {
            if (quitRequested_) return;
            quitRequested_ = true;
            emit(WindowEventType::Quit);
        };
        if (event.type == SDL_QUIT) {
            requestQuit();
        } else if (event.type == SDL_APP_WILLENTERBACKGROUND) {
            emit(WindowEventType::WillEnterBackground);
        } else if (event.type == SDL_APP_DIDENTERFOREGROUND) {
            emit(WindowEventType::DidEnterForeground);
        } else if (event.type == SDL_APP_TERMINATING) {
            emit(WindowEventType::Terminating);
        } else if (event.type == SDL_APP_LOWMEMORY) {
            emit(WindowEventType::LowMemory);
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: requestQuit(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    hasFocus_ = true;
                    emit(WindowEventType::FocusGained);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    hasFocus_ = false;
                    emit(WindowEventType::FocusLost);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: emit(WindowEventType::Resized, DrawableSize()); break;
                default: break;
            }
        }
    }
    return count;
}

void SdlWindow::WaitEvent(int milliseconds) {
    if (videoInitialised_) SDL_WaitEventTimeout(nullptr, milliseconds);
}

void SdlWindow::ToggleFullscreen() {
    if (!IsOpen()) return;
    const Uint32 mode = fullscreen_ ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (SDL_SetWindowFullscreen(static_cast<SDL_Window*>(window_), mode) != 0) {
        Log::Warning("Window: cannot switch fullscreen {}: {}", fullscreen_ ? "off" : "on", SDL_GetError());
        return;
    }
    fullscreen_ = !fullscreen_;
}

void SdlWindow::SetTitle(std::string_view title) {
    if (!IsOpen()) return;
    SDL_SetWindowTitle(static_cast<SDL_Window*>(window_), std::string(title).c_str());
}

void SdlWindow::Swap() {
    if (IsOpen()) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

glm::ivec2 SdlWindow::DrawableSize() const {
    glm::ivec2 size{0, 0};
    if (IsOpen()) SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::WindowSize() const {
    glm::ivec2 size{0, 0};
    if (IsOpen()) SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &size.x, &size.y);
    return size;
}

}  // namespace platform
