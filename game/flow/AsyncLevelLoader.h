// AsyncLevelLoader: the loader scene (build index 0), the first scene of the app. Loads the island
// the level sequence picks in the background behind the title and a loading picture, fills the
// progress bar with its "{0}%" figure, then hands over to the island and unloads itself. It runs on
// real time: game time stops under it when the island's pause menu opens (the back key, a trip to the
// background), and the menu is to be there once the loader has gone, not keep the loader up.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class AsyncLevelLoader : public engine::Behaviour {
public:
    // Authored.
    engine::Ref<engine::Text> text;               // the progress figure
    engine::Ref<engine::RectTransform> progress;  // the bar; its right edge moves
    engine::Ref<engine::GameObject> all;          // the loader's visible objects

    // Run time: the bar's full width and right offset at start.
    float defaultWidth = 0.0f;
    float defaultRightOffset = 0.0f;
    float shownProgress = 0.0f;

    void Start() override;
    engine::Routine LoadLevel();

    // Text and bar for a shown progress p in 0..1.
    void Show(float p);
};

}  // namespace game
