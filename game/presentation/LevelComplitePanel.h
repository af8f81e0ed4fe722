// LevelComplitePanel: the island-complete banner with its hint. It belongs to the play screen, so it
// is hidden while the play screen is (the walk to the boat, the fade and the voyage).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

class LevelComplitePanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> title;  // both follow the player's language
    engine::Ref<engine::Text> hint;
    engine::Ref<engine::CanvasGroup> group;

    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace game
