// LevelComplite: the level-complete prompt of a level scene (scene singleton). The level shows it
// once its last watched pump runs dry; the voyage hides it. It shows the level-complete panel, the
// objects that belong with the prompt and the dashed guide line to the dock.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/flow/Singleton.h"

namespace game {

class LevelComplitePanel;

class LevelComplite : public Singleton<LevelComplite> {
public:
    // Authored, hidden until the prompt shows (a dry island restored at start-up shows it at once,
    // before this component's own start-up).
    std::vector<engine::Ref<engine::GameObject>> parentChildrens;
    engine::Ref<engine::GameObject> lineRenderer;  // may be absent

    static void SetEnable();
    static void SetDisable();
    void SetLineDisable();
    // Hides what stands over the dock (its arrow), the line aside: the boat takes the miner away.
    void SetMarkersDisable();

    // The panel under the scene's panel controller, found on first use.
    LevelComplitePanel* Panel();
    bool IsShown() const { return isShown_; }

private:
    engine::Ref<LevelComplitePanel> panel_;
    bool panelSearched_ = false;
    bool isShown_ = false;
};

}  // namespace game
