// LevelComplitePanel: the level-complete banner of the game screen, shown by LevelComplite when the
// island's oil is used up. Showing it plays the level-complete cue.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class LevelComplitePanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> title;  // both follow the player's language
    engine::Ref<engine::Text> hint;

    void OnEnable() override;
};

}  // namespace game
