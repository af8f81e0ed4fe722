#include "engine/ui/UiSystem.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/GlUiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiRole.h"

namespace engine {

UiSystem::UiSystem() = default;

UiSystem::~UiSystem() { DestroyImGui(); }

// ---- canvases and layout --------------------------------------------------------------------

void UiSystem::RegisterCanvas(Canvas& canvas) {
    // A second entry for the same canvas would lay it out and draw it twice.
    for (const auto& c : canvases_)
        if (c.Get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void UiSystem::UnregisterCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

void UiSystem::SetScreenSize(glm::vec2 size) {
    // Written as a negated test so that NaN is rejected along with zero and negative sizes.
    if (!(size.x > 0.0f && size.y > 0.0f)) {
        Log::Warning("UiSystem: ignored screen size {}x{}", size.x, size.y);
        return;
    }
    screen_ = size;
}

void UiSystem::UpdateScreenFromWindow() {
    if (!gl_ || !window_) return;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(window_), &w, &h);
    // A window that reports no area leaves the last good size in place, as the layout divides the
    // screen by a scale derived from it.
    if (w > 0 && h > 0) screen_ = {static_cast<float>(w), static_cast<float>(h)};
}

std::vector<Canvas*> UiSystem::canvasesInOrder() const {
    std::vector<Canvas*> out;
    for (const auto& c : roots_)
        if (Canvas* canvas = c.Get()) out.push_back(canvas);
    return out;
}

void UiSystem::Layout() {
    UpdateScreenFromWindow();
    draws_.clear();
    hits_.clear();
    selectables_.clear();
    roots_.clear();
    nodes_ = 0;
    laidOut_ = true;
    ++layoutPasses_;
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });

    std::vector<Canvas*> roots;
    for (const auto& ref : canvases_) {
        Canvas* canvas = ref.Get();
        if (!canvas->isActiveAndEnabled()) continue;
        // A canvas inside another one is laid out as part of it.
        bool nested = false;
        for (Transform* t = canvas->transform().parent(); t && !nested; t = t->parent())
            for (Canvas* outer : t->gameObject().GetComponents<Canvas>())
                if (outer->isActiveAndEnabled()) nested = true;
        if (!nested) roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->InstanceId() < b->InstanceId();
    });

    for (Canvas* canvas : roots) {
        roots_.emplace_back(canvas);
        const float sf = canvas->ComputeScaleFactor(screen_);
        const glm::vec2 size = screen_ / sf;
        canvas->SetLayoutResult(sf, size);
        const UiFrame frame{{0.0f, 0.0f}, {sf, sf}};
        Visit(canvas->gameObject(), frame, UiRect{{0.0f, 0.0f}, size}, GroupState{}, true);
    }

    // The groups' verdict comes down the walk here, the same one GroupsAllowInteraction works out.
    for (const auto& [s, groupsAllow] : selectables_) {
        SelectionState state = SelectionState::Normal;
        if (!groupsAllow || !s->interactable || !s->isActiveAndEnabled()) state = SelectionState::Disabled;
        else if (pressTarget_.Get() == s && hover_.Get() == s && pointer_.held) state = SelectionState::Pressed;
        else if (hover_.Get() == s) state = SelectionState::Highlighted;
        s->ApplyState(state);
    }
}

void UiSystem::Place(const GameObject& object, RectTransform* rect, bool root, UiFrame& frame, UiRect& local) {
    const UiFrame parentFrame = frame;
    const UiRect parentRect = local;
    if (rect && !root) {
        local = rect->ComputeLocalRect(parentRect);
        const glm::vec2 pivotPos = local.min + local.size() * rect->pivot;
        const glm::vec3 s3 = object.transform().localScale();
        const glm::vec2 ls{s3.x, s3.y};
        frame.scale = parentFrame.scale * ls;
        frame.offset = parentFrame.offset + parentFrame.scale * pivotPos * (glm::vec2(1.0f) - ls);
    }
    if (rect) rect->SetLayoutResult(parentFrame, parentRect, local, frame);
}

