// UiSystem: the runtime module running the retained UI. BeginFrame hit-tests the pointer and dispatches
// presses and clicks (laying out first while the pointer is in use); Render lays out every canvas, draws
// them in sort order and the OnGUI pass into one Dear ImGui frame, and submits it when InitGl was called
// (headless: no submit; with drawing off, no frame at all).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/render/GlUiRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiRect.h"

struct ImGuiContext;

namespace engine {

class Canvas;
class Graphic;
class InputField;
class Selectable;

struct UiDrawStats {
    int canvases = 0;
    int nodes = 0;            // UI objects visited by the layout
    int graphicsDrawn = 0;    // graphics that put something in the draw list
    int graphicsCovered = 0;  // left out, wholly under an opaque image drawn later
    int vertices = 0;         // whole ImGui frame (debug windows included)
    int indices = 0;
    int commands = 0;
    int drawCalls = 0;  // the UI pass's, in the window (0 headless)
};

class UiSystem : public RuntimeModule {
public:
    UiSystem();
    ~UiSystem() override;

    // After input and before the game's Update; after the 3D renderer in the render phase.
    int Order() const override { return 1000; }
    void BeginFrame() override;
    void Render() override;

    // Screen size in the pointer's units (window pixels). Taken from the window when GL is on.
    void SetScreenSize(glm::vec2 size);
    glm::vec2 screenSize() const { return screen_; }

    // This frame's pointer, fed by the app before the frame runs. Press and release edges are used
    // by the next BeginFrame and then cleared.
    void SetPointer(const UiPointer& pointer);
    const UiPointer& pointer() const { return pointer_; }
    // The pointer as this frame's BeginFrame handled it, its press and release edges included (the
    // edges of pointer() are spent by then): what components reading the pointer in Update see.
    const UiPointer& framePointer() const { return framePointer_; }
    // The pointer is over a raycast target (or a debug window); the joystick ignores such presses.
    bool IsPointerOverUi() const { return pointerOverUi_; }
    // A raycast target or a debug window of the frame on screen lies there: a finger put down there
    // belongs to the UI, not to the stick. Laid out on demand, it lays the UI out first.
    bool IsScreenPointOverUi(glm::vec2 screenPoint);
    // A debug window of the frame on screen lies there; it is drawn over all of the game's UI.
    bool IsOverDebugWindow(glm::vec2 screenPoint) const;
    // The press being held (or released this frame) began over UI.
    bool PressStartedOverUi() const { return pressStartedOverUi_; }

    // Text typed while an input field is focused (UTF-8 from SDL_TEXTINPUT), and editing keys.
    void FeedText(std::string_view utf8);
    void FeedKey(UiKey key);
    // Raw SDL events (`const SDL_Event*`): to the debug windows, and text and editing keys to the focused
    // field. Use this or FeedText/FeedKey for the same events, not both.
    void HandleSdlEvent(const void* sdlEvent);
    void FocusInputField(InputField* field);
    InputField* focusedInputField() const;
    bool WantsTextInput() const { return focusedInputField() != nullptr; }

    // Drawing to a window: `sdlWindow` is the SDL_Window*, `glContext` the SDL_GLContext (current).
    // Call ShutdownGl while the context is still alive.
    bool InitGl(void* sdlWindow, void* glContext);
    void ShutdownGl();
    bool hasGl() const { return gl_; }
    // Font atlas settings; takes effect at the next frame (rebuilding the ImGui state if needed).
    void SetFontSettings(const UiFontSettings& settings);
    const UiFontSettings& fontSettings() const { return fontSettings_; }
    // Off: the render phase only lays out (no ImGui frame, no OnGUI pass). On by default.
    void SetDrawingEnabled(bool enabled) { drawingEnabled_ = enabled; }
    bool drawingEnabled() const { return drawingEnabled_; }
    // On (headless runs, which show nothing): no layout pass at all. What needs geometry works it
    // out when it asks: a press, drag or release lays out once for its hit tests, and a rectangle
    // read by game code places itself and the objects above it (RectTransform). Selectables answer
    // their interactable state without a layout either way.
    void SetLayoutOnDemand(bool onDemand) { layoutOnDemand_ = onDemand; }
    bool LaysOutOnDemand() const;
    // Places one rectangle and the objects above it as the layout pass would; false when no
    // enabled canvas lays it out (or it is inactive), its last results standing then.
    bool PlaceChain(RectTransform& target);

