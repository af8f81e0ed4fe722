// LevelComplite: the level-complete prompt of an island (a scene singleton). The level shows it
// when its last watched pump runs dry; the prompt, the objects it brings up and the guide line to
// the dock stay until the passage is taken.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/flow/Singleton.h"

namespace game {

class EndPanel;

class LevelComplite : public Singleton<LevelComplite> {
public:
    std::vector<engine::Ref<engine::GameObject>> parentChildrens;  // shown while the prompt is up
    engine::Ref<EndPanel> levelComplitePanel;
    engine::Ref<engine::GameObject> lineRenderer;  // the guide line, may be absent

    static void SetEnable();
    static void SetDisable();
    void SetLineDisable();

    bool IsShown() const { return shown_; }

private:
    bool shown_ = false;
};

}  // namespace game
