#include "engine/tween/PathTween.h"

namespace engine {

PathTween::PathTween(GameObject& target, std::vector<glm::vec3> points, const PathOptions& options)
    : target_(target), points_(std::move(points)), options_(options) {
    SetOwner(&target);
}

void PathTween::Capture() {
    GameObject* go = target_.Get();
    if (!go) return;
    const Transform& t = go->transform();
    const glm::vec3 start = options_.local ? t.localPosition() : t.position();
    // Each point is offset from the start, not from the point before: from x = 1, offsets 2 and 5
    // give 3 and 6.
    if (relative)
        for (glm::vec3& p : points_) p += start;
    path_ = TweenPath(start, points_, options_.kind, options_.resolution);
}

void PathTween::Apply(float eased) {
    GameObject* go = target_.Get();
    if (!go) return;
    const glm::vec3 p = path_.At(eased, options_.speed);
    if (options_.local) go->transform().SetLocalPosition(p);
    else go->transform().SetPosition(p);
}

}  // namespace engine
