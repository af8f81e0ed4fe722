// PresentationParts: the island builder's "presentation" part (order 800): the sound components, the
// game screen (fader, counters, joystick, dialog, start and end panels, sound and vibration
// switches) and the island's look. RegisterPresentationParts() is called once by the app; it also
// installs the hooks through which the spine, movement and the save record reach presentation.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/json/Json.h"

#include <map>
#include <string>

namespace game {

void RegisterPresentationParts();

// Builds everything the part builds into `scene`; `player` may be null. Returns the canvas root.
// Call inside a Runtime::BuildScope.
// The world is laid from `recipe` and the objects built so far get their models (`anchors` by name).
engine::GameObject& BuildPresentation(engine::Scene& scene, engine::GameObject* player,
                                      const engine::json::Json& recipe,
                                      const std::map<std::string, engine::GameObject*>& anchors);
// The same over a bare island with one tunnel (benchmarks).
engine::GameObject& BuildPresentation(engine::Scene& scene, engine::GameObject* player, float mineDepth,
                                      float mineWidth);

}  // namespace game
