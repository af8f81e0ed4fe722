// ScreenLayers: the game screen's one stacking order, bottom to top. Every panel an island part
// adds to the game canvas goes into the layer it belongs to, so the order on screen (and which panel
// a tap reaches first) never depends on which part happened to be built last:
//   Hud          the counters, the corner switches, the joystick, pop-ups and the start panel
//   WorldPanels  the panels a shop, pump or stand opens beside what it sells
//   Hints        the hint window and the first-time guide's hand
//   Banners      the island-complete banner, the voyage's skip hint
//   Modals       the dock, the end screen, the connection block screen (modal adverts and the
//                compliance screens are canvases of their own, drawn above the game canvas; the
//                desktop's advert strip is one drawn below it)
//   Pause        the pause menu and its settings card
//   Veil         the fade every island opens from
#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace game {

enum class ScreenLayer { Hud, WorldPanels, Hints, Banners, Modals, Pause, Veil };

class ScreenLayers {
public:
    static constexpr int kCount = 7;

    // Makes every layer under the canvas, in order. Called once, before anything is put on it.
    static void Build(engine::GameObject& canvas);
    // The layer's node under the canvas; made in its place when the canvas was built without layers.
    static engine::GameObject& Of(engine::GameObject& canvas, ScreenLayer layer);
    // The layer of the level's game canvas, or null for a scene without a game screen.
    static engine::GameObject* Of(engine::Scene& scene, ScreenLayer layer);
    // The layer a node sits in, or -1 when it is not on a game canvas layer.
    static int LayerOf(const engine::GameObject& node);
    // Something is drawn on the layer now: a graphic under it that is active and not see-through.
    static bool Showing(engine::GameObject& canvas, ScreenLayer layer);
    static std::string_view Name(ScreenLayer layer);
};

}  // namespace game