bool UiSystem::PlaceChain(RectTransform& target) {
    // The path from the canvas that lays the target out down to it, placed as the layout pass
    // would place it, and nothing beside it.
    std::vector<std::pair<GameObject*, RectTransform*>> path;
    Canvas* top = nullptr;
    size_t topAt = 0;
    for (Transform* t = &target.transform(); t; t = t->parent()) {
        GameObject& go = t->gameObject();
        if (!go.activeInHierarchy()) return false;
        // Of several rects on one object the last counts, as in the layout pass.
        RectTransform* rect = nullptr;
        for (const auto& owned : go.components()) {
            Component* c = owned.get();
            if (!c) continue;
            const UiRole role = RoleOf(*c);
            if (role == UiRole::Rect) rect = static_cast<RectTransform*>(c);
            if (role == UiRole::Canvas && static_cast<Canvas*>(c)->isActiveAndEnabled()) {
                top = static_cast<Canvas*>(c);
                topAt = path.size() + 1;
            }
        }
        path.push_back({&go, rect});
    }
    if (!top) return false;
    path.resize(topAt);
    const float sf = top->ComputeScaleFactor(screen_);
    const glm::vec2 size = screen_ / sf;
    top->SetLayoutResult(sf, size);
    UiFrame frame{{0.0f, 0.0f}, {sf, sf}};
    UiRect local{{0.0f, 0.0f}, size};
    for (size_t i = path.size(); i-- > 0;) Place(*path[i].first, path[i].second, i + 1 == path.size(), frame, local);
    return true;
}

void UiSystem::Visit(GameObject& object, const UiFrame& parentFrame, const UiRect& parentRect, GroupState group,
                     bool root) {
    if (!object.activeInHierarchy()) return;
    ++nodes_;
    RectTransform* rect = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    Graphic* graphics[8];
    Selectable* selectables[4];
    int graphicCount = 0;
    int selectableCount = 0;
    for (const auto& owned : object.components()) {
        Component* c = owned.get();
        if (!c) continue;
        switch (RoleOf(*c)) {
            case UiRole::Rect: rect = static_cast<RectTransform*>(c); break;
            case UiRole::Graphic:
                if (graphicCount < 8) graphics[graphicCount++] = static_cast<Graphic*>(c);
                break;
            case UiRole::Selectable:
                if (selectableCount < 4) selectables[selectableCount++] = static_cast<Selectable*>(c);
                break;
            case UiRole::Group: canvasGroup = static_cast<CanvasGroup*>(c); break;
            case UiRole::Canvas:
            case UiRole::None: break;
        }
    }

    UiFrame frame = parentFrame;
    UiRect local = parentRect;
    Place(object, rect, root, frame, local);
    const UiRect screenRect = frame.Apply(local);

    if (canvasGroup && canvasGroup->isActiveAndEnabled()) {
        if (canvasGroup->ignoreParentGroups) group = GroupState{};
        group.alpha *= std::clamp(canvasGroup->alpha, 0.0f, 1.0f);
        group.interactable = group.interactable && canvasGroup->interactable;
        group.blocksRaycasts = group.blocksRaycasts && canvasGroup->blocksRaycasts;
    }

    for (int i = 0; i < selectableCount; ++i) {
        Selectable* s = selectables[i];
        if (!s->isActiveAndEnabled()) continue;
        selectables_.push_back({s, group.interactable});
        // Before the children are laid out, so fills and checkmarks follow the value this frame.
        s->UpdateVisuals();
    }
    for (int i = 0; i < graphicCount; ++i) {
        Graphic* g = graphics[i];
        if (!g->isActiveAndEnabled()) continue;
        g->SetTint(Color::White());
        g->SetInheritedAlpha(group.alpha);
        draws_.push_back({g, screenRect, frame});
        if (g->raycastTarget && group.blocksRaycasts) hits_.push_back({Ref<Graphic>(g), screenRect});
    }

    for (Transform* child : object.transform().children()) Visit(child->gameObject(), frame, local, group, false);
}

// ---- pointer --------------------------------------------------------------------------------

void UiSystem::SetPointer(const UiPointer& pointer) {
    // Keep an edge that the next frame has not consumed yet (two feeds between frames).
    const bool pressed = pointer_.pressed || pointer.pressed;
    const bool released = pointer_.released || pointer.released;
    pointer_ = pointer;
    pointer_.pressed = pressed;
    pointer_.released = released;
    // Laid out on demand, a resting pointer (nothing reads where it rests) costs no layout.
    if (layoutOnDemand_ && !pointer_.pressed && !pointer_.held && !pointer_.released) {
        pointerOverUi_ = imguiWantsMouse_;
        return;
    }
    pointerOverUi_ = IsScreenPointOverUi(pointer.position) || imguiWantsMouse_;
}

