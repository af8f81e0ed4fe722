// ScreenPlacement: where a panel of the game screen sits on a portrait screen and on a landscape one.
// A phone held upright has room above and below the miner, a wide screen beside it, so the hint
// window, the banner and the shop panels each take a different place by the screen's shape; the
// place is applied whenever the shape changes.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiRect.h"

namespace game {

class ScreenPlacement : public engine::Behaviour {
public:
    struct Place {
        glm::vec2 anchor{0.5f, 0.5f};  // the point of the parent the panel hangs from
        glm::vec2 pivot{0.5f, 0.5f};   // the point of the panel held there
        glm::vec2 position{0.0f, 0.0f};
    };
    Place portrait;
    Place landscape;
    // A second place for each shape, taken while `aside` is set: the panel's owner moves it there
    // while its first place is in use (the hint window, over the miner or a shop's panel).
    Place portraitAside;
    Place landscapeAside;
    bool aside = false;

    // Both places, set on the panel's rectangle for the screen it is on now.
    static ScreenPlacement& Add(engine::GameObject& panel, const Place& portrait, const Place& landscape);

    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();
    // The place for the screen's shape now, first or second.
    const Place& PlaceFor(bool second) const;
    // Where the panel stands at that place, in screen pixels (as laid out, before any pop-in scale);
    // empty before the canvas has a size.
    engine::UiRect RectAt(const Place& place) const;
};

}  // namespace game
