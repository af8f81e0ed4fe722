#include "engine/render/DrawPlan.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

#include "engine/core/Log.h"

namespace engine {

std::vector<std::size_t> DrawPlan::NearestFirst(const std::vector<DrawGroup>& groups,
                                                const std::vector<float>& nearest) {
    std::vector<std::size_t> order(groups.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (groups[a].blended != groups[b].blended) return !groups[a].blended;
        return !groups[a].blended && nearest[a] < nearest[b];
    });
    return order;
}

std::size_t DrawPlan::KeyHash::operator()(const Key& key) const { return key.material.Hash() * 31u + key.mesh; }

void DrawPlan::Build(const RenderFrame& frame, const MeshKnown& meshKnown, bool pack) {
    groups.clear();
    instances.clear();
    instanceCount = 0;
    groupIndex_.clear();
    for (auto& list : groupBatches_) list.clear();

    for (std::size_t b = 0; b < frame.batches.size(); ++b) {
        const InstanceBatch& batch = frame.batches[b];
        if (batch.transforms.empty()) continue;
        if (!meshKnown(batch.mesh)) {
            if (warnedMeshes_.insert(batch.mesh).second)
                Log::Warning("Render: skipping batch with unknown mesh id {} ({} instances)", batch.mesh,
                             batch.transforms.size());
            continue;
        }
        if (!batch.colours.empty() && batch.colours.size() != batch.transforms.size() && !warnedColours_) {
            warnedColours_ = true;
            Log::Warning("Render: batch has {} colours for {} instances; missing ones draw white", batch.colours.size(),
                         batch.transforms.size());
        }
        const Key key{batch.mesh, batch.material};
        auto [it, inserted] = groupIndex_.try_emplace(key, groups.size());
        if (inserted) {
            DrawGroup group;
            group.mesh = batch.mesh;
            group.material = batch.material;
            group.blended = batch.material.colour.a < 1.0f;
            groups.push_back(group);
            if (groupBatches_.size() < groups.size()) groupBatches_.resize(groups.size());
        }
        groups[it->second].instanceCount += batch.transforms.size();
        groupBatches_[it->second].push_back(b);
        instanceCount += batch.transforms.size();
    }

    // Opaque groups go nearest first, so the depth test turns away the hidden fragments of what
    // lies behind before they are shaded (fill is what a software rasteriser pays for). Blended
    // groups go last so they mix with the finished opaque picture.
    const glm::vec3 eye = frame.camera.EyePosition();
    std::vector<float> nearest(groups.size(), std::numeric_limits<float>::max());
    for (std::size_t g = 0; g < groups.size(); ++g)
        for (const std::size_t b : groupBatches_[g])
            for (const glm::mat4& m : frame.batches[b].transforms)
                nearest[g] = std::min(nearest[g], glm::distance(eye, glm::vec3(m[3])));
    const std::vector<std::size_t> order = NearestFirst(groups, nearest);

    std::vector<DrawGroup> sorted;
    sorted.reserve(groups.size());
    if (pack) instances.reserve(instanceCount);
    std::size_t first = 0;
    for (const std::size_t g : order) {
        DrawGroup group = groups[g];
        group.firstInstance = first;
        first += group.instanceCount;
        if (pack) {
            for (const std::size_t b : groupBatches_[g]) {
                const InstanceBatch& batch = frame.batches[b];
                for (std::size_t i = 0; i < batch.transforms.size(); ++i) {
                    const glm::vec4 colour = i < batch.colours.size() ? batch.colours[i] : glm::vec4(1.0f);
                    instances.push_back({batch.transforms[i], colour});
                }
            }
        }
        sorted.push_back(group);
    }
    groups = std::move(sorted);
}

}  // namespace engine
