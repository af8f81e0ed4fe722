#include "app/ContentErrorScreen.h"

#include <memory>

#include "app/InputDriver.h"
#include "engine/app/FramePacer.h"
#include "engine/app/Platform.h"
#include "engine/app/Window.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Key.h"
#include "engine/render/GlRenderer.h"
#include "engine/scene_render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace deepisle {
namespace {

using engine::Color;
using engine::GameObject;

// A text band across the screen: from `bottom` to `top` as fractions of the screen's height.
engine::Text& Band(GameObject& canvas, const char* name, float bottom, float top, const std::string& text, float size,
                   Color color) {
    GameObject& go = GameObject::Create(name, &canvas.transform());
    auto& rect = go.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.0f, bottom}, {1.0f, top});
    rect.SetOffsets({60, 0}, {-60, 0});
    auto& t = go.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.richText = false;  // a file name or a problem may hold '<'
    t.autoSize = true;
    return t;
}

}  // namespace

void ContentErrorScreen::Build(engine::Scene& scene, const ContentError& error) {
    GameObject& canvas = scene.CreateObject("ContentErrorCanvas");
    canvas.AddComponent<engine::RectTransform>();
    // Desktop windows are wide: pixels as they are, not the phone's portrait reference.
    canvas.AddComponent<engine::Canvas>().scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    GameObject& back = GameObject::Create("Background", &canvas.transform());
    back.AddComponent<engine::RectTransform>().Stretch();
    back.AddComponent<engine::Image>().color = Color(0.10f, 0.07f, 0.06f, 1.0f);
    Band(canvas, "Title", 0.72f, 0.86f, "Deep Isle cannot start", 56, Color(1.0f, 0.55f, 0.35f));
    Band(canvas, "Reason", 0.62f, 0.72f, "The game's content is damaged; nothing was saved.", 30, Color::White());
    Band(canvas, "File", 0.50f, 0.60f, error.file, 26, Color(1.0f, 0.85f, 0.4f));
    Band(canvas, "Problem", 0.30f, 0.50f,
         error.problem + (error.more > 0 ? "\n(and " + std::to_string(error.more) + " more)" : ""), 28, Color::White());
    Band(canvas, "Hint", 0.12f, 0.22f, "Close the window to quit.", 24, Color(0.7f, 0.7f, 0.7f));
}

int ContentErrorScreen::Show(const AppOptions& options, const ContentError& error, const engine::Platform& platform) {
    const std::unique_ptr<engine::Window> windowOwner = platform.CreateWindow();
    engine::Window& window = *windowOwner;
    // At the size asked for, as the game would have opened: a portrait phone sees its error upright.
    engine::WindowOptions windowOptions;
    if (options.windowWidth > 0 && options.windowHeight > 0) {
        windowOptions.width = options.windowWidth;
        windowOptions.height = options.windowHeight;
    }
    if (!window.Open(windowOptions)) {
        engine::Log::Warning("The window could not be opened to show the content error");
        return kContentErrorExit;
    }
    int code = kContentErrorExit;
    {
        engine::Runtime runtime;
        InputDriver& driver = runtime.Module<InputDriver>();
        engine::UiSystem& ui = runtime.Module<engine::UiSystem>();
        engine::RenderSystem& render = runtime.Module<engine::RenderSystem>();
        render.SetRenderer(std::make_unique<engine::GlRenderer>());
        ui.InitGl(window.NativeWindow(), window.GlContext());
        runtime.scenes().RegisterScene(0, "ContentError", [&error](engine::Scene& s) { Build(s, error); });
        runtime.scenes().LoadSceneNow(0);
        engine::FramePacer pacer(60);
        bool quit = false;
        for (int64_t frame = 0; !quit && (options.frames < 0 || frame < options.frames); ++frame) {
            engine::Input& input = driver.input();
            const glm::ivec2 size = window.WindowSize();
            input.SetScreenSize(size.x, size.y);
            ui.SetScreenSize(glm::vec2(size));
            const glm::ivec2 drawable = window.DrawableSize();
            render.SetViewportSize(drawable.x, drawable.y);
            window.PumpEvents(
                [&](const engine::WindowEvent& e) { quit = quit || e.type == engine::WindowEventType::Quit; },
                [&](const void* raw) { input.HandleSdlEvent(raw); });
            if (input.KeyDown(engine::Key::Escape)) quit = true;
            runtime.Tick(static_cast<float>(1.0 / 60.0));
            input.BeginFrame();
            const bool last = options.frames >= 0 && frame + 1 == options.frames;
            if (last && !options.screenshot.empty() && !render.SaveScreenshot(options.screenshot)) code = 3;
            window.Swap();
            pacer.EndFrame();
        }
        ui.ShutdownGl();
        runtime.Quit();
    }
    return code;
}

}  // namespace deepisle
