// PanelKit: the game screen's look on top of PanelBuilder's layout helpers: the palette, rounded
// cream cards under a coloured title, big rounded buttons with their label, round icon buttons and
// labels that follow the player's language. Static helpers used while a scene is built; any area's
// panels use them so the whole screen reads as one game.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VectorIcon.h"
#include "game/presentation/PanelBuilder.h"

namespace game {

class PanelKit {
public:
    // The palette of the screen.
    static constexpr engine::Color Card{1.0f, 0.97f, 0.9f, 1.0f};
    static constexpr engine::Color Ink{0.2f, 0.17f, 0.15f, 1.0f};
    static constexpr engine::Color Title{0.93f, 0.48f, 0.18f, 1.0f};
    static constexpr engine::Color Go{0.3f, 0.72f, 0.36f, 1.0f};
    static constexpr engine::Color Calm{0.25f, 0.55f, 0.85f, 1.0f};
    static constexpr engine::Color Stop{0.85f, 0.3f, 0.26f, 1.0f};
    static constexpr engine::Color Dim{0.03f, 0.03f, 0.06f, 0.6f};
    static constexpr float Radius = 36.0f;

    // The game screen's scale: by the screen's short side, so a phone held either way, a 21:9
    // desktop or a 9:21 one see the same sizes. Every canvas a player reads uses it.
    static constexpr glm::vec2 kReferenceSize{1080.0f, 1080.0f};
    // A canvas on `go` at that scale, drawn in `sortOrder` among the others.
    static engine::Canvas& ScreenCanvas(engine::GameObject& go, int sortOrder = 0);

    // A child with a rectangle: anchored (min/max), placed and sized in reference pixels.
    static engine::GameObject& Node(const std::string& name, engine::GameObject& parent, glm::vec2 anchorMin,
                                    glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size,
                                    glm::vec2 pivot = {0.5f, 0.5f}) {
        return PanelBuilder::Node(name, parent, anchorMin, anchorMax, position, size, pivot);
    }
    // A child filling its parent.
    static engine::GameObject& Fill(const std::string& name, engine::GameObject& parent) {
        return PanelBuilder::Fill(name, parent);
    }
    static engine::Image& AddImage(engine::GameObject& go, engine::Color color, float radius = 0.0f) {
        return PanelBuilder::AddImage(go, color, radius);
    }
    static engine::Text& AddText(engine::GameObject& go, const std::string& text, float size,
                                 engine::Color color = engine::Color::White()) {
        return PanelBuilder::AddText(go, text, size, color);
    }
    // A label showing a locale term in the player's language.
    static engine::Text& AddLabel(engine::GameObject& go, const std::string& term, float size,
                                  engine::Color color = engine::Color::White());
    // A dark rim round a label's glyphs, for texts drawn over the world (pop-ups, the start screen).
    static engine::Text& Outline(engine::Text& text, float width = 4.0f);

    // A centred card with its title bar; returns the card (place rows in it from the top).
    static engine::GameObject& CardPanel(engine::GameObject& parent, const std::string& name, glm::vec2 size,
                                         const std::string& titleTerm);
    // A wide rounded button with a label, centred at `y` from the card's top.
    static engine::GameObject& WideButton(engine::GameObject& card, const std::string& name, const std::string& term,
                                          engine::Color color, float y, float width = 560.0f);
    // A round button with a vector icon; the icon is its child "Icon".
    static engine::GameObject& IconButton(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                          glm::vec2 position, engine::IconShape shape, engine::Color color,
                                          float size = 104.0f);
    static engine::VectorIcon* IconOf(engine::GameObject& button);
    // A vector picture of one of the game's things, placed like Node.
    static engine::VectorIcon& Icon(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                    glm::vec2 position, float size, engine::IconShape shape, engine::Color color);
    // Under a buy button: the rewarded-video offer with its words, so the mark explains itself, and
    // a button of its own (the buy button above greys while its price is out of reach). Hidden
    // until the panel offers a video; returns the strip.
    static engine::GameObject& VideoStrip(engine::GameObject& button, float width);
};

}  // namespace game
