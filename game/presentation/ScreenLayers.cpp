#include "game/presentation/ScreenLayers.h"

#include <array>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/PanelBuilder.h"

namespace game {

namespace {

constexpr std::array<std::string_view, ScreenLayers::kCount> kNames = {
    "Layer.Hud", "Layer.WorldPanels", "Layer.Hints", "Layer.Banners", "Layer.Modals", "Layer.Pause", "Layer.Veil"};

engine::GameObject* Child(engine::GameObject& canvas, std::string_view name) {
    for (engine::Transform* child : canvas.transform().children())
        if (child->gameObject().name() == name) return &child->gameObject();
    return nullptr;
}

}  // namespace

std::string_view ScreenLayers::Name(ScreenLayer layer) { return kNames[static_cast<size_t>(layer)]; }

void ScreenLayers::Build(engine::GameObject& canvas) {
    for (int i = 0; i < kCount; ++i) Of(canvas, static_cast<ScreenLayer>(i));
}

engine::GameObject& ScreenLayers::Of(engine::GameObject& canvas, ScreenLayer layer) {
    if (engine::GameObject* found = Child(canvas, Name(layer))) return *found;
    engine::GameObject& node = PanelBuilder::Fill(std::string(Name(layer)), canvas);
    // Under the first layer above it that is already there, so the order holds whatever the build order.
    int index = node.transform().GetSiblingIndex();
    for (int above = static_cast<int>(layer) + 1; above < kCount; ++above)
        if (engine::GameObject* next = Child(canvas, kNames[static_cast<size_t>(above)])) {
            index = next->transform().GetSiblingIndex();
            break;
        }
    node.transform().SetSiblingIndex(index);
    return node;
}

engine::GameObject* ScreenLayers::Of(engine::Scene& scene, ScreenLayer layer) {
    engine::GameObject* canvas = PanelBuilder::Canvas(scene);
    return canvas ? &Of(*canvas, layer) : nullptr;
}

int ScreenLayers::LayerOf(const engine::GameObject& node) {
    for (const engine::Transform* t = &node.transform(); t; t = t->parent())
        for (int i = 0; i < kCount; ++i)
            if (t->gameObject().name() == kNames[static_cast<size_t>(i)]) return i;
    return -1;
}

bool ScreenLayers::Showing(engine::GameObject& canvas, ScreenLayer layer) {
    engine::GameObject* node = Child(canvas, Name(layer));
    if (!node || !node->activeInHierarchy()) return false;
    for (engine::Graphic* g : node->GetComponentsInChildren<engine::Graphic>(false))
        if (g->isActiveAndEnabled() && g->color.a > 0.02f) return true;
    return false;
}

}  // namespace game
