#include "game/presentation/LoaderScreen.h"

#include "engine/core/GameObject.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/AsyncLevelLoader.h"
#include "game/flow/GameSettings.h"
#include "game/presentation/LoaderScreenFit.h"
#include "game/presentation/PanelBuilder.h"
#include "game/presentation/PanelKit.h"
#include "game/presentation/ScreenPlacement.h"

namespace game {

using engine::Color;
using engine::GameObject;

namespace {

// Full length of the fill. The track is 20 wider, 780, which leaves a rim of 10 at either end.
constexpr float kBarWidth = 760.0f;

// On a wide screen the picture stands on the left and the title, the word and the bar in a column on
// the right: stacked as on a phone they would not fit the screen's height at the game screen's scale.
constexpr float kPictureAside = -440.0f;
constexpr float kColumnAside = 470.0f;

// A part of the loader keeps its upright place and takes `wide` (from the page's centre) on a wide
// screen.
void PlaceLoaderPart(GameObject& part, glm::vec2 wide) {
    const auto& rect = *part.GetComponent<engine::RectTransform>();
    ScreenPlacement::Add(part, {rect.anchorMin, rect.pivot, rect.anchoredPosition}, {{0.5f, 0.5f}, {0.5f, 0.5f}, wide});
}

engine::Image& Shape(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                     Color color, bool round = false) {
    // One anchor serves as both minimum and maximum, so a shape keeps its given size and only its
    // place depends on the parent.
    GameObject& go = PanelBuilder::Node(name, parent, anchor, anchor, position, size);
    // Corner rounding is for rectangles; an ellipse gets radius 0.
    engine::Image& image = PanelBuilder::AddImage(go, color, round ? 0.0f : 12.0f);
    if (round) image.shape = engine::ImageShape::Ellipse;
    image.raycastTarget = false;
    return image;
}

// The loading picture: an island with a palm and a little boat on the sea under the sun.
void BuildPicture(GameObject& page) {
    GameObject& picture = PanelBuilder::Node("LoadingPicture", page, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {900, 620});
    PlaceLoaderPart(picture, {kPictureAside, -20});
    Shape("Sun", picture, {0.8f, 0.85f}, {0, 0}, {150, 150}, Color(1.0f, 0.86f, 0.35f), true);
    Shape("Sea", picture, {0.5f, 0.22f}, {0, 0}, {900, 260}, Color(0.16f, 0.5f, 0.85f));
    Shape("Wave", picture, {0.3f, 0.3f}, {0, 0}, {180, 14}, Color(0.6f, 0.85f, 1.0f, 0.8f));
    Shape("Wave", picture, {0.75f, 0.16f}, {0, 0}, {140, 12}, Color(0.6f, 0.85f, 1.0f, 0.8f));
    Shape("Beach", picture, {0.42f, 0.36f}, {0, 0}, {520, 150}, Color(0.98f, 0.9f, 0.6f), true);
    Shape("Grass", picture, {0.42f, 0.39f}, {0, 0}, {400, 110}, Color(0.45f, 0.8f, 0.35f), true);
    Shape("Trunk", picture, {0.5f, 0.52f}, {0, 0}, {22, 150}, Color(0.5f, 0.33f, 0.18f));
    Shape("Leaves", picture, {0.5f, 0.64f}, {0, 0}, {170, 70}, Color(0.2f, 0.62f, 0.3f), true);
    Shape("Mine", picture, {0.33f, 0.43f}, {0, 0}, {90, 70}, Color(0.36f, 0.26f, 0.2f));
    Shape("Hull", picture, {0.8f, 0.27f}, {0, 0}, {150, 40}, Color(0.62f, 0.2f, 0.16f));
    Shape("Mast", picture, {0.8f, 0.36f}, {0, 0}, {8, 110}, Color(0.36f, 0.24f, 0.14f));
    Shape("Sail", picture, {0.83f, 0.38f}, {0, 0}, {56, 80}, Color(0.96f, 0.95f, 0.9f));
}

}  // namespace

void BuildLoaderScreen(engine::Scene& scene) {
    GameObject& loaderObject = scene.CreateObject("AsyncLevelLoader");
    auto& loader = loaderObject.AddComponent<AsyncLevelLoader>();
    loaderObject.AddComponent<GameSettingsSetter>();

    GameObject& canvas = scene.CreateObject("LoaderCanvas");
    canvas.AddComponent<engine::RectTransform>();
    // At the game screen's scale, held either way; over the island that loads beneath it, until the
    // hand-over.
    PanelKit::ScreenCanvas(canvas, 100);
    GameObject& all = PanelBuilder::Fill("All", canvas);
    // The backdrop takes every press while the loader shows: the island's buttons lie live beneath
    // it, and its hidden pause button would stop the game under a loader that never seems to end.
    PanelBuilder::AddImage(all, Color(0.55f, 0.8f, 0.97f)).raycastTarget = true;
    GameObject& page =
        PanelBuilder::Node("Page", all, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, LoaderScreenFit::kUprightPage);
    page.AddComponent<LoaderScreenFit>();
    BuildPicture(page);

    GameObject& title = PanelBuilder::Node("Title", page, {0.5f, 1}, {0.5f, 1}, {0, -260}, {900, 200});
    PlaceLoaderPart(title, {kColumnAside, 230});
    // White on the pale sky reads only with a dark rim round it.
    PanelKit::Outline(PanelKit::AddLabel(title, "gameTitle", 150, Color(1.0f, 1.0f, 1.0f)), 7.0f);

    GameObject& track = PanelBuilder::Node("ProgressTrack", page, {0.5f, 0}, {0.5f, 0}, {0, 420}, {kBarWidth + 20, 70});
    PlaceLoaderPart(track, {kColumnAside, -130});
    PanelBuilder::AddImage(track, Color(0.08f, 0.15f, 0.3f, 0.6f), 35).raycastTarget = false;
    GameObject& fill = PanelBuilder::Node("Progress", track, {0, 0}, {0, 1}, {10, 0}, {kBarWidth, -20}, {0, 0.5f});
    PanelBuilder::AddImage(fill, Color(1.0f, 0.78f, 0.2f), 25).raycastTarget = false;
    GameObject& figure = PanelBuilder::Node("ProgressText", page, {0.5f, 0}, {0.5f, 0}, {0, 330}, {600, 90});
    PlaceLoaderPart(figure, {kColumnAside, -220});
    auto& text = PanelBuilder::AddText(figure, "0%", 64);
    GameObject& word = PanelBuilder::Node("Loading", page, {0.5f, 0}, {0.5f, 0}, {0, 520}, {600, 80});
    PlaceLoaderPart(word, {kColumnAside, -40});
    PanelKit::AddLabel(word, "loading", 52, Color(0.1f, 0.2f, 0.4f));

    loader.text = engine::Ref<engine::Text>(text);
    loader.progress = engine::Ref<engine::RectTransform>(fill.GetComponent<engine::RectTransform>());
    loader.all = engine::Ref<GameObject>(all);
}

}  // namespace game
