#include "game/presentation/PanelKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/presentation/LocalizedText.h"

namespace game {

using engine::Color;
using engine::GameObject;

engine::Canvas& PanelKit::ScreenCanvas(GameObject& go, int sortOrder) {
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.referenceResolution = kReferenceSize;
    canvas.sortOrder = sortOrder;
    return canvas;
}

engine::Text& PanelKit::AddLabel(GameObject& go, const std::string& term, float size, Color color) {
    auto& text = AddText(go, "", size, color);
    // The text above starts empty because its words come from this component.
    go.AddComponent<LocalizedText>().SetTerm(term);
    return text;
}

engine::Text& PanelKit::Outline(engine::Text& text, float width) {
    text.outlineColor = Color(0.08f, 0.06f, 0.05f, 0.9f);
    text.outlineWidth = width;
    return text;
}

GameObject& PanelKit::CardPanel(GameObject& parent, const std::string& name, glm::vec2 size,
                                const std::string& titleTerm) {
    GameObject& card = Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    // A soft drop shadow, the card, and the title bar across its top.
    GameObject& shadow = Node("Shadow", card, {0, 0}, {1, 1}, {8, -12}, {0, 0});
    AddImage(shadow, Color(0, 0, 0, 0.25f), Radius);
    GameObject& body = Fill("Body", card);
    AddImage(body, Card, Radius).outlineWidth = 0.0f;
    GameObject& title = Node("Title", card, {0, 1}, {1, 1}, {0, 0}, {0, 130}, {0.5f, 1});
    AddImage(title, Title, Radius);
    GameObject& label = Fill("Label", title);
    AddLabel(label, titleTerm, 64);
    return card;
}

GameObject& PanelKit::WideButton(GameObject& card, const std::string& name, const std::string& term, Color color,
                                 float y, float width) {
    // `y` counts downward while the canvas counts upward, hence the minus. With y = 225 the button
    // spans 165 to 285 below the card's top.
    GameObject& go = Node(name, card, {0.5f, 1}, {0.5f, 1}, {0, -y}, {width, 120});
    // Half the height of 120, which makes the ends full half circles.
    AddImage(go, color, 60);
    go.AddComponent<engine::Button>();
    GameObject& label = Fill("Label", go);
    // The label covers the button, so it must let presses through.
    AddLabel(label, term, 52).raycastTarget = false;
    return go;
}

GameObject& PanelKit::IconButton(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                                 engine::IconShape shape, Color color, float size) {
    GameObject& go = Node(name, parent, anchor, anchor, position, {size, size});
    auto& disc = AddImage(go, color);
    disc.shape = engine::ImageShape::Ellipse;
    disc.outlineColor = Color(1, 1, 1, 0.9f);
    disc.outlineWidth = 5.0f;
    go.AddComponent<engine::Button>();
    GameObject& iconGo = Node("Icon", go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {size * 0.58f, size * 0.58f});
    iconGo.AddComponent<engine::VectorIcon>().shape = shape;
    return go;
}

engine::VectorIcon& PanelKit::Icon(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                                   float size, engine::IconShape shape, Color color) {
    GameObject& go = Node(name, parent, anchor, anchor, position, {size, size});
    auto& icon = go.AddComponent<engine::VectorIcon>();
    icon.shape = shape;
    icon.color = color;
    return icon;
}

GameObject& PanelKit::VideoStrip(GameObject& button, float width) {
    GameObject& strip = Node("RewardMark", button, {0.5f, 0}, {0.5f, 0}, {0, -30}, {width, 52});
    AddImage(strip, Calm, 26);
    // A button of its own: the offer stays pressable while the price above it is out of reach.
    strip.AddComponent<engine::Button>();
    Icon(strip, "Video", {0, 0.5f}, {34, 0}, 40, engine::IconShape::Video, Color::White());
    GameObject& label = Node("Label", strip, {0, 0}, {1, 1}, {24, 0}, {-60, 0});
    auto& text = AddLabel(label, "buttonWatchVideo", 30);
    text.autoSize = true;
    text.minFontSize = 18;
    strip.SetActive(false);
    return strip;
}

engine::VectorIcon* PanelKit::IconOf(GameObject& button) {
    // Looks at direct children only and returns the first icon found.
    for (engine::Transform* child : button.transform().children())
        if (auto* icon = child->gameObject().GetComponent<engine::VectorIcon>()) return icon;
    return nullptr;
}

}  // namespace game
