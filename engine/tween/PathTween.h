// PathTween: moves a transform along a TweenPath (a polyline or cubic Bézier chain) that starts where
// the object stands when the tween starts. Made by Tweens; dies silently with its target's object.
#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenPath.h"

namespace engine {

class PathTween : public TweenCore {
public:
    // With SetRelative the points are offsets from the start.
    PathTween(GameObject& target, std::vector<glm::vec3> points, const PathOptions& options);

    const TweenPath& path() const { return path_; }

protected:
    void Capture() override;
    void Apply(float eased) override;

private:
    Ref<GameObject> target_;
    std::vector<glm::vec3> points_;
    PathOptions options_;
    TweenPath path_;
};

}  // namespace engine
