// CrossPromoManager: the game screen's cross-promotion card (a scene singleton of every level
// scene from the second island on). Prepared but never shown: it is removed on the first island
// and stays invisible on later ones, and its show step does nothing, so a promotion can be put in
// later without touching its callers.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/Singleton.h"

namespace game {

class CrossPromoManager : public Singleton<CrossPromoManager> {
public:
    static constexpr float kFirstCheckSeconds = 7.0f;
    static constexpr float kShowDelaySeconds = 1.0f;
    static constexpr float kAnimationSeconds = 0.5f;

    engine::Ref<engine::Text> gameNameText;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> video;

    // The panel has been shown during this run of the app.
    static inline bool isShowCrossPromo = false;

    // The cross-promotion check: the loader calls it once the first level scene is loaded, and the
    // panel itself 7 s after it starts.
    static void Initialize();
    // The show step: no promotion is defined, so it does nothing.
    void ShowCrossPromo() {}
    // Bound to the panel's close control.
    void Hide();
    // The show routine; nothing starts it.
    engine::Routine Timer();

    void Start() override;

    // The card under `parent`, as the level scene authors it (invisible until shown).
    static CrossPromoManager& Build(engine::GameObject& parent);
};

}  // namespace game
