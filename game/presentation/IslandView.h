// IslandView: draws the island. At build time it lays the sea, the island's ground and mine
// (IslandMesh) and dresses every building, machine, shaft and stairway with its model; each frame it
// adds every visible ground shard (shaded apart, gems cut as stones), debris fading as it falls,
// flying gems, the lift cables, and the miner as his animated stick figure with his pick and his blob
// shadow. One per level scene, on the "IslandView" object; its per-frame pass is a
// RenderSystem frame provider registered while it is enabled.
#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/StickFigurePose.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/json/Json.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderFrame.h"
#include "game/presentation/IslandLook.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class IslandMesh;
class ShardRenderer;
class ShardOfGround;

class IslandView : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> player;
    glm::vec4 minerColour{0.12f, 0.12f, 0.14f, 1.0f};
    glm::vec4 pickHeadColour{0.6f, 0.62f, 0.68f, 1.0f};
    glm::vec4 pickHandleColour{0.55f, 0.36f, 0.2f, 1.0f};
    float limbWidth = 0.09f;
    // Frames between rescans of the scene for shard looks (new debris, new blocks).
    int rescanFrames = 30;

    // Lays the sea and the island's ground and mine from the recipe as MeshRenderers under this
    // object, and gives the objects the builder made so far (found by name in `anchors`) their models.
    void BuildWorld(const engine::json::Json& recipe, const std::map<std::string, engine::GameObject*>& anchors);

    void OnEnable() override;
    void OnDisable() override;

    // Dust where the pick hit the ground.
    static void OnGroundHit(const glm::vec3& position);

    // Appends this frame's shards and miner to a frame (the frame provider; public for benchmarks).
    void AppendTo(engine::RenderFrame& frame);
    size_t ShardCount() const { return shards_.size(); }

private:
    void Rescan();
    void AppendMiner(engine::RenderFrame& frame, bool underground);
    // The light of the frame: the sun, sky and shadows over the surface, the lamps in the mine.
    void Light(engine::RenderFrame& frame, bool underground) const;
    void AppendShards(engine::RenderFrame& frame);
    void DressLifts(const engine::json::Json& recipe, const std::map<std::string, engine::GameObject*>& anchors);
    void DressStairs(const engine::json::Json& recipe);
    void DressSurface(const engine::json::Json& recipe, const std::map<std::string, engine::GameObject*>& anchors);
    // Where the paths run between the mine, the shops, the spawn and the dock, and what stands on
    // the grass, from the objects the builder made.
    static void LayOutWays(IslandMesh& island, const std::map<std::string, engine::GameObject*>& anchors);
    // The paths with their pebbles; grass tufts, flowers, rocks, bushes, fences, lamps, as the
    // recipe asks, on the grass's relief; and clouds in the sky.
    void DressScenery(const IslandMesh& island, const engine::json::Json& recipe);
    engine::MeshRenderer* AddModel(const std::string& name, const std::function<engine::MeshData()>& build,
                                   const engine::Material& material);
    // Turns a set of models on or off together; `state` remembers the last call (-1 for none yet).
    static void Show(std::vector<engine::Ref<engine::MeshRenderer>>& models, int& state, bool shown);
    engine::GameObject& Prop(const std::string& name, const glm::vec3& position);

    struct Cable {
        engine::Ref<engine::GameObject> cabin;
        glm::vec3 head{0.0f};
    };
    std::vector<Cable> cables_;
    struct ShardLook {
        engine::Ref<ShardRenderer> look;
        engine::Ref<ShardOfGround> shard;
        float shade = 1.0f;
        float edge = 0.5f;
    };
    engine::StickFigurePose CurrentPose();

    int providerId_ = 0;
    int framesToRescan_ = 0;
    size_t lastObjectCount_ = 0;
    std::vector<ShardLook> shards_;
    engine::MeshId gemMesh_ = 0;
    IslandLook look_;
    // The grass's dressing and the clouds, drawn above ground only (a mine view never sees them).
    std::vector<engine::Ref<engine::MeshRenderer>> surfaceOnly_;
    // The shops and stands on the grass, left out while the island is seen cut open from the mine.
    std::vector<engine::Ref<engine::MeshRenderer>> overTheCut_;
    int overTheCutShown_ = -1;
    engine::Ref<engine::MeshRenderer> mineGround_;
    engine::Ref<engine::MeshRenderer> surfaceGround_;
    glm::vec3 groundLow_{0.0f}, groundHigh_{0.0f};  // the grass plate and its earth
    int surfaceShown_ = -1;
    std::vector<engine::PointLight> lamps_;
    float surfaceTop_ = 0.0f;
    float mineFaceZ_ = 0.0f;   // the rock's cut face
    float mineFrontZ_ = 0.0f;  // the front of the ground blocks: debris fades out between the two
    float idleTime_ = 0.0f;
    float runTime_ = 0.0f;
    glm::vec3 lastPlayerPosition_{0.0f};
    bool havePlayerPosition_ = false;
};

}  // namespace game