void UiSystem::LayOutForPointer() {
    if (!layoutOnDemand_) return;
    const int64_t frame = Runtime::HasCurrent() ? Time::frameCount() : 0;
    if (laidOut_ && pointerLayoutFrame_ == frame) return;
    pointerLayoutFrame_ = frame;
    Layout();
}

bool UiSystem::LaysOutOnDemand() const { return layoutOnDemand_; }

Graphic* UiSystem::RaycastTopmost(glm::vec2 screenPoint) const {
    // A debug window is drawn over all of the game's UI: a press on it stops there.
    if (IsOverDebugWindow(screenPoint)) return nullptr;
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
        if (Graphic* g = it->graphic.Get())
            if (g->isActiveAndEnabled() && g->Raycast(screenPoint, it->rect)) return g;
    return nullptr;
}

bool UiSystem::IsScreenPointOverUi(glm::vec2 screenPoint) {
    LayOutForPointer();
    return RaycastTopmost(screenPoint) != nullptr || IsOverDebugWindow(screenPoint);
}

bool UiSystem::IsOverDebugWindow(glm::vec2 screenPoint) const {
    return std::any_of(debugWindows_.begin(), debugWindows_.end(),
                       [&](const UiRect& window) { return window.Contains(screenPoint); });
}

// Climbs from the graphic to the nearest enabled selectable, so a label inside a button presses
// the button. One that is not interactable is still returned: it takes the press without reacting,
// and nothing behind it gets it.
Selectable* UiSystem::HandlerFor(Graphic& graphic) const {
    for (Transform* t = &graphic.transform(); t; t = t->parent())
        for (Selectable* s : t->gameObject().GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

Selectable* UiSystem::SelectableAt(glm::vec2 screenPoint) {
    LayOutForPointer();
    Graphic* g = RaycastTopmost(screenPoint);
    return g ? HandlerFor(*g) : nullptr;
}

void UiSystem::ProcessPointer() {
    const UiPointer p = pointer_;
    framePointer_ = p;
    pointer_.pressed = false;
    pointer_.released = false;
    if (!p.held && !p.pressed && !p.released) pressStartedOverUi_ = false;

    Graphic* hit = RaycastTopmost(p.position);
    Selectable* hover = hit ? HandlerFor(*hit) : nullptr;
    hover_.Reset(hover);
    pointerOverUi_ = hit != nullptr || imguiWantsMouse_ || IsOverDebugWindow(p.position);
    UiPointerEvent event{p.position, pressPosition_};

    if (p.pressed) {
        pressActive_ = true;
        pressPosition_ = p.position;
        event.pressPosition = p.position;
        pressStartedOverUi_ = pointerOverUi_;
        pressTarget_.Reset(hover);
        if (InputField* field = focused_.Get(); field && static_cast<Selectable*>(field) != hover)
            FocusInputField(nullptr);
        if (Selectable* t = pressTarget_.Get(); t && t->IsInteractable()) t->OnPointerDown(event);
    } else if (p.held && pressActive_) {
        if (Selectable* t = pressTarget_.Get(); t && t->IsInteractable()) t->OnDrag(event);
    }

    if (p.released && pressActive_) {
        const Ref<Selectable> target = pressTarget_;
        pressTarget_.Reset();
        pressActive_ = false;
        if (Selectable* t = target.Get(); t && t->IsInteractable()) {
            t->OnPointerUp(event);
            // A click needs the release over the very selectable that took the press.
            if (Selectable* still = target.Get(); still && still == hover_.Get() && still->IsInteractable())
                still->OnPointerClick(event);
        }
    }
}

void UiSystem::BeginFrame() {
    if (InputField* field = focused_.Get(); field && !field->isActiveAndEnabled()) FocusInputField(nullptr);
    // The render phase lays out once a frame. A press, drag or release is hit-tested against a fresh
    // layout (what Update changed since is on screen by now); a resting pointer only hovers, and
    // the layout of the frame on screen serves it.
    if (layoutOnDemand_) {
        if (pointer_.pressed || pointer_.held || pointer_.released) LayOutForPointer();
    } else if (pointer_.pressed || pointer_.held || pointer_.released || !laidOut_) {
        Layout();
    }
    ProcessPointer();
}

// ---- text input -----------------------------------------------------------------------------

InputField* UiSystem::focusedInputField() const { return focused_.Get(); }

void UiSystem::FocusInputField(InputField* field) {
    InputField* old = focused_.Get();
    if (old == field) return;
    focused_.Reset(field);
    if (old) old->EndEdit();
    if (field) field->BeginEdit();
    if (gl_) {
        if (focused_.Get()) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
}

void UiSystem::FeedText(std::string_view utf8) {
    if (imguiWantsKeyboard_) return;  // a debug window's text box has the keyboard
    if (InputField* field = focused_.Get()) field->AppendText(utf8);
}

void UiSystem::FeedKey(UiKey key) {
    if (imguiWantsKeyboard_) return;
    if (InputField* field = focused_.Get()) field->ProcessKey(key);
}

void UiSystem::HandleSdlEvent(const void* sdlEvent) {
    if (!sdlEvent) return;
    const auto* event = static_cast<const SDL_Event*>(sdlEvent);
    if (gl_ && imgui_) {
        ImGui::SetCurrentContext(imgui_);
        ImGui_ImplSDL2_ProcessEvent(event);
    }
    if (!focused_) return;
    if (event->type == SDL_TEXTINPUT) {
        FeedText(event->text.text);
    } else if (event->type == SDL_KEYDOWN) {
        switch (event->key.keysym.sym) {
            case SDLK_BACKSPACE: FeedKey(UiKey::Backspace); break;
            case SDLK_DELETE: FeedKey(UiKey::Delete); break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: FeedKey(UiKey::Enter); break;
            case SDLK_ESCAPE: FeedKey(UiKey::Escape); break;
            case SDLK_LEFT: FeedKey(UiKey::Left); break;
            case SDLK_RIGHT: FeedKey(UiKey::Right); break;
            case SDLK_HOME: FeedKey(UiKey::Home); break;
            case SDLK_END: FeedKey(UiKey::End); break;
            default: break;
        }
    }
}

// ---- drawing --------------------------------------------------------------------------------

bool UiSystem::EnsureImGui() {
    if (imgui_) return true;
    fonts_ = UiFonts::Shared(fontSettings_);
    // A context given an existing atlas does not own it, so destroying the context leaves the
    // shared atlas intact; fonts_ keeps it alive meanwhile.
    imgui_ = ImGui::CreateContext(fonts_->atlas());
    ImGui::SetCurrentContext(imgui_);
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the debug windows' layout is written next to the game.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    return true;
}

void UiSystem::DestroyImGui() {
    if (!imgui_) return;
    ShutdownGl();
    ImGui::DestroyContext(imgui_);
    imgui_ = nullptr;
    debugWindows_.clear();
}

void UiSystem::SetFontSettings(const UiFontSettings& settings) {
    if (settings == fontSettings_) return;
    fontSettings_ = settings;
    if (!imgui_) return;
    // Copied because DestroyImGui clears these members. Without GL nothing is rebuilt here; the
    // next BuildFrame makes the context with the new fonts.
    const bool hadGl = gl_;
    void* window = window_;
    void* context = glContext_;
    DestroyImGui();
    fonts_.reset();
    if (hadGl) InitGl(window, context);
}

bool UiSystem::InitGl(void* sdlWindow, void* glContext) {
    if (!sdlWindow || !glContext) {
        Log::Error("UiSystem: no window or GL context given; the UI will not be drawn");
        return false;
    }
    if (gl_) return true;
    EnsureImGui();
    ImGui::SetCurrentContext(imgui_);
    if (!ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(sdlWindow), glContext)) {
        Log::Error("UiSystem: the ImGui SDL2 backend did not start; the UI will not be drawn");
        return false;
    }
    auto renderer = std::make_unique<GlUiRenderer>();
    ImFontAtlas* atlas = fonts_->atlas();
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
    if (!renderer->Init() ||
        renderer->UploadAtlas(width, height, {pixels, static_cast<size_t>(width) * static_cast<size_t>(height) * 4}) ==
            0) {
        renderer->Shutdown();
        ImGui_ImplSDL2_Shutdown();
        Log::Error("UiSystem: the UI's OpenGL ES 3 renderer did not start; the UI will not be drawn");
        return false;
    }
    renderer_ = std::move(renderer);
    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = "deepisle_gles3";
    // Long lists of glyphs pass the 16-bit indices' reach; the renderer takes vertex offsets.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    gl_ = true;
    window_ = sdlWindow;
    glContext_ = glContext;
    UpdateScreenFromWindow();
    return true;
}

void UiSystem::ShutdownGl() {
    if (!gl_) return;
    ImGui::SetCurrentContext(imgui_);
    if (renderer_) renderer_->Shutdown();
    renderer_.reset();
    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = nullptr;
    io.BackendFlags &= ~ImGuiBackendFlags_RendererHasVtxOffset;
    ImGui_ImplSDL2_Shutdown();
    gl_ = false;
    window_ = nullptr;
    glContext_ = nullptr;
    imguiWantsMouse_ = false;
}

void UiSystem::BuildFrame() {
    Layout();
    EnsureImGui();
    ImGui::SetCurrentContext(imgui_);
    ImGuiIO& io = ImGui::GetIO();
    if (gl_) {
        // The atlas is shared by every UiSystem of the process; this one draws it from its own texture.
        fonts_->atlas()->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(renderer_->atlasTexture())));
        ImGui_ImplSDL2_NewFrame();
    } else {
        io.DisplaySize = ImVec2(screen_.x, screen_.y);
        const float dt = Runtime::HasCurrent() ? Time::unscaledDeltaTime() : 0.0f;
        io.DeltaTime = dt > 1e-4f ? dt : 1.0f / 60.0f;
    }
    ImGui::NewFrame();

    // The game UI goes under every debug window.
    UiDrawContext context(*ImGui::GetBackgroundDrawList(), *fonts_, screen_.y);
    // A fully faded graphic (a fader at rest, a hidden panel) would still cost a blended pass over its
    // whole rectangle, and one wholly under a plain opaque image drawn later is never seen: neither is
    // drawn. The covers are gathered from the top down.
    hidden_.assign(draws_.size(), false);
    int covered = 0;
    std::vector<UiRect> covers;
    for (size_t i = draws_.size(); i-- > 0;) {
        const DrawEntry& d = draws_[i];
        if (d.graphic->drawColor().a <= 0.0f) {
            hidden_[i] = true;
            continue;
        }
        UiRect painted;
        if (!covers.empty() && d.graphic->PaintedArea(d.rect, d.frame, painted) &&
            std::any_of(covers.begin(), covers.end(), [&](const UiRect& c) {
                return painted.min.x >= c.min.x && painted.min.y >= c.min.y && painted.max.x <= c.max.x &&
                       painted.max.y <= c.max.y;
            })) {
            hidden_[i] = true;
            ++covered;
            continue;
        }
        // A few big covers do the work; many small ones would make this pass the cost.
        constexpr size_t kMaxCovers = 16;
        UiRect cover;
        if (covers.size() < kMaxCovers && d.graphic->OpaqueArea(d.rect, d.frame, cover)) covers.push_back(cover);
    }
    for (size_t i = 0; i < draws_.size(); ++i)
        if (!hidden_[i]) draws_[i].graphic->Draw(context, draws_[i].rect, draws_[i].frame);
    if (Runtime::HasCurrent()) Runtime::Current().RunGuiPass();
    ImGui::Render();

    stats_ = UiDrawStats{};
    stats_.canvases = static_cast<int>(roots_.size());
    stats_.nodes = nodes_;
    stats_.graphicsDrawn = context.drawnGraphics;
    stats_.graphicsCovered = covered;
    rims_.clear();
    for (const Color& c : context.rims()) rims_.emplace_back(c.r, c.g, c.b, c.a);
    if (const ImDrawData* data = ImGui::GetDrawData()) {
        stats_.vertices = data->TotalVtxCount;
        stats_.indices = data->TotalIdxCount;
        for (int i = 0; i < data->CmdListsCount; ++i) stats_.commands += data->CmdLists[i]->CmdBuffer.Size;
    }
    imguiWantsMouse_ = gl_ && io.WantCaptureMouse;
    imguiWantsKeyboard_ = gl_ && io.WantTextInput;
    // ImGui answers "wants the mouse" for the one mouse position it was given; a finger is asked about
    // wherever it comes down, so the windows drawn are kept (the implicit fallback window draws nothing).
    debugWindows_.clear();
    for (const ImGuiWindow* window : imgui_->Windows)
        if (window->Active && !window->Hidden && !window->IsFallbackWindow &&
            !(window->Flags & ImGuiWindowFlags_NoMouseInputs))
            debugWindows_.push_back(UiRect{{window->Pos.x, screen_.y - window->Pos.y - window->Size.y},
                                           {window->Pos.x + window->Size.x, screen_.y - window->Pos.y}});
}

