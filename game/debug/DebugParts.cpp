#include "game/debug/DebugParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/debug/DebugCamera.h"
#include "game/debug/DebugController.h"
#include "game/debug/DebugMenuController.h"
#include "game/debug/GUIDebugBehaviour.h"
#include "game/level/IslandParts.h"

namespace game {

void StartDebugOverlay() { GUIDebugBehaviour::Instance(); }

void RegisterDebugParts() {
    IslandParts::Register(
        "debug", 850,
        [](IslandBuildContext&, const engine::json::Json&) {
            StartDebugOverlay();
            engine::GameObject* canvas = engine::GameObject::Find("GameCanvas");
            if (!canvas) return;
            engine::GameObject& entry = engine::GameObject::Create("DebugController", &canvas->transform());
            entry.AddComponent<engine::RectTransform>().Stretch(0, 0, 0, 0);
            // The opening button: a small grey square under the top-right switches.
            engine::GameObject& button = engine::GameObject::Create("DebugButton", &entry.transform());
            auto& rect = button.AddComponent<engine::RectTransform>();
            rect.SetAnchors({1, 1}, {1, 1});
            rect.anchoredPosition = {-60, -260};
            rect.sizeDelta = {80, 80};
            auto& image = button.AddComponent<engine::Image>();
            image.color = engine::Color(0.3f, 0.3f, 0.35f, 0.85f);
            image.cornerRadius = 16;
            button.AddComponent<engine::Button>();
            engine::GameObject& menu = engine::GameObject::Create("DebugMenu", &entry.transform());
            menu.AddComponent<DebugMenuController>();
            menu.AddComponent<DebugCamera>();
            auto& controller = entry.AddComponent<DebugController>();
            controller.button = engine::Ref<engine::GameObject>(button);
            controller.panel = engine::Ref<engine::GameObject>(menu);
            engine::Ref<DebugController> self(controller);
            button.GetComponent<engine::Button>()->onClick.AddListener([self] {
                if (self) self->ToggleMenu();
            });
        },
        {}, true);
}

}  // namespace game
