// PanelBuilder: small helpers that lay out the screen panels an island part adds to the level's
// game canvas (rect nodes, images, texts, buttons, a pop-in panel). Used while a scene is built.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class ShoHidePanel;

class PanelBuilder {
public:
    // The level's game canvas (the object holding the PanelController), or null.
    static engine::GameObject* Canvas(engine::Scene& scene);

    static engine::GameObject& Node(const std::string& name, engine::GameObject& parent, glm::vec2 anchorMin,
                                    glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size,
                                    glm::vec2 pivot = {0.5f, 0.5f});
    // The same, held at one anchor point of its parent.
    static engine::GameObject& Node(const std::string& name, engine::GameObject& parent, glm::vec2 anchor,
                                    glm::vec2 position, glm::vec2 size);
    static engine::GameObject& Fill(const std::string& name, engine::GameObject& parent, float inset = 0.0f);
    static engine::Image& AddImage(engine::GameObject& go, engine::Color color, float radius = 0.0f);
    static engine::Text& AddText(engine::GameObject& go, const std::string& text, float size,
                                 engine::Color color = engine::Color::White());
    // A rounded button labelled with the localization term `captionTerm` (in the player's language);
    // returns the button.
    static engine::Button& AddButton(engine::GameObject& parent, const std::string& name, glm::vec2 position,
                                     glm::vec2 size, engine::Color color, const std::string& captionTerm);
    // A price row: a coin and the amount beside it; returns the amount's text.
    static engine::Text& AddCostRow(engine::GameObject& parent, glm::vec2 position);
    // A pop-in panel: a background that unfolds and parts that pop in (each added with AddPart).
    static ShoHidePanel& AddPopPanel(engine::GameObject& go, engine::Color background);
    static void AddPart(ShoHidePanel& panel, engine::GameObject& part);
};

}  // namespace game
