#include "game/presentation/PanelBuilder.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/VectorIcon.h"
#include "game/presentation/LocalizedText.h"
#include "game/presentation/PanelController.h"
#include "game/presentation/ShoHidePanel.h"

namespace game {

using engine::GameObject;
using engine::RectTransform;

// The canvas is recognised by its PanelController, not its name. The first match wins, and the
// result is null when there is none.
GameObject* PanelBuilder::Canvas(engine::Scene& scene) {
    for (GameObject* go : scene.AllObjects())
        if (go->GetComponent<PanelController>()) return go;
    return nullptr;
}

GameObject& PanelBuilder::Node(const std::string& name, GameObject& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                               glm::vec2 position, glm::vec2 size, glm::vec2 pivot) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    auto& rect = go.AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    // With equal anchors this is the actual size; with anchors apart it is added to the span
    // between them.
    rect.sizeDelta = size;
    return go;
}

GameObject& PanelBuilder::Node(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                               glm::vec2 size) {
    return Node(name, parent, anchor, anchor, position, size);
}

GameObject& PanelBuilder::Fill(const std::string& name, GameObject& parent, float inset) {
    GameObject& go = Node(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Replaces the zero size with the same inset on all four sides.
    go.GetComponent<RectTransform>()->Stretch(inset, inset, inset, inset);
    return go;
}

engine::Image& PanelBuilder::AddImage(GameObject& go, engine::Color color, float radius) {
    auto& image = go.AddComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = radius;
    return image;
}

engine::Text& PanelBuilder::AddText(GameObject& go, const std::string& text, float size, engine::Color color) {
    auto& t = go.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    return t;
}

engine::Button& PanelBuilder::AddButton(GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                                        engine::Color color, const std::string& captionTerm) {
    GameObject& go = Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    AddImage(go, color, 24);
    auto& button = go.AddComponent<engine::Button>();
    GameObject& label = Fill("Label", go);
    AddText(label, "", 46).raycastTarget = false;
    label.AddComponent<LocalizedText>().SetTerm(captionTerm);
    return button;
}

engine::Text& PanelBuilder::AddCostRow(GameObject& parent, glm::vec2 position) {
    GameObject& cost = Node("Cost", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {500, 90});
    GameObject& coin = Node("Coin", cost, {0, 0.5f}, {0, 0.5f}, {60, 0}, {70, 70});
    auto& icon = coin.AddComponent<engine::VectorIcon>();
    icon.shape = engine::IconShape::Coin;
    icon.color = engine::Color(1.0f, 0.78f, 0.15f);
    GameObject& label = Node("CostText", cost, {0, 0}, {1, 1}, {50, 0}, {-100, 0});
    return AddText(label, "0", 60, engine::Color(1.0f, 0.9f, 0.5f));
}

ShoHidePanel& PanelBuilder::AddPopPanel(GameObject& go, engine::Color background) {
    // Call this before adding other children, so that the background comes first among them and
    // lies behind.
    GameObject& bg = Fill("Background", go);
    AddImage(bg, background, 36);
    auto& panel = go.AddComponent<ShoHidePanel>();
    panel.background = engine::Ref<RectTransform>(bg.GetComponent<RectTransform>());
    return panel;
}

void PanelBuilder::AddPart(ShoHidePanel& panel, GameObject& part) {
    // The part needs a RectTransform, as every object from Node has; parts are kept in the order
    // they are added.
    panel.partPanels.emplace_back(part.GetComponent<RectTransform>());
}

}  // namespace game