    // Explicit passes, for tests, tools and benchmarks.
    void Layout();
    // Lays out and builds the whole ImGui frame (canvases, then OnGUI) without submitting it.
    void BuildFrame();
    const UiDrawStats& lastDrawStats() const { return stats_; }
    // Draws the last frame's UI again off screen, counting fragments: the mean per window pixel
    // (negative without GL).
    double FragmentsPerPixel();
    // Whole layout passes since the start.
    uint64_t LayoutPassCount() const { return layoutPasses_; }
    // The topmost raycast target at a screen point, from the last layout (null when none, or when a
    // debug window lies over the point).
    Graphic* RaycastTopmost(glm::vec2 screenPoint) const;
    // The selectable that would receive a press there (null when none or blocked by a plain graphic).
    Selectable* SelectableAt(glm::vec2 screenPoint);
    // Root canvases in draw order, from the last layout.
    std::vector<Canvas*> canvasesInOrder() const;

    // Called by Canvas while it is enabled.
    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);

private:
    // The last ImGui frame's lists as the renderer takes them.
    std::vector<UiTriangles> Triangles();
    struct GroupState {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    struct DrawEntry {
        Graphic* graphic;
        UiRect rect;
        UiFrame frame;
    };
    struct HitEntry {
        Ref<Graphic> graphic;
        UiRect rect;
    };

    void Visit(GameObject& object, const UiFrame& parentFrame, const UiRect& parentRect, GroupState group, bool root);
    // Turns the parent's frame and rectangle into this object's and writes them to its rect.
    static void Place(const GameObject& object, RectTransform* rect, bool root, UiFrame& frame, UiRect& local);
    void LayOutForPointer();
    void ProcessPointer();
    Selectable* HandlerFor(Graphic& graphic) const;
    bool EnsureImGui();
    void DestroyImGui();
    void UpdateScreenFromWindow();

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<Canvas>> roots_;
    std::vector<DrawEntry> draws_;
    std::vector<HitEntry> hits_;
    std::vector<std::pair<Selectable*, bool>> selectables_;  // with whether the groups above allow input
    int nodes_ = 0;

    glm::vec2 screen_{1280.0f, 720.0f};
    UiPointer pointer_;
    UiPointer framePointer_;
    bool pointerOverUi_ = false;
    bool pressStartedOverUi_ = false;
    bool pressActive_ = false;
    glm::vec2 pressPosition_{0.0f, 0.0f};
    Ref<Selectable> hover_;
    Ref<Selectable> pressTarget_;
    Ref<InputField> focused_;

    UiFontSettings fontSettings_;
    std::shared_ptr<UiFonts> fonts_;
    ImGuiContext* imgui_ = nullptr;
    bool drawingEnabled_ = true;
    bool layoutOnDemand_ = false;
    uint64_t layoutPasses_ = 0;
    int64_t pointerLayoutFrame_ = -1;
    bool frameOpen_ = false;
    bool laidOut_ = false;
    bool gl_ = false;
    std::unique_ptr<GlUiRenderer> renderer_;
    std::vector<bool> hidden_;      // by draw entry, this frame
    std::vector<UiBatch> batches_;  // the last frame's, which Triangles' lists point into
    std::vector<glm::vec4> rims_;   // the outlined texts' rim colours, by palette slot
    void* window_ = nullptr;
    void* glContext_ = nullptr;
    bool imguiWantsMouse_ = false;
    bool imguiWantsKeyboard_ = false;
    std::vector<UiRect> debugWindows_;  // in the UI's screen pixels, from the last built frame
    UiDrawStats stats_;
};

}  // namespace engine