void UiSystem::Render() {
    if (layoutOnDemand_) return;
    if (!drawingEnabled_) {
        Layout();
        debugWindows_.clear();  // none is on screen
        return;
    }
    BuildFrame();
    const ImDrawData* data = ImGui::GetDrawData();
    if (!gl_ || !data) return;
    const std::vector<UiTriangles> lists = Triangles();
    const glm::vec2 size{data->DisplaySize.x, data->DisplaySize.y};
    renderer_->Render(lists, rims_, size,
                      {static_cast<int>(size.x * data->FramebufferScale.x + 0.5f),
                       static_cast<int>(size.y * data->FramebufferScale.y + 0.5f)});
    stats_.drawCalls = renderer_->stats().drawCalls;
}

std::vector<UiTriangles> UiSystem::Triangles() {
    static_assert(sizeof(ImDrawVert) == sizeof(UiVertex) && offsetof(ImDrawVert, uv) == offsetof(UiVertex, u) &&
                      offsetof(ImDrawVert, col) == offsetof(UiVertex, colour),
                  "ImGui's vertices go to the renderer as they are");
    static_assert(sizeof(ImDrawIdx) == 2, "the renderer draws 16-bit indices");
    std::vector<UiTriangles> lists;
    batches_.clear();
    const ImDrawData* data = ImGui::GetDrawData();
    if (!data || !data->Valid) return lists;
    const ImVec2 origin = data->DisplayPos;
    size_t total = 0;
    for (int i = 0; i < data->CmdListsCount; ++i) total += static_cast<size_t>(data->CmdLists[i]->CmdBuffer.Size);
    // Filled first, so the spans handed out below stay put.
    batches_.reserve(total);
    for (int i = 0; i < data->CmdListsCount; ++i) {
        const ImDrawList* list = data->CmdLists[i];
        const size_t first = batches_.size();
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) continue;  // nothing of ours adds callbacks
            UiBatch batch;
            batch.texture = static_cast<unsigned>(reinterpret_cast<intptr_t>(cmd.TextureId));
            batch.clip = {cmd.ClipRect.x - origin.x, cmd.ClipRect.y - origin.y, cmd.ClipRect.z - origin.x,
                          cmd.ClipRect.w - origin.y};
            batch.firstIndex = cmd.IdxOffset;
            batch.indexCount = cmd.ElemCount;
            batch.vertexOffset = cmd.VtxOffset;
            batches_.push_back(batch);
        }
        lists.push_back(
            {{reinterpret_cast<const UiVertex*>(list->VtxBuffer.Data), static_cast<size_t>(list->VtxBuffer.Size)},
             {list->IdxBuffer.Data, static_cast<size_t>(list->IdxBuffer.Size)},
             {batches_.data() + first, batches_.size() - first}});
    }
    return lists;
}

double UiSystem::FragmentsPerPixel() {
    if (!gl_ || !imgui_) return -1.0;
    ImGui::SetCurrentContext(imgui_);
    const ImDrawData* data = ImGui::GetDrawData();
    if (!data || !data->Valid) return -1.0;
    const std::vector<UiTriangles> lists = Triangles();
    const glm::vec2 size{data->DisplaySize.x, data->DisplaySize.y};
    return renderer_->FragmentsPerPixel(lists, size,
                                        {static_cast<int>(size.x * data->FramebufferScale.x + 0.5f),
                                         static_cast<int>(size.y * data->FramebufferScale.y + 0.5f)});
}

}  // namespace engine
