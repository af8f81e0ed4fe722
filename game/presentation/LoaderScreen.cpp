#include "game/presentation/LoaderScreen.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/PanelKit.h"

namespace game {

using engine::Color;

void LoaderScreen::Update() {
    const AsyncLevelLoader* l = loader.Get();
    if (!l) return;
    if (auto* b = bar.Get()) b->fillAmount = std::clamp(l->shownProgress, 0.0f, 1.0f);
    if (auto* f = figure.Get()) f->text = l->text;
}

LoaderScreen& LoaderScreen::Build(engine::Scene& scene, AsyncLevelLoader& loader) {
    engine::GameObject& canvasGo = scene.CreateObject("LoaderCanvas");
    canvasGo.AddComponent<engine::RectTransform>();
    auto& canvas = canvasGo.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {1080.0f, 1080.0f};
    // Over the island's own screen, which starts underneath while the loader is still up.
    canvas.sortOrder = 100;
    // Sky over a band of sea, the title on top, the bar low down: the same in portrait and landscape.
    engine::GameObject& sky = PanelKit::Fill("Sky", canvasGo);
    PanelKit::AddImage(sky, Color(0.45f, 0.74f, 0.95f, 1.0f));
    engine::GameObject& sea = PanelKit::Node("Sea", canvasGo, {0, 0}, {1, 0.36f}, {0, 0}, {0, 0});
    PanelKit::AddImage(sea, Color(0.18f, 0.52f, 0.78f, 1.0f));
    engine::GameObject& island = PanelKit::Node("Island", canvasGo, {0.5f, 0.36f}, {0.5f, 0.36f}, {0, 10}, {620, 120});
    auto& sand = PanelKit::AddImage(island, Color(0.93f, 0.84f, 0.6f, 1.0f));
    sand.shape = engine::ImageShape::Ellipse;
    engine::GameObject& grass = PanelKit::Node("Grass", island, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 18}, {480, 80});
    PanelKit::AddImage(grass, Color(0.46f, 0.74f, 0.34f, 1.0f)).shape = engine::ImageShape::Ellipse;

    engine::GameObject& title = PanelKit::Node("Title", canvasGo, {0.5f, 0.66f}, {0.5f, 0.66f}, {0, 0}, {1000, 220});
    engine::GameObject& titleShadow = PanelKit::Node("Shadow", title, {0, 0}, {1, 1}, {6, -8}, {0, 0});
    PanelKit::AddLabel(titleShadow, "gameTitle", 150, Color(0.1f, 0.2f, 0.35f, 0.45f));
    PanelKit::AddLabel(PanelKit::Fill("Label", title), "gameTitle", 150, Color::White());

    engine::GameObject& frame = PanelKit::Node("Progress", canvasGo, {0.5f, 0.16f}, {0.5f, 0.16f}, {0, 0}, {720, 64});
    PanelKit::AddImage(frame, Color(1, 1, 1, 0.9f), 32);
    engine::GameObject& fillGo = PanelKit::Node("Fill", frame, {0, 0}, {1, 1}, {0, 0}, {-16, -16});
    auto& fill = PanelKit::AddImage(fillGo, PanelKit::Title, 24);
    fill.type = engine::ImageType::Filled;
    fill.fillAmount = 0.0f;
    engine::GameObject& figureGo = PanelKit::Fill("Figure", frame);
    auto& figure = PanelKit::AddText(figureGo, "", 40, PanelKit::Ink);
    engine::GameObject& label = PanelKit::Node("Loading", canvasGo, {0.5f, 0.16f}, {0.5f, 0.16f}, {0, 80}, {720, 70});
    PanelKit::AddLabel(label, "loading", 46, Color::White());

    auto& screen = canvasGo.AddComponent<LoaderScreen>();
    screen.loader = engine::Ref<AsyncLevelLoader>(loader);
    screen.bar = engine::Ref<engine::Image>(fill);
    screen.figure = engine::Ref<engine::Text>(figure);
    return screen;
}

}  // namespace game
