// IslandView: draws the island each frame: sky, sea and surface (MeshRenderers made at build time),
// every visible ground shard in its ground or gem colour, falling debris and flying gems (the shard
// looks the mining area keeps), the miner as his animated stick figure holding the pick, and hit
// dust. One per level scene, on the "IslandView" object; its per-frame pass is a RenderSystem
// frame provider registered while it is enabled.
#pragma once

#include <vector>
#include <glm/vec3.hpp>

#include "engine/anim/StickFigurePose.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderFrame.h"

namespace game {

class ShardRenderer;

class IslandView : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> player;
    glm::vec4 minerColour{0.12f, 0.12f, 0.14f, 1.0f};
    glm::vec4 pickHeadColour{0.6f, 0.62f, 0.68f, 1.0f};
    glm::vec4 pickHandleColour{0.55f, 0.36f, 0.2f, 1.0f};
    float limbWidth = 0.09f;
    // Frames between rescans of the scene for shard looks (new debris, new blocks).
    int rescanFrames = 30;

    // Builds sky, sea, surface and the mine's back wall as MeshRenderers under this object.
    void BuildBackdrop(float mineDepth, float mineWidth);

    void OnEnable() override;
    void OnDisable() override;

    // Dust where the pick hit the ground.
    static void OnGroundHit(const glm::vec3& position);

    // Appends this frame's shards and miner to a frame (the frame provider; public for benchmarks).
    void AppendTo(engine::RenderFrame& frame);
    size_t ShardCount() const { return shards_.size(); }

private:
    void Rescan();
    void AppendMiner(engine::RenderFrame& frame);
    engine::StickFigurePose CurrentPose();

    int providerId_ = 0;
    int framesToRescan_ = 0;
    size_t lastObjectCount_ = 0;
    std::vector<engine::Ref<ShardRenderer>> shards_;
    float idleTime_ = 0.0f;
    float runTime_ = 0.0f;
    glm::vec3 lastPlayerPosition_{0.0f};
    bool havePlayerPosition_ = false;
};

}  // namespace game
