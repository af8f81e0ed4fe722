// Models: the game's low-poly, flat-shaded models, each built in code once per renderer and shared by
// every object that shows it. Any area gives its object a look with one call when it builds it:
//     Models::Give(pumpObject, ModelKind::OilPump);
// The model stands on the object's origin (its base at y = 0), faces -z (toward the camera) and
// follows the object as it moves. Headless runs build no meshes and draw nothing.
#pragma once

#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/MeshData.h"

namespace engine {
class MeshRenderer;
}

namespace game {

enum class ModelKind {
    MineEntrance,        // timber head of the shaft on the surface: posts, lintel and roof
    MineEntranceInside,  // the entrance's floor, back posts and dark back wall (left out from the mine)
    OilPump,             // a pump jack on its plate, the size of a tunnel bay
    OilShop,             // an oil yard: banded tank with a ladder, pipe and tap over a barrel, counter, sign
    GemShop,             // a jeweller's stall: counter, cut stones on cushions, a roof with a stone on its sign
    ToolShop,            // a smith's bench: anvil, pick and canister on it, tools hung on the board behind
    UpgradeStand,        // a pedestal with an arrow board
    PumpStand,
    IdleIncome,   // the idle-income station's pump: housing, motor, gauge, on the plinth's tank side
    BalloonTank,  // the round tank on legs that fills while the player is away
    LiftCabin,    // the cage riding the shaft (the cable is drawn per frame to the head frame)
    Dock,         // planks on posts, reaching out over the sea
    Boat,
    Chest,
    Trolley,
    Tree,
    Rock,
    BackTank,    // the oil canister the miner carries, hanging down and back from its strap point
    IdleBase,    // the idle station's concrete plinth, 2.6 square
    IdlePad,     // the plot where the idle station is bought: a slab with a hazard-striped rim, 3 square
    DockMarker,  // a golden arrow pointing down at the dock, its point at the origin
    Gem,         // a cut stone of unit size, white: tinted per instance (the last kind)
};

class Models {
public:
    // Adds a MeshRenderer showing `kind` (null headless). `localFrame` places the model inside the
    // object (a seller's stand turned to the road, a tank lifted onto its legs).
    static engine::MeshRenderer* Give(engine::GameObject& go, ModelKind kind,
                                      const glm::mat4& localFrame = glm::mat4(1.0f));
    // The mesh of a kind for this renderer (Meshes::None headless).
    static engine::MeshId MeshFor(ModelKind kind);
    // The model on the CPU: built fresh on every call (tests and the mine's own mesh use it).
    static engine::MeshData Build(ModelKind kind);
    static const char* Name(ModelKind kind);
    // A pipe from `from` to `to` in the object's frame, bent once at a right angle (along x, then
    // along z) with flanges at both ends and the elbow: the mesh is made once per run.
    static engine::MeshRenderer* GivePipe(engine::GameObject& go, const glm::vec3& from, const glm::vec3& to);
    static engine::MeshData BuildPipe(const glm::vec3& from, const glm::vec3& to);

    // The palette every model draws from, so the island reads as one place.
    static constexpr glm::vec4 Grass{0.46f, 0.74f, 0.34f, 1.0f};
    static constexpr glm::vec4 GrassDark{0.36f, 0.62f, 0.28f, 1.0f};
    static constexpr glm::vec4 Sand{0.93f, 0.84f, 0.6f, 1.0f};
    static constexpr glm::vec4 Earth{0.52f, 0.36f, 0.24f, 1.0f};
    static constexpr glm::vec4 Rock{0.36f, 0.28f, 0.22f, 1.0f};
    static constexpr glm::vec4 RockDark{0.25f, 0.19f, 0.15f, 1.0f};
    static constexpr glm::vec4 TunnelFloor{0.45f, 0.34f, 0.25f, 1.0f};
    static constexpr glm::vec4 Timber{0.62f, 0.42f, 0.24f, 1.0f};
    static constexpr glm::vec4 TimberDark{0.42f, 0.27f, 0.15f, 1.0f};
    static constexpr glm::vec4 Steel{0.58f, 0.62f, 0.68f, 1.0f};
    static constexpr glm::vec4 SteelDark{0.3f, 0.33f, 0.38f, 1.0f};
    static constexpr glm::vec4 Oil{0.12f, 0.1f, 0.12f, 1.0f};
    static constexpr glm::vec4 Gold{0.98f, 0.78f, 0.2f, 1.0f};
    static constexpr glm::vec4 Sea{0.18f, 0.52f, 0.78f, 1.0f};
    static constexpr glm::vec4 Shallows{0.36f, 0.74f, 0.86f, 1.0f};
};

}  // namespace game
