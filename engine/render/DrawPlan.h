// DrawPlan: turns a frame's batches into draw groups, one per (mesh, material), opaque first.
// Owned by a renderer and rebuilt every frame; both renderers use it so their stats agree.
#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderFrame.h"

namespace engine {

struct InstanceData {
    glm::mat4 model;
    glm::vec4 colour;
};

struct DrawGroup {
    MeshId mesh = Meshes::None;
    Material material;
    bool blended = false;
    std::size_t firstInstance = 0;  // into DrawPlan::instances (when packed)
    std::size_t instanceCount = 0;
};

class DrawPlan {
public:
    using MeshKnown = std::function<bool(MeshId)>;

    // Groups the frame's batches. Batches naming an unknown mesh are skipped (warned once per id).
    // With pack, instances are copied group by group into `instances` ready for one upload.
    void Build(const RenderFrame& frame, const MeshKnown& meshKnown, bool pack);
    // The order to draw `groups` in: the opaque ones by `nearest` (how near the eye each comes),
    // nearest first, then the blended ones as they stand.
    static std::vector<std::size_t> NearestFirst(const std::vector<DrawGroup>& groups,
                                                 const std::vector<float>& nearest);

    std::vector<DrawGroup> groups;
    std::vector<InstanceData> instances;
    std::size_t instanceCount = 0;

private:
    struct Key {
        MeshId mesh;
        Material material;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    std::unordered_map<Key, std::size_t, KeyHash> groupIndex_;
    std::vector<std::vector<std::size_t>> groupBatches_;
    std::unordered_set<MeshId> warnedMeshes_;
    bool warnedColours_ = false;
};

}  // namespace engine
